/*
 * Draws a modal alert into one mesh and turns raw input into a single answer. show() stores the
 * texts, has buildLayout() place the panel and buttons for the current screen size, has
 * buildOverlay() turn that layout into quads, then captures input and installs the overlay.
 * pollInput() hit-tests the same rectangles that were drawn, so what the player sees and what can
 * be tapped agree. An answer passes through answer(), which releases input and overlay before it
 * raises the event; withdraw() does the same without an event. Positions are in pixels with y
 * growing upwards.
 */
#include "platform/os/AlertDialog.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include "stb_easy_font.h"
#pragma GCC diagnostic pop

namespace eng {
namespace {

constexpr float TITLE_SCALE = 3.f;
constexpr float TEXT_SCALE = 2.f;
constexpr float LINE_HEIGHT = 12.f;  // the font's line step at scale 1
constexpr float MARGIN = 24.f;
constexpr float BUTTON_HEIGHT = 64.f;
// Further wrapped lines are dropped, which bounds the panel's height.
constexpr size_t MAX_MESSAGE_LINES = 5;

// The overlay's UI shader doubles vertex colours, so they are given at half strength.
Color half(Color c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }

// Black at 55% opacity, so the game still shows through; half() leaves alpha alone for this
// reason.
const Color DIM{0, 0, 0, 0.55f};
const Color PANEL{0.94f, 0.94f, 0.96f, 1};
const Color POSITIVE{0.2f, 0.55f, 0.95f, 1};
const Color NEGATIVE{0.72f, 0.72f, 0.76f, 1};
const Color INK{0.1f, 0.1f, 0.12f, 1};
const Color WHITE{1, 1, 1, 1};

// Gathers the whole overlay as parallel arrays, one colour for each vertex, for a single upload to
// the mesh.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<uint32_t> i;
    void quad(float x0, float y0, float x1, float y1, Color col) {
        uint32_t b = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {{x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}, {x0, y1, 0}});
        c.insert(c.end(), 4, half(col));
        // Corners run top right, bottom right, bottom left, top left, and both triangles wind
        // clockwise. With four vertices already present b is 4, giving 4, 5, 7 and 7, 5, 6; b must
        // therefore be read before the vertices are inserted.
        i.insert(i.end(), {b, b + 1, b + 3, b + 3, b + 1, b + 2});
    }
    // The font builds each glyph out of quads, laid out downwards from a top-left corner.
    void text(const std::string& s, float left, float top, float scale, Color col) {
        // Each quad takes 64 bytes, so 1024 quads fit and the font stops there. Being static, the
        // buffer is shared by all calls, which must not overlap on different threads.
        static char buffer[64 * 1024];
        // The font takes a mutable char pointer, hence the copy.
        std::string copy = s;
        int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
        const float* f = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            const float* p = f + q * 16;  // four vertices of x, y, z and a packed colour
            // Taking the smallest and largest coordinates makes the result independent of the
            // font's corner order.
            float x0 = p[0], y0 = p[1], x1 = p[0], y1 = p[1];
            for (int k = 1; k < 4; ++k) {
                x0 = std::min(x0, p[k * 4]);
                x1 = std::max(x1, p[k * 4]);
                y0 = std::min(y0, p[k * 4 + 1]);
                y1 = std::max(y1, p[k * 4 + 1]);
            }
            // Flips the font's downward y into the upward y used here: with top 100 and scale 2, a
            // quad from y 0 to 7 covers 86 to 100.
            quad(left + x0 * scale, top - y1 * scale, left + x1 * scale, top - y0 * scale, col);
        }
    }
};

}  // namespace

float AlertDialog::textWidth(const std::string& text, float scale) {
    std::string copy = text;
    return static_cast<float>(stb_easy_font_width(copy.data())) * scale;
}

