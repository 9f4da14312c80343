// Where raw input comes from: window events, a scripted timeline, ...; polled at the start of every frame.
#pragma once

namespace eng {

class InputSystem;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputSystem& input) = 0;
};

}  // namespace eng
