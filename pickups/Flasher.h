// Flashes an object's colour for a moment, white or towards a given colour, and then brings the colour back.
// Nothing uses it yet.
#pragma once

#include "platform/math/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class Flasher : public eng::Component {
public:
    static constexpr const char* CHARACTER_MODEL_TAG = "CharacterModel";

    float m_changeColorBackToNormalTime = 0.15f;
    eng::Handle<eng::Renderer> m_renderer;
    eng::Color m_color{1, 1, 1, 1};  // the colour when not flashing

    void awake() override;
    void flash();
    // Half way between the given and the normal colour.
    void flashWithColor(eng::Color color);
    void flashBackNow();

    eng::Color getNormalColor() const { return m_color; }
    void setNormalColor(eng::Color color) { m_color = color; }
    eng::Renderer* getRenderer() const { return m_renderer.get(); }
    void setRenderer(eng::Renderer* renderer) { m_renderer = renderer; }

private:
    void show(eng::Color color);
    eng::Routine changeColorBack();
};

}  // namespace ruckmill
