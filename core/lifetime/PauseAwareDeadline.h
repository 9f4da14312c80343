// A game-time deadline that moves on by each frame's delta while the round is paused ("OnPauseGame"
// to "OnResumeGame"), shared by the delayed die and disable components.
#pragma once

namespace ruckmill {

struct PauseAwareDeadline {
    double deadline = 0.0;
    bool paused = false;

    void arm(double now, float delay) { deadline = now + delay; }
    // True once the deadline is reached; while paused the deadline moves on instead.
    bool step(double now, float delta) {
        if (paused) {
            deadline += delta;
            return false;
        }
        return now >= deadline;
    }
};

}  // namespace ruckmill
