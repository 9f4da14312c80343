/*
 * Replays a sorted list of input events against a poll counter. The builder calls all end in add,
 * which files an entry by frame among those not yet played; poll pushes the entries that are due
 * and then advances the counter.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/os/Log.h"

namespace eng {

ScriptedInput& ScriptedInput::add(int frame, const InputEvent& e) {
    // frame_ is the next frame to play, so an entry for that very frame is still in time.
    if (frame < frame_) {
        Log::warning("scripted input for frame ", frame, " comes after frame ", frame_, " was played; it is dropped");
        return *this;
    }
    // Kept sorted by frame, entries of one frame in the order given.
    auto at = std::upper_bound(timeline_.begin() + static_cast<long>(next_), timeline_.end(), frame,
                               [](int f, const Entry& en) { return f < en.frame; });
    // The search began at next_, so played entries never shift. With 2, 5, 5 pending, a new 5 goes
    // last and a 3 goes after the 2.
    timeline_.insert(at, Entry{frame, e});
    return *this;
}

ScriptedInput& ScriptedInput::press(int f, int finger, Vector2 p) {
    return add(f, {InputEventKind::ContactDown, finger, p, Key::None});
}
ScriptedInput& ScriptedInput::move(int f, int finger, Vector2 p) {
    return add(f, {InputEventKind::ContactMove, finger, p, Key::None});
}
ScriptedInput& ScriptedInput::release(int f, int finger, Vector2 p) {
    return add(f, {InputEventKind::ContactUp, finger, p, Key::None});
}
ScriptedInput& ScriptedInput::keyDown(int f, Key k) { return add(f, {InputEventKind::KeyDown, 0, {}, k}); }
ScriptedInput& ScriptedInput::keyUp(int f, Key k) { return add(f, {InputEventKind::KeyUp, 0, {}, k}); }
ScriptedInput& ScriptedInput::tap(int f, int finger, Vector2 p) { return press(f, finger, p).release(f, finger, p); }

void ScriptedInput::poll(InputSystem& input) {
    while (next_ < timeline_.size() && timeline_[next_].frame <= frame_) input.push(timeline_[next_++].event);
    ++frame_;
}

}  // namespace eng
