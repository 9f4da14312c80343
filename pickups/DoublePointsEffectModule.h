// Lightning dripping from the top of the screen while the score counts double. Not in the core's module list.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class DoublePointsEffectModule : public AbstractModule {
public:
    static constexpr const char* LIGHTNING_TEMPLATE = "LightningDrip";
    static constexpr float TOP_MARGIN = 100.f;

    void handleEvent(const PEventPtr& thisEvent) override;
    eng::GameObject* lightning() const { return lightning_.get(); }

private:
    eng::Handle<eng::GameObject> lightning_;
};

}  // namespace ruckmill
