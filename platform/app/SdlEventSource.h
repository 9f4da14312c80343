// SDL2 events turned into the engine's input and app signals: the mouse is the pointer finger, touch-screen
// fingers get their own ids, keys map to the engine's keys, and focus, minimise and quit reach the engine.
#pragma once

#include <cstdint>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace eng {

class SdlEventSource : public InputSource {
public:
    SdlEventSource(int width, int height) : width_(width), height_(height) {}
    void poll(InputSystem& input) override;

    static Key mapKey(int sdlKeycode);

private:
    int fingerFor(int64_t sdlFinger, bool claim);
    void releaseFinger(int64_t sdlFinger);

    struct FingerSlot {
        int64_t sdlId = 0;
        bool used = false;
    };
    FingerSlot fingers_[16];
    int width_, height_;
    bool minimised_ = false;
};

}  // namespace eng
