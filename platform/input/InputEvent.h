// Raw input as sources report it; the input facility turns these into the frame's touches and keys.
#pragma once

#include "platform/input/Key.h"
#include "platform/math/Vector.h"

namespace eng {

enum class InputEventKind { ContactDown, ContactMove, ContactUp, ContactCancel, PointerHover, KeyDown, KeyUp };

struct InputEvent {
    InputEventKind kind;
    int contact = 0;  // finger id for contact events
    Vector2 position;
    Key key = Key::None;
};

}  // namespace eng
