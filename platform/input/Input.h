// What the game asks of input: the frame's touches, mouse emulation, keys and the back key.
#pragma once

#include "platform/input/InputSystem.h"

namespace eng {

class Input {
public:
    // The desktop reports itself as a touch device, so the game's touch code reads the touch list.
    static bool touchSupported() { return true; }
    static int touchCount() { return InputSystem::get().touchCount(); }
    static const Touch& getTouch(int index) { return InputSystem::get().touch(index); }
    static bool getMouseButton(int button) { return InputSystem::get().mouseButton(button); }
    static bool getMouseButtonDown(int button) { return InputSystem::get().mouseButtonDown(button); }
    static bool getMouseButtonUp(int button) { return InputSystem::get().mouseButtonUp(button); }
    static Vector2 mousePosition() { return InputSystem::get().mousePosition(); }
    static bool getKey(Key key) { return InputSystem::get().key(key); }
    static bool getKeyDown(Key key) { return InputSystem::get().keyDown(key); }
    static bool getKeyUp(Key key) { return InputSystem::get().keyUp(key); }
    static bool backKeyDown() { return InputSystem::get().keyDown(BACK_KEY); }
};

}  // namespace eng
