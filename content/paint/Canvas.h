// An RGBA picture painted by code: filled shapes with soft edges, outlines, gradients and text labels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace eng {
class FontRasterizer;
}

namespace ruckmill::content {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, 4 bytes a pixel.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Rgba at(int x, int y) const;

    // Everything below draws "over" what is there, clipped to the clip rectangle (pixels, top-left origin).
    void setClip(int x, int y, int w, int h);
    void clearClip();
    void clearRect(int x, int y, int w, int h);
    void blend(int x, int y, Rgba c, float coverage);
    void fillRect(float x, float y, float w, float h, Rgba c);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void fillRing(float cx, float cy, float outer, float inner, Rgba c);
    void fillTriangle(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, Rgba col);
    void fillLine(eng::Vector2 a, eng::Vector2 b, float thickness, Rgba c);
    // A vertical gradient over a rectangle, from `top` to `bottom` colour.
    void fillVerticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom);
    // Text centred on (cx, cy), at about `pixelHeight` tall; nothing when the font is missing.
    void drawText(const eng::FontRasterizer* font, std::string_view text, float cx, float cy, float pixelHeight,
                  Rgba c);

private:
    template <typename Coverage>
    void fillShape(float x0, float y0, float x1, float y1, Rgba c, Coverage&& coverage);

    int width_, height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
    std::vector<uint8_t> pixels_;
};

}  // namespace ruckmill::content
