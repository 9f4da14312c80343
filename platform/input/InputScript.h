// Reads a timeline of touches and keys from text, for replaying a player's input in headless runs:
// one event a line, "FRAME press|move|release|tap FINGER X Y" or "FRAME keydown|keyup KEY"; '#' starts a
// comment. Frames count the runner's frames from 0; positions are pixels from the bottom left.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/input/ScriptedInput.h"

namespace eng {

struct InputScriptResult {
    std::unique_ptr<ScriptedInput> script;
    std::string error;  // the first bad line, when the text cannot be read
};

InputScriptResult parseInputScript(std::string_view text);
// Key names as they are spelled in the enumeration ("Space", "W", "Escape", "Num1").
bool keyFromName(std::string_view name, Key& out);

}  // namespace eng
