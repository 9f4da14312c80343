// Gives a lent break piece back once no camera sees it: half a second after it was lent when it never came
// into view, or as soon as it leaves the view.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class ReturnToPoolOnBecameHidden : public eng::Component {
public:
    void awake() override;
    void onEnable() override;
    void onBecameInvisible() override;

    eng::Handle<eng::Renderer> m_renderer;

private:
    eng::Routine CheckVisibility();
};

}  // namespace ruckmill
