/*
 * Turns command-line words into run options, then drives one engine through a counted number of
 * virtual-clock frames and reports the run as a single line of key=value fields. Options are
 * parsed first; the run then builds the engine, installs any input script, opens the sound
 * recording, lets the caller build its scene, and steps the frames. Benchmark figures are
 * differences between running counters read before and after a stretch, so the place of each
 * reading decides what is charged to it. The helpers that can fail return false with a reason,
 * which becomes one error line and exit code 2.
 */
#include "platform/app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixRecording.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/os/AllocationCounter.h"
#include "platform/os/HeapWarmup.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {
// The --size error text spells this limit out in digits, so the two have to change together.
constexpr int MAX_SIDE = 16384;  // the largest texture side any GL 3.3 driver we meet allows
// Below this the virtual clock hardly moves: a run of any length stays at game time 0.
constexpr double MIN_STEP = 1.0 / 10000.0;
constexpr size_t MAX_SCRIPT_BYTES = 64u << 20;
// The whole string must be a number: "12x" stops at the x and fails. strtoll skips leading blanks
// and takes a sign, so " 12" and "-3" pass here and the callers' range checks decide. A number too
// large for the type comes back as the type's limit, which those same checks reject.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}
// One side of a size: digits only, so no sign, no spaces and nothing that can wrap around.
bool parseSide(const std::string& s, int& out) {
    // Five digits at most keeps stoi from ever overflowing and throwing; "99999" gets through here
    // and then fails the range check below.
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::stoi(s);
    return out >= 1 && out <= MAX_SIDE;
}
// strtod also accepts "nan" and "inf", so a caller has to test the range in a form that a NaN
// fails.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

const char* headlessUsage() {
    return "usage: ruckmill [--headless] [--frames N] [--seed S] [--step SECONDS] [--size WxH] [--bench] "
           "[--script FILE] [--bench-scene OBJECTS] [--fullscreen] [--screenshot FILE.png] [--test-scene] "
           "[--audio-out FILE.wav]";
}

// Fields are written as their arguments are met: a repeated option keeps its last value, and after
// a failure the options before the bad one are already set.
bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the option's value and moves i onto it, so the loop's
        // own increment then steps past it. Fails when the option is the last word.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        double d = 0.0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The upper bound keeps the cast to int from losing anything. In these returns the
            // comma operator sets the message first and then yields false.
            if (!parseInt(v, n) || n < 0 || n > 100000000)
                return error = "--frames wants a count, not '" + v + "'", false;
            o.frames = static_cast<int>(n);
            o.framesGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The bound is the largest 32-bit value, so the cast below never wraps one seed into
            // another.
            if (!parseInt(v, n) || n < 0 || n > 0xFFFFFFFFll)
                return error = "--seed wants a whole number, not '" + v + "'", false;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--step") {
            if (!value(v)) return false;
            // Written as "not inside the range" because each comparison with NaN is false; testing
            // for d below or above the limits would let "nan" through.
            if (!parseDouble(v, d) || !(d >= MIN_STEP && d <= 1.0))
                return error = "--step wants seconds from 0.0001 to 1, not '" + v + "'", false;
            o.step = d;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which the
            // digits-only check refuses. A missing side, as in "x720", is an empty string and
            // fails too.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseSide(v.substr(0, x), w) || !parseSide(v.substr(x + 1), h))
                return error = "--size wants WIDTHxHEIGHT, each from 1 to 16384, not '" + v + "'", false;
            o.width = w;
            o.height = h;
        } else if (a == "--script") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--script needs a file", false;
            o.script = v;
        } else if (a == "--audio-out") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--audio-out needs a file", false;
            o.audioOut = v;
        } else if (a == "--bench-scene") {
            if (!value(v)) return false;
            if (!parseInt(v, n) || n < 0 || n > 1000000)
                return error = "--bench-scene wants a count, not '" + v + "'", false;
            o.benchObjects = static_cast<int>(n);
        } else {
            // The value of an unknown option lands here as an entry of its own, right after the
            // option.
            o.passThrough.push_back(a);
        }
    }
    return true;
}

namespace {

// The whole file, or false with the reason. Reads through istream::read, which turns a failing read (a
// folder, a device) into a state bit instead of the exception the stream buffer throws.
bool readScriptFile(const std::string& path, std::string& text, std::string& reason) {
    // With an error code the folder test reports trouble by returning false instead of throwing;
    // the open below then gives the reason.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return reason = "it is a folder", false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return reason = "no such file or no permission", false;
    char buffer[64 * 1024];
    // The last read usually comes up short and sets the end and fail bits, yet its bytes still
    // count, so they are appended before the loop tests the stream again. Only the bad bit means a
    // real read error.
    while (in) {
        in.read(buffer, sizeof buffer);
        if (in.bad()) return reason = "reading failed", false;
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so an endless source is stopped at most one 64 KiB buffer past
        // the limit.
        if (text.size() > MAX_SCRIPT_BYTES) return reason = "larger than 64 MiB", false;
    }
    return true;
}

}  // namespace

