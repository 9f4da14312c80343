/*
 * Turns the text into calls on a ScriptedInput, one line at a time, and gives up at the first bad
 * line. A line is cut at '#', then read as a frame number, an action and that action's arguments,
 * and words left over are an error. The script is moved into the result only after the last line
 * has passed, so a failure returns an error and no partial script.
 */
#include "platform/input/InputScript.h"

#include <cmath>
#include <sstream>

namespace eng {
namespace {

// Indexed by the numeric value of Key, so the order must follow the enumeration. The assertion
// below checks only the count; two swapped names would compile and press the wrong keys.
const char* const KEY_NAMES[] = {
    "None", "Escape", "Enter", "Space", "Backspace", "Tab",  "LeftShift", "Up",   "Down", "Left", "Right", "A",
    "B",    "C",      "D",     "E",     "F",         "G",    "H",         "I",    "J",    "K",    "L",     "M",
    "N",    "O",      "P",     "Q",     "R",         "S",    "T",         "U",    "V",    "W",    "X",     "Y",
    "Z",    "Num0",   "Num1",  "Num2",  "Num3",      "Num4", "Num5",      "Num6", "Num7", "Num8", "Num9",
};
static_assert(sizeof(KEY_NAMES) / sizeof(KEY_NAMES[0]) == KEY_COUNT, "one name per key");

}  // namespace

bool keyFromName(std::string_view name, Key& out) {
    // Starts at 1 so that "None" is not accepted as a key. When nothing matches, out is left
    // untouched.
    for (int i = 1; i < KEY_COUNT; ++i)
        if (name == KEY_NAMES[i]) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

InputScriptResult parseInputScript(std::string_view text) {
    InputScriptResult r;
    auto script = std::make_unique<ScriptedInput>();
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    long long lastFrame = 0;
    auto fail = [&](const std::string& why) {
        r.error = "line " + std::to_string(number) + ": " + why + ": '" + line + "'";
        r.script.reset();
        return std::move(r);
    };
    while (std::getline(in, line)) {
        ++number;
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        long long frame = 0;
        std::string action;
        if (!(words >> frame)) {
            std::string rest;
            // The failed read leaves words unusable, so a new stream tells an empty line from one
            // that starts with something else: "  # note" is skipped, "press 1" is an error.
            if (std::istringstream(body) >> rest) return fail("expected a frame number first");
            continue;  // blank or comment
        }
        // The upper bound also guarantees that the conversion to int below loses nothing.
        if (frame < 0 || frame > 100000000) return fail("frame out of range");
        // Equal frames are accepted, so several events can share one frame.
        if (frame < lastFrame) return fail("frames must not go back");
        lastFrame = frame;
        if (!(words >> action)) return fail("expected an action");
        int f = static_cast<int>(frame);
        if (action == "keydown" || action == "keyup") {
            std::string name;
            Key key;
            if (!(words >> name) || !keyFromName(name, key)) return fail("unknown key");
            if (action == "keydown")
                script->keyDown(f, key);
            else
                script->keyUp(f, key);
        } else if (action == "press" || action == "move" || action == "release" || action == "tap") {
            int finger = 0;
            float x = 0.f, y = 0.f;
            if (!(words >> finger >> x >> y)) return fail("expected a finger and a position");
            if (finger < 0 || finger > 99 || !std::isfinite(x) || !std::isfinite(y))
                return fail("bad finger or position");
            Vector2 at{x, y};
            if (action == "press")
                script->press(f, finger, at);
            else if (action == "move")
                script->move(f, finger, at);
            else if (action == "release")
                script->release(f, finger, at);
            else
                script->tap(f, finger, at);
        } else {
            return fail("unknown action");
        }
        std::string extra;
        // Checked after the event was added, which does no harm because failing discards the whole
        // script. "5 keydown W W" ends here.
        if (words >> extra) return fail("unexpected words at the end");
    }
    r.script = std::move(script);
    return r;
}

}  // namespace eng
