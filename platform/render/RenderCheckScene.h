// A small scene that takes every drawing path: lit boxes on a floor, a textured quad, billboards, and a quad
// on the UI layer seen by an orthographic camera. Screenshot checks and the drawing benchmark build it.
#pragma once

#include "platform/math/Math.h"

namespace eng {

class Camera;

struct RenderCheckScene {
    static constexpr int UI_LAYER = 5;
    // The well-known places and colours a check looks for.
    static constexpr Vector3 RED_BOX{-2.5f, 1.f, 3.f};
    static constexpr Vector3 BLUE_BOX{1.5f, 1.f, 5.f};
    static constexpr Vector3 QUAD{4.5f, 2.f, 6.f};
    static constexpr Vector2 UI_QUAD_PIXELS{160, 600};  // centre, from the bottom left of a 1280 x 720 screen

    Camera* worldCamera = nullptr;
    Camera* uiCamera = nullptr;

    // Extra boxes and UI quads (for the benchmark) go in a grid behind and around the check objects.
    static RenderCheckScene build(int extraBoxes = 0, int extraUiQuads = 0);
};

}  // namespace eng
