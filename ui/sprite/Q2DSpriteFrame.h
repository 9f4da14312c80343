// One rectangle of an atlas in pixels, top-left origin, with optional flips.
#pragma once

namespace ruckmill {

struct Q2DSpriteFrame {
    int x = 0, y = 0, width = 0, height = 0;
    bool flipX = false, flipY = false;

    constexpr Q2DSpriteFrame() = default;
    constexpr Q2DSpriteFrame(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Q2DSpriteFrame(int x_, int y_, int w, int h, bool fx, bool fy)
        : x(x_), y(y_), width(w), height(h), flipX(fx), flipY(fy) {}
    constexpr bool operator==(const Q2DSpriteFrame&) const = default;
};

}  // namespace ruckmill
