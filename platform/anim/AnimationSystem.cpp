/*
 * Steps each registered animation once per frame; remove only empties a slot, and lateFrame closes
 * the gaps once its walk is over.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/time/Time.h"

namespace eng {

void AnimationSystem::add(Animation* animation) {
    Handle<Animation> h(animation);
    // Adding an animation twice keeps one entry, so it is not stepped twice in a frame.
    if (std::find(animations_.begin(), animations_.end(), h) == animations_.end()) animations_.push_back(h);
}

void AnimationSystem::remove(Animation* animation) {
    Handle<Animation> h(animation);
    for (auto& a : animations_)
        if (a == h) {
            // Left as a hole while a frame may be walking the list; closed after the walk.
            a.reset();
            holes_ = true;
        }
}

int AnimationSystem::count() const {
    int n = 0;
    for (const auto& a : animations_)
        if (a) ++n;
    return n;
}

void AnimationSystem::lateFrame() {
    float dt = Time::deltaTime();
    // An index survives the vector growing during evaluate; an animation added then is stepped in
    // this same walk.
    for (size_t i = 0; i < animations_.size(); ++i)
        if (Animation* a = animations_[i].get()) a->evaluate(dt);
    if (holes_) {
        animations_.erase(
            std::remove_if(animations_.begin(), animations_.end(), [](const Handle<Animation>& h) { return !h; }),
            animations_.end());
        holes_ = false;
    }
}

}  // namespace eng
