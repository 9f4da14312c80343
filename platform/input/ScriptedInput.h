// A timeline of touches and keys replayed frame by frame, for headless runs and tests.
#pragma once

#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"

namespace eng {

class ScriptedInput : public InputSource {
public:
    // Frames count the polls of this source, from 0.
    ScriptedInput& press(int frame, int finger, Vector2 position);
    ScriptedInput& move(int frame, int finger, Vector2 position);
    ScriptedInput& release(int frame, int finger, Vector2 position);
    ScriptedInput& keyDown(int frame, Key key);
    ScriptedInput& keyUp(int frame, Key key);
    // Press and release in one frame: the input facility shows them on two frames.
    ScriptedInput& tap(int frame, int finger, Vector2 position);
    ScriptedInput& add(int frame, const InputEvent& event);

    void poll(InputSystem& input) override;
    int frame() const { return frame_; }
    bool finished() const { return next_ >= timeline_.size(); }

private:
    struct Entry {
        int frame;
        InputEvent event;
    };
    std::vector<Entry> timeline_;
    size_t next_ = 0;
    int frame_ = 0;
};

}  // namespace eng
