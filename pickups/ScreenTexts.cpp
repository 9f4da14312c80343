/*
 * Draws plain texts through the font engine and formats clock strings. Both classes track a drawn
 * text by the anchor number createString returned, with a negative anchor meaning nothing is
 * drawn. ScreenText owns one anchor, while Announcements shares a fixed set of slots, each with an
 * end time that update compares with the game time.
 */
#include "pickups/ScreenTexts.h"

#include <cmath>

#include "platform/app/FrameActivity.h"
#include "platform/time/Time.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

void ScreenText::show(const std::string& text, eng::Vector3 position, float size, FAlign x, FAlign y, FontColor colour,
                      bool bounce) {
    eng::FrameActivity::note();
    // The old text has to go first, since storing the new anchor would lose the only way to remove
    // it.
    remove();
    text_ = text;
    bounced_ = bounce;
    bounces_ += bounce;
    // Without a font engine anchor_ stays -1, but text_ is set, so shown() is still true.
    if (FontEngine* font = Q2D::fontEngine()) anchor_ = font->createString(text, position, size, x, y, colour);
}

void ScreenText::remove() {
    if (anchor_ >= 0)
        if (FontEngine* font = Q2D::fontEngine()) font->removeStringWithAnchor(anchor_);
    anchor_ = -1;
    text_.clear();
}

void Announcements::announce(const std::string& text, float seconds) {
    eng::FrameActivity::note();
    // The text and the count are recorded even when there is no font engine to draw with.
    last_ = text;
    ++count_;
    Slot* slot = &slots_[0];
    for (Slot& s : slots_)
        if (s.anchor < 0 || s.until < slot->until) slot = &s;
    FontEngine* font = Q2D::fontEngine();
    if (slot->anchor >= 0 && font) font->removeStringWithAnchor(slot->anchor);
    slot->anchor =
        font ? font->createString(text, {0.f, 0.f, 0.f}, 1.f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold) : -1;
    slot->until = eng::Time::timeAsDouble() + seconds;
}

void Announcements::update() {
    double now = eng::Time::timeAsDouble();
    for (Slot& s : slots_)
        if (s.anchor >= 0 && now >= s.until) {
            if (FontEngine* font = Q2D::fontEngine()) font->removeStringWithAnchor(s.anchor);
            s.anchor = -1;
        }
}

void Announcements::clear() {
    for (Slot& s : slots_) {
        if (s.anchor >= 0)
            if (FontEngine* font = Q2D::fontEngine()) font->removeStringWithAnchor(s.anchor);
        s.anchor = -1;
    }
}

// 65 gives 1:05, 75 gives 1:15, and negative input reads 0:00.
std::string clockText(int wholeSeconds) {
    if (wholeSeconds < 0) wholeSeconds = 0;
    int m = wholeSeconds / 60, s = wholeSeconds % 60;
    return std::to_string(m) + (s > 9 ? ":" : ":0") + std::to_string(s);
}

// 83.47 becomes 8347 hundredths, then 834 tenths, and reads 1:23:4. Zero, negative and non-finite
// input read 0:00:0.
std::string stopwatchText(float seconds) {
    // Whole hundredths first, so 12.3 (stored as 12.2999...) keeps its tenth; then tenths rounded down.
    long hundredths = std::isfinite(seconds) && seconds > 0.f ? std::lround(static_cast<double>(seconds) * 100.0) : 0;
    long tenths = hundredths / 10;
    long m = tenths / 600, s = (tenths / 10) % 60, d = tenths % 10;
    return std::to_string(m) + (s > 9 ? ":" : ":0") + std::to_string(s) + ":" + std::to_string(d);
}

}  // namespace ruckmill
