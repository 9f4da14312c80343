// A text that pops up over its object, follows it on screen, shrinks and fades, and then removes itself
// with its object. Nothing uses it yet.
#pragma once

#include <string_view>

#include "platform/math/Vector.h"
#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class EffectTextClass : public eng::Component {
public:
    float lifetime = 5.f;
    float fontSize = 1.f;
    eng::Color stringColor{1, 1, 1, 1};
    eng::Vector3 positionFix{0.1f, 2.f, 0.f};
    eng::Vector3 rotationFix{-1.f, 0.f, 0.3f};

    void trigger(std::string_view message);
    void update() override;
    void onDestroy() override;

    // The anchor of the shown text, -1 while there is none.
    int anchor() const { return anchor_; }
    // Where the text stands: the followed point in screen pixels from the screen's centre.
    eng::Vector3 screenPosition() const;

private:
    eng::Routine endOfLife();
    void removeText();
    int anchor_ = -1;
};

}  // namespace ruckmill
