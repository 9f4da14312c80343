/*
 * Paints shapes, gradients and text into an RGBA byte buffer, four bytes a pixel, row by row.
 * Shape fills hand a signed distance function to a shared loop, which turns distance into soft
 * coverage; gradient rows and glyph bitmaps skip that loop. All of this painting ends in one blend
 * step that applies the clip rectangle and composites over what is there, so paint order matters.
 * Colour is stored unmultiplied by alpha. Reading and clearing pixels ignore the clip.
 */
#include "content/paint/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontRasterizer.h"

namespace ruckmill::content {

// The buffer starts fully transparent. Widening to size_t before multiplying keeps the byte count
// out of int arithmetic.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      clipX1_(width),
      clipY1_(height),
      pixels_(static_cast<size_t>(width) * height * 4, 0) {}

Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Stores the edges as half-open ranges cut to the canvas: on a width of 100, x = -10 and w = 30
// leave columns 0 to 19. A rectangle wholly outside leaves an empty range, and nothing is painted
// until the clip changes.
void Canvas::setClip(int x, int y, int w, int h) {
    clipX0_ = std::clamp(x, 0, width_);
    clipY0_ = std::clamp(y, 0, height_);
    clipX1_ = std::clamp(x + w, 0, width_);
    clipY1_ = std::clamp(y + h, 0, height_);
}

void Canvas::clearClip() {
    clipX0_ = clipY0_ = 0;
    clipX1_ = width_;
    clipY1_ = height_;
}

// Overwrites with transparent black instead of blending, since painting a transparent colour would
// change nothing.
void Canvas::clearRect(int x, int y, int w, int h) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx)
            std::fill_n(&pixels_[(static_cast<size_t>(yy) * width_ + xx) * 4], 4, uint8_t{0});
}

namespace {

// std::lround for the non-negative values a channel takes; the float widened to double and half added is exact
// there, so truncating gives the same byte without the library call (start-up paints millions of pixels).
inline uint8_t roundByte(float v) { return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5)); }

}  // namespace

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_) return;
    float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (a == 1.f) {
        // Opaque paint leaves nothing of the pixel below: the sums below reduce to the colour itself.
        p[0] = roundByte(std::clamp(c.r, 0.f, 1.f) * 255.f);
        p[1] = roundByte(std::clamp(c.g, 0.f, 1.f) * 255.f);
        p[2] = roundByte(std::clamp(c.b, 0.f, 1.f) * 255.f);
        p[3] = 255;
        return;
    }
    // Source-over for unmultiplied colour: each side is weighted by its alpha, then divided by the
    // resulting alpha. Over an empty pixel the source colour comes through unchanged; white at
    // alpha 0.5 over opaque black gives 128 in each colour channel and stays opaque.
    float da = p[3] / 255.f;
    float outA = a + da * (1.f - a);
    auto mix = [&](float src, uint8_t dst) {
        float d = dst / 255.f;
        float v = outA > 0.f ? (src * a + d * da * (1.f - a)) / outA : 0.f;
        return roundByte(std::clamp(v, 0.f, 1.f) * 255.f);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = roundByte(outA * 255.f);
}

// The callback returns a distance in pixels, negative inside the shape. The box is one pixel wider
// on each side to hold the soft edge.
template <typename Coverage>
void Canvas::fillShape(float x0, float y0, float x1, float y1, Rgba c, Coverage&& coverage) {
    int ix0 = std::max(clipX0_, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(clipY0_, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(clipX1_, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(clipY1_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // Distance-based coverage at the pixel centre: soft one-pixel edges.
            float d = coverage(x + 0.5f, y + 0.5f);
            // Full at half a pixel inside, half on the outline, nothing at half a pixel outside. A
            // rectangle starting at x = 2 therefore stays crisp: centre 2.5 gives 1, centre 1.5
            // gives 0.
            float cov = std::clamp(0.5f - d, 0.f, 1.f);
            if (cov > 0.f) blend(x, y, c, cov);
        }
}

void Canvas::fillRect(float x, float y, float w, float h, Rgba c) { fillRoundedRect(x, y, w, h, 0.f, c); }

void Canvas::fillRoundedRect(float x, float y, float w, float h, float radius, Rgba c) {
    // Capped at half the shorter side: 20 by 10 with radius 8 gets radius 5 and becomes a pill.
    float r = std::min({radius, w / 2.f, h / 2.f});
    float cx = x + w / 2.f, cy = y + h / 2.f, hx = w / 2.f - r, hy = h / 2.f - r;
    fillShape(x, y, x + w, y + h, c, [&](float px, float py) {
        float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    });
}

// The distance is exact only for a circle; otherwise the edge is softer towards the long ends.
// Both radii must be non-zero, as they divide.
void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float px, float py) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        float k = std::sqrt(dx * dx + dy * dy);
        return (k - 1.f) * std::min(rx, ry);
    });
}

