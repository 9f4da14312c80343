// The headless runner: a fixed number of frames on the virtual clock with a virtual screen, one summary line,
// and with --bench the speed, allocation and memory figures.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {

class Engine;

struct HeadlessOptions {
    bool headless = false;
    int frames = 600;
    uint32_t seed = 1;
    double step = 1.0 / 60.0;
    int width = 1280;
    int height = 720;
    bool bench = false;
    int benchObjects = 0;  // a static scene of this many objects, for measuring the engine alone
    std::string script;    // replay touches and keys from this file instead of the player's
    std::string audioOut;  // headless: the sound mix rendered frame by frame into this WAV file
    bool help = false;
    // Window mode only.
    bool fullscreen = false;
    bool framesGiven = false;  // the window runs until quit unless a frame count is given
    std::string screenshot;    // PNG of the last frame
    bool testScene = false;    // the engine's drawing check scene instead of the game
    // Arguments the runner does not know, in order, for the game to parse (it rejects what it does not know).
    std::vector<std::string> passThrough;
};

// False with a message when one of the runner's own arguments is malformed; others go to passThrough.
bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);

// Builds the scene through `setup`, runs the frames and writes the summary to `out`; a script that cannot be
// used is one line on `err` and exit code 2. The three-stream form writes both to `out`.
int runHeadless(const HeadlessOptions& options, const std::function<void(Engine&)>& setup, std::ostream& out,
                std::ostream& err);
int runHeadless(const HeadlessOptions& options, const std::function<void(Engine&)>& setup, std::ostream& out);

const char* headlessUsage();

// Replaces the running engine's input with the script file's timeline, when one is given; false (with one
// line on `err`) when the file cannot be read or parsed.
bool installInputScript(const HeadlessOptions& options, std::ostream& err);

}  // namespace eng