AlertDialog::AlertDialog() {
    // Input is made first, so it polls before the alert reads it.
    Engine::current().facility<InputSystem>();
    material_ = std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor, "Alert");
    material_->blend = BlendMode::AlphaBlend;
    mesh_ = std::make_shared<Mesh>("Alert");
}

AlertDialog::~AlertDialog() = default;

AlertDialog& AlertDialog::get() { return Engine::current().facility<AlertDialog>(); }

// The texts must be stored before buildLayout(), which wraps message_, and the layout must be
// ready before buildOverlay(), which draws from it.
bool AlertDialog::show(std::string title, std::string message, std::string positive, std::string negative) {
    if (open_) {
        Log::warning("alert '", title, "' not shown: '", title_, "' is still open");
        return false;
    }
    open_ = true;
    // If polls_ is 7 here, poll 8 is the first that may answer.
    openedPoll_ = polls_;
    title_ = std::move(title);
    message_ = std::move(message);
    positive_ = std::move(positive);
    negative_ = std::move(negative);
    buildLayout();
    buildOverlay();
    InputSystem::get().setCaptured(true);
    RenderSystem::get().setOverlay(mesh_, material_);
    return true;
}

// The caption is checked only when an alert consumes it, so answers can be queued before any alert
// exists.
void AlertDialog::scriptAnswer(std::string caption) { scripted_.push_back({false, std::move(caption)}); }
void AlertDialog::scriptCancel() { scripted_.push_back({true, {}}); }

void AlertDialog::pollInput() {
    // Counting polls, not frames: an alert opened anywhere in a frame, even by an answer handler in this very
    // poll, answers at the earliest in the next one.
    ++polls_;
    if (!open_ || polls_ <= openedPoll_) return;
    // Scripted answers come before real input, and one poll uses at most one of them.
    if (!scripted_.empty()) {
        Scripted s = scripted_.front();
        scripted_.pop_front();
        // An unknown caption becomes a cancel, so a headless run does not wait forever on an open
        // alert.
        if (!s.cancel && s.caption != positive_ && s.caption != negative_) {
            Log::warning("scripted answer '", s.caption, "' is not a button of alert '", title_,
                         "'; cancelled instead");
            s.cancel = true;
        }
        answer(s.cancel, s.caption);
        return;
    }
    InputSystem& in = InputSystem::get();
    if (in.rawKeyDown(Key::Enter)) return answer(false, positive_);
    if (in.rawKeyDown(Key::Escape)) return answer(true, {});
    for (int t = 0; t < in.rawTouchCount(); ++t) {
        const Touch& touch = in.rawTouch(t);
        // Only the release counts, and where the touch began is not checked. A release outside
        // both buttons leaves the alert open.
        if (touch.phase != TouchPhase::Ended) continue;
        if (layout_.positiveButton.contains(touch.position)) return answer(false, positive_);
        if (layout_.negativeButton.contains(touch.position)) return answer(false, negative_);
    }
}

// Scripted answers not yet used stay queued for the next alert.
void AlertDialog::withdraw() {
    if (!open_) return;
    open_ = false;
    InputSystem::get().setCaptured(false);
    RenderSystem::get().clearOverlay();
}

// Everything is closed before the event is raised, because a handler may call show() at once.
// Raising first would make that show() fail as already open.
void AlertDialog::answer(bool cancel, const std::string& caption) {
    open_ = false;
    InputSystem::get().setCaptured(false);
    RenderSystem::get().clearOverlay();
    // Kept apart from the members, which a handler may replace by opening the next alert.
    std::string chosen = caption;
    if (cancel)
        onCancel.raise();
    else
        onButton.raise(chosen);
}

