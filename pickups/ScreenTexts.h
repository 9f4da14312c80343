// Plain screen texts for the round's clock and announcements, drawn straight through the font engine
// until the text widget with its tweens is in: a text that replaces itself, and announcements that go
// after their time.
#pragma once

#include <array>
#include <string>

#include "core/FontEnums.h"
#include "platform/math/Vector.h"

namespace ruckmill {

// One text on screen at a time; showing another replaces it.
class ScreenText {
public:
    void show(const std::string& text, eng::Vector3 position, float size, FAlign x, FAlign y, FontColor colour,
              bool bounce);
    void remove();
    bool shown() const { return anchor_ >= 0 || !text_.empty(); }
    const std::string& text() const { return text_; }
    bool bounced() const { return bounced_; }
    int bounces() const { return bounces_; }

private:
    int anchor_ = -1;
    std::string text_;
    bool bounced_ = false;
    int bounces_ = 0;
};

// Announcements in the middle of the screen, each removed after its seconds of game time.
class Announcements {
public:
    static constexpr int SLOTS = 4;
    void announce(const std::string& text, float seconds);
    // Removes the ones whose time is up; call every frame.
    void update();
    void clear();
    const std::string& last() const { return last_; }
    int count() const { return count_; }

private:
    struct Slot {
        int anchor = -1;
        double until = 0.0;
    };
    std::array<Slot, SLOTS> slots_{};
    std::string last_;
    int count_ = 0;
};

// The " : " forms of the round clock and the car stopwatch.
std::string clockText(int wholeSeconds);
std::string stopwatchText(float seconds);

}  // namespace ruckmill
