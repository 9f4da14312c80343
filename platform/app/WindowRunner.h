// The window runner: the game in a fixed-size SDL2 window drawn by OpenGL, on the wall clock, capped at the
// target frame rate (60 unless the game sets one) where vsync is missing. Without a display it says so in one
// line and runs headless.
#pragma once

#include <functional>
#include <ostream>

#include "platform/app/HeadlessRunner.h"

namespace eng {

class Engine;

// Runs until the game quits or the window closes, or for options.frames frames when a count was given;
// with a screenshot path the last of those frames is written as PNG. A script that cannot be used is one line
// on `err` (on `out` in the three-stream form) and exit code 2.
int runWindow(const HeadlessOptions& options, const std::function<void(Engine&)>& setup, std::ostream& out,
              std::ostream& err);
int runWindow(const HeadlessOptions& options, const std::function<void(Engine&)>& setup, std::ostream& out);

}  // namespace eng