bool installInputScript(const HeadlessOptions& o, std::ostream& err) {
    if (o.script.empty()) return true;
    std::string text, reason;
    if (!readScriptFile(o.script, text, reason)) {
        err << "ruckmill: cannot read the input script '" << o.script << "': " << reason << "\n";
        return false;
    }
    // A missing script is the sign of a parse failure; the input source is replaced only after
    // that check, so a bad file leaves the current input in place.
    InputScriptResult parsed = parseInputScript(text);
    if (!parsed.script) {
        err << "ruckmill: input script '" << o.script << "', " << parsed.error << "\n";
        return false;
    }
    InputSystem::get().setSource(std::move(parsed.script));
    return true;
}

namespace {

// The slowest frame of a stretch and its number (the engine's frame count once it ran).
struct Slowest {
    double ms = 0.0;
    long long frame = 0;
    void take(double frameMs, long long number) {
        // Only a strictly slower frame replaces the record, so of equal frames the earliest keeps
        // its number.
        if (frameMs <= ms) return;
        ms = frameMs;
        frame = number;
    }
};

// Filled only with --bench. Play frames and quiet frames are separate cuts through the same
// frames, so one frame can count in both.
struct BenchFigures {
    int frames = 0;
    int playFrames = 0;
    int quietFrames = 0;
    uint64_t quietAllocs = 0;
    uint64_t quietBulletAllocs = 0;
    double frameSeconds = 0.0;
    Slowest slowest;
    Slowest slowestInPlay;
};

// Bullet's own step and query time so far, the yardstick for what the frame costs on top of it.
double bulletSeconds(const Engine& engine) {
    // Looks the physics up without making it; asking through facility() would add a physics system
    // to a scene that has none.
    const PhysicsWorld* physics = engine.findFacility<PhysicsWorld>();
    return physics ? physics->bulletStepSeconds() + physics->bulletQuerySeconds() : 0.0;
}

}  // namespace

int runHeadless(const HeadlessOptions& o, const std::function<void(Engine&)>& setup, std::ostream& out) {
    return runHeadless(o, setup, out, out);
}

