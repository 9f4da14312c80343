/*
 * Moves the target's scale by steps proportional to its starting scale, so its proportions hold
 * while it steps. awake() fixes the rate and direction, so the settings must be in place by then;
 * start() sets the time of the first step, and update() steps until finished_ is set.
 */
#include "core/lifetime/ScaleToSize.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace ruckmill {

const eng::MessageTable* ScaleToSize::messageTable() const {
    static const eng::MessageTable table =
        eng::MessageTable().on("OnPauseGame", &ScaleToSize::OnPauseGame).on("OnResumeGame", &ScaleToSize::OnResumeGame);
    return &table;
}

eng::GameObject& ScaleToSize::target() { return spriteObject ? *spriteObject.get() : gameObject(); }

void ScaleToSize::awake() {
    eng::Vector3 scale = target().transform().localScale();
    // No time to scale in: the first step lands on the target instead of dividing by nothing.
    snap_ = !(scaleTime > 0.f);
    // A starting scale of 1 with a scaleTime of 2 gives 0.5 a second on that axis.
    stepPerSecond_ = snap_ ? eng::Vector3{} : scale * (1.f / scaleTime);
    // The direction follows the target alone, not the starting scale.
    grow_ = targetScale > 1.f;
}

void ScaleToSize::start() { startTime_ = eng::Time::timeAsDouble() + startScaleAfter; }

void ScaleToSize::OnPauseGame() {
    paused_ = true;
    startTime_ += eng::Time::deltaTime();
}

void ScaleToSize::update() {
    if (paused_ || finished_ || eng::Time::timeAsDouble() < startTime_) return;
    // A long frame counts as at most 0.3 seconds, so a hitch cannot cause one huge step.
    float delta = std::clamp(eng::Time::deltaTime(), 0.f, 0.3f);
    eng::Transform& t = target().transform();
    if (snap_) {
        t.setLocalScale({targetScale, targetScale, targetScale});
        finished_ = true;
        return;
    }
    eng::Vector3 step = stepPerSecond_ * delta;
    eng::Vector3 scale = grow_ ? t.localScale() + step : t.localScale() - step;
    t.setLocalScale(scale);
    // The x axis alone decides the end, and the last step is kept even where it passes the target.
    if (grow_ ? scale.x >= targetScale : scale.x <= targetScale) finished_ = true;
}

}  // namespace ruckmill
