// One swing of a weapon: its clip, the hit frame, the damage shape and the damage.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Object.h"
#include "round/FallofType.h"

namespace ruckmill {

class DamagePoint;

struct Attack {
    // Counted at 60 frames per second of clip.
    int animationFrame = 0;
    std::shared_ptr<const eng::AnimationClip> animation;
    // The damage shape's template path; the weapon puts the live shape in damagePoint when it is mounted.
    std::string damagePointTemplate;
    eng::Handle<DamagePoint> damagePoint;
    int damage = 0;
    FallofType damagaFallofType = FallofType::Linear50;
    bool canMove = true;
};

}  // namespace ruckmill