void Canvas::fillRing(float cx, float cy, float outer, float inner, Rgba c) {
    fillShape(cx - outer, cy - outer, cx + outer, cy + outer, c, [&](float px, float py) {
        float d = std::hypot(px - cx, py - cy);
        // Inside the band both terms are negative; the larger one belongs to the nearer rim.
        return std::max(d - outer, inner - d);
    });
}

void Canvas::fillTriangle(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, Rgba col) {
    float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    auto edge = [](eng::Vector2 p, eng::Vector2 q, float px, float py) {
        eng::Vector2 e = q - p;
        float len = std::max(e.magnitude(), 1e-6f);
        return ((px - p.x) * e.y - (py - p.y) * e.x) / len;
    };
    // Flips the edge signs to suit the winding, so corners may come in either order and the inside
    // is still negative.
    float orient = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.f ? 1.f : -1.f;
    fillShape(x0, y0, x1, y1, col, [&](float px, float py) {
        return std::max({orient * edge(a, b, px, py), orient * edge(b, c, px, py), orient * edge(c, a, px, py)});
    });
}

void Canvas::fillLine(eng::Vector2 a, eng::Vector2 b, float thickness, Rgba c) {
    float half = thickness / 2.f;
    eng::Vector2 ab = b - a;
    float len2 = std::max(ab.sqrMagnitude(), 1e-6f);
    fillShape(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
              std::max(a.y, b.y) + half, c, [&](float px, float py) {
                  eng::Vector2 ap{px - a.x, py - a.y};
                  // Clamping to the segment gives round ends reaching half the thickness past each
                  // point. With equal points, the floor on len2 avoids dividing by zero and a disc
                  // is drawn.
                  float t = std::clamp(eng::Vector2::dot(ap, ab) / len2, 0.f, 1.f);
                  eng::Vector2 closest = a + ab * t;
                  return std::hypot(px - closest.x, py - closest.y) - half;
              });
}

void Canvas::fillVerticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom) {
    int iy0 = std::max(clipY0_, static_cast<int>(y)), iy1 = std::min(clipY1_, static_cast<int>(y + h));
    int ix0 = std::max(clipX0_, static_cast<int>(x)), ix1 = std::min(clipX1_, static_cast<int>(x + w));
    for (int yy = iy0; yy < iy1; ++yy) {
        // Dividing by h - 1 lets the last row reach the bottom colour: with y = 0 and h = 5, t
        // runs 0, 0.25, up to 1. A single row takes the top colour.
        float t = h > 1.f ? (yy - y) / (h - 1.f) : 0.f;
        Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
               top.a + (bottom.a - top.a) * t};
        for (int xx = ix0; xx < ix1; ++xx) blend(xx, yy, c, 1.f);
    }
}

void Canvas::drawText(const eng::FontRasterizer* font, std::string_view text, float cx, float cy, float pixelHeight,
                      Rgba c) {
    if (!font || text.empty()) return;
    float scale = font->scaleForPixelHeight(pixelHeight);
    float ascent, descent, gap;
    font->verticalMetrics(scale, ascent, descent, gap);
    eng::GlyphBitmap g;
    float width = 0.f;
    // Measures first so the line can be centred on cx. Each byte is looked up as its own
    // character, so multi-byte UTF-8 is not joined; the unsigned cast keeps bytes above 127 from
    // turning negative.
    for (char ch : text)
        if (font->rasterize(static_cast<unsigned char>(ch), scale, g)) width += g.advance;
    float pen = cx - width / 2.f;
    // Centres the line on cy with y growing downwards and descent negative: ascent 8 and descent
    // -2 put the baseline 3 below cy, spanning 5 either way.
    float baseline = cy + (ascent + descent) / 2.f;
    for (char ch : text) {
        if (!font->rasterize(static_cast<unsigned char>(ch), scale, g)) continue;
        // Only the drawn position is rounded; pen keeps its fraction, so rounding errors don't add
        // up along the line.
        int ox = static_cast<int>(std::lround(pen)) + g.offsetX;
        int oy = static_cast<int>(std::lround(baseline)) + g.offsetY;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                uint8_t cov = g.coverage[static_cast<size_t>(y) * g.width + x];
                if (cov) blend(ox + x, oy + y, c, cov / 255.f);
            }
        pen += g.advance;
    }
}

}  // namespace ruckmill::content