int runHeadless(const HeadlessOptions& o, const std::function<void(Engine&)>& setup, std::ostream& out,
                std::ostream& err) {
    EngineSettings settings;
    settings.seed = o.seed;
    settings.virtualClock = true;
    settings.virtualStep = o.step;
    settings.screenWidth = o.width;
    settings.screenHeight = o.height;
    Engine engine(settings);
    // Comes after the engine is constructed, because the script replaces the running engine's
    // input, and before setup, so a bad file ends the run without building a scene.
    if (!installInputScript(o, err)) return 2;
    MixRecording mix;
    const bool recordMix = !o.audioOut.empty();
    if (recordMix && !mix.begin(AUDIO_SAMPLE_RATE, err)) return 2;
    if (setup) setup(engine);

    // Only the first frame is left out: it builds the boot scene. Loads, state changes and the round's
    // first rooms are frames the player sees, so they are measured.
    int warmup = o.bench ? std::min(1, o.frames) : 0;
    engine.runFrames(warmup);
    // Done before the counters are read, so its own allocations stay out of the figures.
    warmHeap(kWarmHeapBytes);
    uint64_t allocsBefore = AllocationCounter::count();
    uint64_t bulletBefore = AllocationCounter::bulletCount();
    AudioSystem* audio = AudioSystem::findCurrent();
    double audioBefore = audio ? audio->workSeconds() : 0.0;
    double simBefore = engine.timeState().time;
    BenchFigures f;
    const double bulletAtStart = bulletSeconds(engine);
    auto t0 = std::chrono::steady_clock::now();
    int measured = o.frames - warmup;
    for (int i = 0; i < measured && !engine.quitRequested(); ++i) {
        if (!o.bench) {
            engine.runFrame();
            if (recordMix) mix.afterFrame(engine.timeState().realDeltaTime);
            continue;
        }
        // Read before the frame runs, so a frame that starts or ends play is counted under the
        // state it began in.
        const bool playing = FrameActivity::playing();
        uint64_t notes = FrameActivity::notes();
        uint64_t a = AllocationCounter::count();
        uint64_t b = AllocationCounter::bulletCount();
        auto s = std::chrono::steady_clock::now();
        engine.runFrame();
        // Taken before the sound is recorded, so the cost of recording stays out of the frame's
        // time.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s).count();
        if (recordMix) mix.afterFrame(engine.timeState().realDeltaTime);
        const long long number = static_cast<long long>(engine.timeState().frameCount);
        ++f.frames;
        f.frameSeconds += ms / 1e3;
        f.slowest.take(ms, number);
        if (playing) {
            ++f.playFrames;
            f.slowestInPlay.take(ms, number);
        }
        // An unchanged note count means nothing in this frame announced deliberate work, so its
        // allocations count as quiet ones.
        if (FrameActivity::notes() == notes) {
            ++f.quietFrames;
            f.quietAllocs += AllocationCounter::count() - a;
            f.quietBulletAllocs += AllocationCounter::bulletCount() - b;
        }
    }
    auto t1 = std::chrono::steady_clock::now();
    // Finished before the summary starts, so whatever it writes to the same stream cannot land in
    // the middle of that line.
    if (recordMix) mix.finish(o.audioOut, out);
    uint64_t allocs = AllocationCounter::count() - allocsBefore;
    uint64_t bulletAllocs = AllocationCounter::bulletCount() - bulletBefore;

    const TimeState& t = engine.timeState();
    char line[320];
    std::snprintf(line, sizeof line,
                  "ruckmill headless: frames=%lld game_time=%.3f objects=%d routines=%d seed=%u size=%dx%d",
                  static_cast<long long>(t.frameCount), t.time, engine.world().objectCount(),
                  engine.routines().liveCount(), o.seed, o.width, o.height);
    out << line;
    if (o.bench) {
        // This is wall time for the whole loop, bookkeeping and recording included, whereas
        // mean_frame_ms adds up the frames alone. For example, 599 measured frames in 0.5 s give
        // fps=1198, and if they advanced game time by 10 s, wall_per_sim_second=0.05000.
        double seconds = std::chrono::duration<double>(t1 - t0).count();
        double simulated = t.time - simBefore;
        double fps = seconds > 0 ? f.frames / seconds : 0.0;
        double perSimSecond = simulated > 0 ? seconds / simulated : 0.0;
        std::snprintf(line, sizeof line,
                      " fps=%.0f wall_per_sim_second=%.5f slowest_frame_ms=%.3f slowest_frame=%lld play_frames=%d"
                      " play_slowest_frame_ms=%.3f play_slowest_frame=%lld",
                      fps, perSimSecond, f.slowest.ms, f.slowest.frame, f.playFrames, f.slowestInPlay.ms,
                      f.slowestInPlay.frame);
        out << line;
        // Subtracting the start value removes the warm-up frame's share. With 600 frames, 1.8 s of
        // frame time and 1.2 s in Bullet, the fields read 3 ms, 2 ms and a ratio of 1.5; without
        // physics the ratio is printed as 0.
        const double bullet = bulletSeconds(engine) - bulletAtStart;
        std::snprintf(line, sizeof line, " mean_frame_ms=%.4f bullet_ms_per_frame=%.4f frame_over_bullet=%.3f",
                      f.frames > 0 ? f.frameSeconds * 1e3 / f.frames : 0.0,
                      f.frames > 0 ? bullet * 1e3 / f.frames : 0.0, bullet > 0.0 ? f.frameSeconds / bullet : 0.0);
        out << line;
        // Without a working counter the field says so in words, since a printed 0 would read as a
        // run that allocated nothing.
        if (AllocationCounter::enabled()) {
            double perFrame = f.frames > 0 ? static_cast<double>(allocs) / f.frames : 0.0;
            double quietPerFrame = f.quietFrames > 0 ? static_cast<double>(f.quietAllocs) / f.quietFrames : 0.0;
            std::snprintf(line, sizeof line,
                          " allocs_per_frame=%.3f bullet_allocs=%llu quiet_frames=%d quiet_allocs=%llu"
                          " quiet_bullet_allocs=%llu quiet_allocs_per_frame=%.3f",
                          perFrame, static_cast<unsigned long long>(bulletAllocs), f.quietFrames,
                          static_cast<unsigned long long>(f.quietAllocs),
                          static_cast<unsigned long long>(f.quietBulletAllocs), quietPerFrame);
        } else {
            std::snprintf(line, sizeof line, " allocs_per_frame=unmeasured");
        }
        out << line;
        std::snprintf(line, sizeof line, " peak_rss_kb=%ld", AllocationCounter::peakResidentKilobytes());
        out << line;
        // Looked up again because the sound system may have appeared during the run; its starting
        // figure is then 0.
        audio = AudioSystem::findCurrent();
        double audioSeconds = audio ? audio->workSeconds() - audioBefore : 0.0;
        std::snprintf(line, sizeof line, " audio_us_per_frame=%.2f",
                      f.frames > 0 ? audioSeconds * 1e6 / f.frames : 0.0);
        out << line;
    }
    // The fields above all continue one line, so the break comes only here, with or without the
    // benchmark part.
    out << "\n";
    return 0;
}

}  // namespace eng