void AlertDialog::buildLayout() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    AlertLayout& l = layout_;
    // Leaves at least 20 pixels on either side: a 400 pixel screen gets a 360 pixel panel.
    float pw = std::min(640.f, w - 40.f);
    float inner = pw - 2 * MARGIN;
    // Greedy word wrap of the message into the panel.
    l.messageLines.clear();
    std::string line, word;
    auto flush = [&] {
        // Empty lines are skipped, so two newlines in a row break the line once and leave no gap.
        if (!line.empty()) l.messageLines.push_back(line);
        line.clear();
    };
    // Runs one step past the end with a made-up space, so the last word is placed by the same code
    // as the others.
    for (size_t k = 0; k <= message_.size(); ++k) {
        char ch = k < message_.size() ? message_[k] : ' ';
        if (ch != ' ' && ch != '\n') {
            word += ch;
            continue;
        }
        std::string tryLine = line.empty() ? word : line + " " + word;
        // A word that starts a line is taken whatever its width; words are not split.
        if (!line.empty() && textWidth(tryLine, TEXT_SCALE) > inner) {
            flush();
            line = word;
        } else {
            line = tryLine;
        }
        word.clear();
        if (ch == '\n') flush();
    }
    flush();
    if (l.messageLines.size() > MAX_MESSAGE_LINES) l.messageLines.resize(MAX_MESSAGE_LINES);
    float textHeight = LINE_HEIGHT * TITLE_SCALE + MARGIN * 0.5f +
                       static_cast<float>(l.messageLines.size()) * LINE_HEIGHT * TEXT_SCALE;
    // The three margins lie above the title, between text and buttons, and below the buttons. Two
    // message lines give 72 + 96 + 64 = 232 pixels, capped to leave 10 above and below.
    float ph = std::min(MARGIN * 3 + textHeight + BUTTON_HEIGHT, h - 20.f);
    l.panel = {(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
    float top = l.panel.y + ph;
    l.titleTopLeft = {l.panel.x + MARGIN, top - MARGIN};
    l.messageTopLeft = {l.panel.x + MARGIN, top - MARGIN - LINE_HEIGHT * TITLE_SCALE - MARGIN * 0.5f};
    // Three margins again, left, middle and right: a 640 pixel panel gives buttons 284 wide.
    float bw = (pw - 3 * MARGIN) * 0.5f;
    l.negativeButton = {l.panel.x + MARGIN, l.panel.y + MARGIN, bw, BUTTON_HEIGHT};
    l.positiveButton = {l.panel.x + 2 * MARGIN + bw, l.panel.y + MARGIN, bw, BUTTON_HEIGHT};
}

// Quads all lie at z 0, so they are added back to front: dimming, panel, then text and buttons.
void AlertDialog::buildOverlay() {
    Builder b;
    const AlertLayout& l = layout_;
    b.quad(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), DIM);
    b.quad(l.panel.x, l.panel.y, l.panel.x + l.panel.width, l.panel.y + l.panel.height, PANEL);
    b.text(title_, l.titleTopLeft.x, l.titleTopLeft.y, TITLE_SCALE, INK);
    for (size_t k = 0; k < l.messageLines.size(); ++k)
        b.text(l.messageLines[k], l.messageTopLeft.x,
               l.messageTopLeft.y - static_cast<float>(k) * LINE_HEIGHT * TEXT_SCALE, TEXT_SCALE, INK);
    auto button = [&](const Rect& r, const std::string& caption, Color fill) {
        b.quad(r.x, r.y, r.x + r.width, r.y + r.height, fill);
        float tw = textWidth(caption, TEXT_SCALE);
        // Text hangs down from its top, so the top sits 8.4 pixels above the button's middle to
        // look centred.
        float capTop = r.y + r.height * 0.5f + LINE_HEIGHT * TEXT_SCALE * 0.35f;
        b.text(caption, r.x + (r.width - tw) * 0.5f, capTop, TEXT_SCALE, WHITE);
    };
    button(l.negativeButton, negative_, NEGATIVE);
    button(l.positiveButton, positive_, POSITIVE);
    // The mesh is reused by every alert, so the previous geometry goes first.
    mesh_->clear();
    mesh_->setVertices(b.v);
    mesh_->setColors(b.c);
    mesh_->setTriangles(b.i);
}

}  // namespace eng
