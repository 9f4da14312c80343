// The per-engine step of clip animation: every enabled animation is evaluated once per frame in the late step.
#pragma once

#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/scene/Object.h"

namespace eng {

class Animation;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() { animations_.reserve(256); }
    void add(Animation* animation);
    void remove(Animation* animation);
    int count() const;
    void lateFrame() override;

private:
    std::vector<Handle<Animation>> animations_;
    bool holes_ = false;
};

}  // namespace eng
