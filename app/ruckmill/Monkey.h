// Development: a seeded random player for the headless runner. It taps the widgets the screen has, touches
// anywhere with any finger, presses the keys the game reads and leaves and re-enters the application, while
// it checks the game's invariants after every frame: the saved balance never negative and changed only with
// the wallet's events, no object or routine count running away, no log line of a kind not listed as
// expected, and every saved file parsable whenever it changes on disk. The first broken one ends the run.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace eng {
class Engine;
}

namespace ruckmill {

struct MonkeyReport {
    uint32_t seed = 0;
    int64_t frames = 0;
    std::set<std::string> screens;
    int savesChecked = 0;  // saved files parsed after the game wrote them
    int peakObjects = 0, peakRoutines = 0;
    std::string failure;  // empty while every invariant holds
    int64_t failureFrame = 0;
};

// Reads the expected log lines (one regular expression a line, `#` comments) from `expectedLogFile`; false
// with the reason when it cannot.
bool startMonkey(eng::Engine& engine, uint32_t seed, const std::string& expectedLogFile, MonkeyReport& report,
                 std::string& error);
// Stops watching the log and the bus; the report stays as it was.
void stopMonkey();

}  // namespace ruckmill
