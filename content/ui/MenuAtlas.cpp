/*
 * Paints a picture for the used frames of the sprite table into one canvas, out of simple shapes
 * and text. For each frame the place in the texture is looked up, the canvas is clipped to it less
 * the margin, and paintFrame chooses the picture by frame id, sizing most of it from the box it is
 * given. Small helpers draw the buttons, panels and symbols that several pictures share. Once all
 * frames are painted, a second pass empties the areas that two frames both claim, so painting
 * order does not decide what is seen there.
 */
#include "content/ui/MenuAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/text/FontRasterizer.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill::content {
namespace {

using F = Q2DSpriteFrames;
using eng::Vector2;

const Rgba PANEL = rgb(34, 44, 78);
const Rgba PANEL_LIGHT = rgb(60, 76, 128);
const Rgba OUTLINE = rgb(14, 18, 32);
const Rgba WHITE = rgb(245, 245, 240);
const Rgba ORANGE = rgb(250, 150, 40);
const Rgba GOLD = rgb(250, 204, 64);
const Rgba RED = rgb(214, 60, 50);
const Rgba GREEN = rgb(80, 190, 96);
const Rgba BLUE = rgb(70, 140, 230);
const Rgba PURPLE = rgb(150, 84, 206);

// The drawing area of one frame, its margin taken off.
struct Box {
    // Texture pixels, with y growing downward. r() is the radius of the largest circle that fits,
    // so a box of 94 by 60 gives 30.
    float x, y, w, h;
    float cx() const { return x + w / 2.f; }
    float cy() const { return y + h / 2.f; }
    float r() const { return std::min(w, h) / 2.f; }
};

// Three shapes in a fixed order: a dark disc, the fill 3 pixels smaller so that a rim remains,
// then a faint white ellipse in the upper half as a shine.
void roundButton(Canvas& c, const Box& b, Rgba fill) {
    c.fillEllipse(b.cx(), b.cy(), b.r(), b.r(), OUTLINE);
    c.fillEllipse(b.cx(), b.cy(), b.r() - 3, b.r() - 3, fill);
    c.fillEllipse(b.cx(), b.cy() - b.r() * 0.25f, b.r() * 0.7f, b.r() * 0.45f, Rgba{1, 1, 1, 0.18f});
}

// The inner corner radius shrinks by the same 3 pixels as the sides, which keeps the rim equally
// wide round the corners.
void panel(Canvas& c, const Box& b, Rgba fill, float radius) {
    c.fillRoundedRect(b.x, b.y, b.w, b.h, radius, OUTLINE);
    c.fillRoundedRect(b.x + 3, b.y + 3, b.w - 6, b.h - 6, radius - 3, fill);
}

// The size is a fraction of the box's radius. The triangle reaches 0.6 s to the left and a full s
// to the right, which puts its centre of mass close to the middle of the box.
void playTriangle(Canvas& c, const Box& b, float size, Rgba col) {
    float s = b.r() * size;
    c.fillTriangle({b.cx() - s * 0.6f, b.cy() - s}, {b.cx() - s * 0.6f, b.cy() + s}, {b.cx() + s, b.cy()}, col);
}

// Here s is half the width of the cross and t is the thickness handed to both strokes.
void cross(Canvas& c, float cx, float cy, float s, float t, Rgba col) {
    c.fillLine({cx - s, cy - s}, {cx + s, cy + s}, t, col);
    c.fillLine({cx - s, cy + s}, {cx + s, cy - s}, t, col);
}

// The symbol sits left of the centre and ends at about 0.05 of the radius to its right, leaving
// room for the sound waves or the red cross that the callers add. The flared cone is a four-sided
// shape, so it takes two triangles.
void speaker(Canvas& c, const Box& b) {
    float s = b.r() * 0.45f;
    float x = b.cx() - s * 0.6f;
    c.fillRect(x - s * 0.6f, b.cy() - s * 0.4f, s * 0.6f, s * 0.8f, WHITE);
    c.fillTriangle({x - s * 0.1f, b.cy() - s * 0.4f}, {x - s * 0.1f, b.cy() + s * 0.4f}, {x + s * 0.7f, b.cy() - s},
                   WHITE);
    c.fillTriangle({x - s * 0.1f, b.cy() + s * 0.4f}, {x + s * 0.7f, b.cy() + s}, {x + s * 0.7f, b.cy() - s}, WHITE);
}

// Relies on the caller's clip to cut whatever sticks out of the box. An id without a case paints
// nothing and its frame stays transparent. The font is null when none could be opened.
void paintFrame(Canvas& c, int id, const Box& b, const eng::FontRasterizer* font) {
    switch (id) {
        case F::DiscBackground:
            // A corner radius of half the height turns the panel into a pill with round ends.
            panel(c, b, PANEL, b.h / 2.f);
            break;
        case F::DiscOrnament:
            c.fillEllipse(b.cx(), b.cy(), b.r(), b.r(), OUTLINE);
            c.fillEllipse(b.cx(), b.cy(), b.r() - 6, b.r() - 6, ORANGE);
            c.fillRing(b.cx(), b.cy(), b.r() - 26, b.r() - 40, GOLD);
            for (int i = 0; i < 12; ++i) {
                float a = i * 3.14159265f / 6.f;
                // Twelve dots, 30 degrees apart. Centred 16 pixels inside the edge with radius 7
                // they cover 9 to 23 pixels from it, between the 6-pixel rim and the gold ring
                // that starts at 26.
                c.fillEllipse(b.cx() + std::cos(a) * (b.r() - 16), b.cy() + std::sin(a) * (b.r() - 16), 7, 7, WHITE);
            }
            c.fillEllipse(b.cx(), b.cy(), b.r() - 60, b.r() - 60, rgb(255, 176, 70));
            playTriangle(c, b, 0.35f, WHITE);
            break;
        case F::DiscWingLeft:
        case F::DiscWingRight: {
            bool left = id == F::DiscWingLeft;
            // Swapping tip and root mirrors the wing, so the drawing below serves both sides.
            float tip = left ? b.x : b.x + b.w, root = left ? b.x + b.w : b.x;
            c.fillTriangle({root, b.y}, {root, b.y + b.h}, {tip, b.y + b.h * 0.35f}, OUTLINE);
            // The tip moves 14 pixels back towards the root, which is to the right on the left
            // wing and to the left on the right one.
            c.fillTriangle({root, b.y + 8}, {root, b.y + b.h - 8}, {tip + (left ? 14.f : -14.f), b.y + b.h * 0.36f},
                           PANEL_LIGHT);
            for (int i = 1; i <= 3; ++i) {
                // The three feather lines start at 0.4, 0.55 and 0.7 of the height and reach 0.85,
                // 0.7 and 0.55 of the way to the tip.
                float t = i / 4.f;
                c.fillLine({root, b.y + b.h * (0.25f + 0.15f * i)},
                           {root + (tip - root) * (1 - t * 0.6f), b.y + b.h * 0.4f}, 6, PANEL);
            }
            break;
        }
        case F::DiscButtonLeaderboards:
            panel(c, b, BLUE, 14);
            for (int i = 0; i < 3; ++i) {
                float h = b.h * (0.3f + 0.15f * (i == 1 ? 2 : (i == 0 ? 1 : 0)));
                c.fillRect(b.cx() - 27 + i * 20, b.y + b.h - 10 - h, 14, h, WHITE);
            }
            break;
        case F::DiscButtonAchievements:
            // The ribbon comes first so that the medal covers its lower point.
            c.fillTriangle({b.cx() - 14, b.y}, {b.cx() + 14, b.y}, {b.cx(), b.y + b.h * 0.5f}, RED);
            c.fillEllipse(b.cx(), b.y + b.h * 0.68f, b.w / 2.f, b.w / 2.f, OUTLINE);
            c.fillEllipse(b.cx(), b.y + b.h * 0.68f, b.w / 2.f - 4, b.w / 2.f - 4, GOLD);
            break;
        case F::BackgroundSolid:
            c.fillRect(b.x, b.y, b.w, b.h, WHITE);
            break;
        case F::BackgroundSunshine:
            c.fillRect(b.x, b.y, b.w, b.h, rgb(250, 226, 150));
            for (int i = 0; i < 12; ++i) {
                // Rays 0.26 radians wide at steps of about 0.52, so ray and gap are equally broad.
                // Whatever part of their 200 pixels passes the frame is cut by the clip.
                float a = i * 3.14159265f / 6.f;
                c.fillTriangle({b.cx(), b.cy()}, {b.cx() + std::cos(a) * 200, b.cy() + std::sin(a) * 200},
                               {b.cx() + std::cos(a + 0.26f) * 200, b.cy() + std::sin(a + 0.26f) * 200},
                               rgb(255, 248, 220));
            }
            break;
        case F::MenuLogo:
            panel(c, b, ORANGE, 40);
            // The dark copy, shifted by (4, 5), has to be drawn before the white one to read as
            // its shadow.
            c.drawText(font, "RUCKMILL", b.cx() + 4, b.cy() + 5, b.h * 0.62f, OUTLINE);
            c.drawText(font, "RUCKMILL", b.cx(), b.cy(), b.h * 0.62f, WHITE);
            break;
        case F::ScreenBorder:
            // Bright at the screen edge (the frame's bottom rows), fading inward.
            c.fillVerticalGradient(b.x, b.y, b.w, b.h, Rgba{1, 1, 1, 0}, Rgba{1, 1, 1, 1});
            break;
        case F::PauseMiniButton:
            roundButton(c, b, BLUE);
            c.fillRect(b.cx() - 10, b.cy() - 12, 7, 24, WHITE);
            c.fillRect(b.cx() + 3, b.cy() - 12, 7, 24, WHITE);
            break;
        case F::BackMiniButton:
            roundButton(c, b, BLUE);
            c.fillTriangle({b.cx() - 13, b.cy()}, {b.cx() + 2, b.cy() - 13}, {b.cx() + 2, b.cy() + 13}, WHITE);
            c.fillRect(b.cx(), b.cy() - 5, 13, 10, WHITE);
            break;
        case F::PlayButton:
            roundButton(c, b, GREEN);
            playTriangle(c, b, 0.45f, WHITE);
            break;
        case F::RestartButton:
            roundButton(c, b, ORANGE);
            c.fillRing(b.cx(), b.cy(), b.r() * 0.5f, b.r() * 0.32f, WHITE);
            // A square in the button's own colour wipes out the ring's upper right part, and the
            // arrowhead is then set at the gap. The colour has to match the fill given to
            // roundButton, or the patch shows.
            c.fillRect(b.cx(), b.cy() - b.r() * 0.55f, b.r() * 0.5f, b.r() * 0.5f, ORANGE);
            c.fillTriangle({b.cx() - 4, b.cy() - b.r() * 0.66f}, {b.cx() - 4, b.cy() - b.r() * 0.16f},
                           {b.cx() + b.r() * 0.3f, b.cy() - b.r() * 0.41f}, WHITE);
            break;
        case F::QuitButton:
            roundButton(c, b, RED);
            cross(c, b.cx(), b.cy(), b.r() * 0.35f, 10, WHITE);
            break;
        case F::PlayMiniButton:
            roundButton(c, b, GREEN);
            playTriangle(c, b, 0.4f, WHITE);
            break;
        case F::CloseButton:
            roundButton(c, b, RED);
            cross(c, b.cx(), b.cy(), b.r() * 0.32f, 9, WHITE);
            break;
        case F::ButtonSoundOn:
            roundButton(c, b, BLUE);
            speaker(c, b);
            // Each sound wave is two straight strokes that meet at mid height, bending outward:
            // the inner one at 0.32 of the radius, the outer one at 0.56.
            c.fillLine({b.cx() + b.r() * 0.22f, b.cy() - b.r() * 0.2f}, {b.cx() + b.r() * 0.32f, b.cy()}, 5, WHITE);
            c.fillLine({b.cx() + b.r() * 0.32f, b.cy()}, {b.cx() + b.r() * 0.22f, b.cy() + b.r() * 0.2f}, 5, WHITE);
            c.fillLine({b.cx() + b.r() * 0.4f, b.cy() - b.r() * 0.36f}, {b.cx() + b.r() * 0.56f, b.cy()}, 5, WHITE);
            c.fillLine({b.cx() + b.r() * 0.56f, b.cy()}, {b.cx() + b.r() * 0.4f, b.cy() + b.r() * 0.36f}, 5, WHITE);
            break;
        case F::ButtonSoundOff:
            roundButton(c, b, rgb(110, 116, 130));
            speaker(c, b);
            cross(c, b.cx() + b.r() * 0.35f, b.cy(), b.r() * 0.16f, 5, RED);
            break;
        case F::VisitFacebook:
            panel(c, b, BLUE, 24);
            c.drawText(font, "VISIT OUR PAGE", b.cx(), b.cy(), b.h * 0.42f, WHITE);
            break;
        case F::VisitMoreGames:
            panel(c, b, PURPLE, 24);
            c.drawText(font, "MORE GAMES", b.cx(), b.cy(), b.h * 0.42f, WHITE);
            break;
        case F::StickerHighscore: {
            float r = b.r();
            for (int i = 0; i < 5; ++i) {
                // Star points 72 degrees apart, the first straight up. Each is two triangles
                // leaning towards its neighbours; edges of adjacent points cross at about half the
                // radius, which forms the notches.
                float a = -1.5708f + i * 1.2566f;
                c.fillTriangle({b.cx(), b.cy()}, {b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r},
                               {b.cx() + std::cos(a + 1.2566f) * r * 0.45f, b.cy() + std::sin(a + 1.2566f) * r * 0.45f},
                               GOLD);
                c.fillTriangle({b.cx(), b.cy()}, {b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r},
                               {b.cx() + std::cos(a - 1.2566f) * r * 0.45f, b.cy() + std::sin(a - 1.2566f) * r * 0.45f},
                               GOLD);
            }
            c.drawText(font, "BEST", b.cx(), b.cy() + 4, 22, RED);
            break;
        }
        case F::MoveJoystick:
            c.fillRing(b.cx(), b.cy(), b.r(), b.r() - 10, Rgba{1, 1, 1, 0.85f});
            c.fillEllipse(b.cx(), b.cy(), b.r() - 10, b.r() - 10, Rgba{1, 1, 1, 0.18f});
            for (int i = 0; i < 4; ++i) {
                float a = i * 1.5708f;
                Vector2 dir{std::cos(a), std::sin(a)};
                Vector2 tip = Vector2{b.cx(), b.cy()} + dir * (b.r() - 24);
                // A quarter turn of dir, used to spread the arrowhead's base 18 pixels to both
                // sides. The four arrows point right, down, left and up.
                Vector2 side{-dir.y, dir.x};
                c.fillTriangle(tip, tip - dir * 26 + side * 18, tip - dir * 26 - side * 18, Rgba{1, 1, 1, 0.85f});
            }
            break;
        case F::AttackButton:
            roundButton(c, b, RED);
            c.fillLine({b.cx() - 26, b.cy() + 26}, {b.cx() + 22, b.cy() - 22}, 12, WHITE);
            // A short stroke at right angles to the long one; its midpoint (-19, 19) lies on the
            // long stroke, so it reads as a sword's guard.
            c.fillLine({b.cx() - 30, b.cy() + 8}, {b.cx() - 8, b.cy() + 30}, 10, WHITE);
            break;
        case F::TabSelected:
            panel(c, b, ORANGE, 16);
            break;
        case F::TabDeselected:
            panel(c, b, PANEL_LIGHT, 16);
            break;
        case F::GSignIn:
            panel(c, b, WHITE, 10);
            c.drawText(font, "G", b.cx(), b.cy(), b.h * 0.6f, RED);
            break;
        case F::GPGSButton:
            panel(c, b, GREEN, 10);
            playTriangle(c, b, 0.45f, WHITE);
            break;
        default:
            break;
    }
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
    // Strict comparisons: frames that merely touch, such as x 0 to 10 and 10 to 20, do not
    // overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

PixelRect texturePlaceOfFrame(int frameId) {
    Q2DSpriteFrames::setFrames();
    Q2DSpriteFrame f = Q2DSpriteFrames::getFrame(frameId);
    // One texture height is taken off, so a frame at y 1100 lands at 76. A single subtraction is
    // enough for y below 2048.
    int y = f.y >= MENU_ATLAS_HEIGHT ? f.y - MENU_ATLAS_HEIGHT : f.y;
    return {f.x, y, f.width, f.height};
}

Canvas paintMenuAtlas() {
    Canvas canvas(MENU_ATLAS_WIDTH, MENU_ATLAS_HEIGHT);
    std::unique_ptr<eng::FontRasterizer> font = eng::FontRasterizer::open(eng::FontRasterizer::defaultFontPath());
    const auto& frames = Q2DSpriteFrames::usedFrames();
    for (const auto& f : frames) {
        PixelRect r = texturePlaceOfFrame(f.id);
        int m = MENU_ATLAS_MARGIN;
        // The clip equals the box built next, so strokes that overshoot reach neither the margin
        // nor a neighbouring picture.
        canvas.setClip(r.x + m, r.y + m, r.w - 2 * m, r.h - 2 * m);
        Box box{static_cast<float>(r.x + m), static_cast<float>(r.y + m), static_cast<float>(r.w - 2 * m),
                static_cast<float>(r.h - 2 * m)};
        paintFrame(canvas, f.id, box, font.get());
    }
    // Lifts the last frame's clip before the pass that works across the whole atlas.
    canvas.clearClip();
    // Where two frames share pixels neither picture would be right: leave them empty.
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t k = i + 1; k < frames.size(); ++k) {
            // Compares the full frames, margins included. Two entries with the same rectangle
            // would therefore leave that place wholly empty.
            PixelRect a = texturePlaceOfFrame(frames[i].id), b = texturePlaceOfFrame(frames[k].id);
            if (!overlaps(a, b)) continue;
            // The shared area runs from the larger start to the smaller end: x 0 to 100 and 80 to
            // 180 share 80 to 100.
            int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
            int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
            canvas.clearRect(x0, y0, x1 - x0, y1 - y0);
        }
    return canvas;
}

}  // namespace ruckmill::content
