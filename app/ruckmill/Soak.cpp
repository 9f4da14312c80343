#include "Soak.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "core/Hubward.h"
#include "core/HubwardState.h"
#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/os/AllocationCounter.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "round/GameModule.h"
#include "round/Room.h"

namespace ruckmill {
namespace {

struct SoakMode {
    const char* name;
    GameMode mode;
    bool firstPerson;
    bool quits;  // left through the pause screen unless it ended first
};
constexpr std::array<SoakMode, 5> MODES{{{"normal", GameMode::Normal, false, false},
                                         {"printer", GameMode::PrinterJam, false, false},
                                         {"car", GameMode::Car, false, true},
                                         {"pointless", GameMode::Pointless, false, true},
                                         {"fps", GameMode::Normal, true, false}}};

// Frames: the menu shows its result and cheers before the next round; a round's countdown ends 244 frames
// after it is entered; a quitting round is paused 25 s into its play and left 2 s later.
constexpr int64_t MENU_FRAMES = 600;
constexpr int64_t PLAY_FROM = 244;
constexpr int64_t PAUSE_AT = PLAY_FROM + 1500;
constexpr int64_t QUIT_AT = PAUSE_AT + 120;
constexpr int64_t ROUND_FRAMES_AT_MOST = 5200;  // 60 s, a freeze and the doors' time, the way back
// The pause toggle and the pause screen's quit on a 1280x720 screen (pixels from the bottom left).
constexpr eng::Vector2 PAUSE_BUTTON{1227.f, 667.f};
constexpr eng::Vector2 QUIT_BUTTON{771.f, 360.f};
// The keyboard play: Space every half second, the arrows turning the run every 1.5 s.
constexpr std::array<std::array<eng::Key, 2>, 4> RUNS{{{eng::Key::Up, eng::Key::Left},
                                                       {eng::Key::Up, eng::Key::Right},
                                                       {eng::Key::Down, eng::Key::Right},
                                                       {eng::Key::Down, eng::Key::Left}}};

class Soak : public eng::EngineSystem {
public:
    eng::Engine* engine = nullptr;
    std::ostream* out = nullptr;
    int rounds = 0;

    void lateFrame() override {
        Hubward* hub = Hubward::instance();
        if (!hub || !out || done_) return;
        const int64_t frame = eng::Time::frameCount();
        const HubwardState state = hub->state;
        if (state != state_) {
            if (state_ == HubwardState::Game) letGo();
            state_ = state;
            since_ = frame;
            if (state == HubwardState::Menu && started_ > 0) ++finished_;
        }
        const int64_t in = frame - since_;
        if (state == HubwardState::Menu && in == MENU_FRAMES) {
            if (finished_ > 0) report(frame);
            if (finished_ >= rounds) {
                done_ = true;
                *out << "soak done rounds=" << finished_ << "\n";
                engine->requestQuit();
                return;
            }
            startNext();
        }
        if (state == HubwardState::Game) play(in);
    }

private:
    void startNext() {
        const SoakMode& m = MODES[static_cast<size_t>(started_) % MODES.size()];
        ++started_;
        current_ = &m;
        GameModule::setFps(m.firstPerson);
        Hubward::setMode(m.mode);
        if (Hubward* hub = Hubward::instance()) hub->changeStateTo(HubwardState::Game);
    }

    void play(int64_t in) {
        eng::InputSystem& input = eng::InputSystem::get();
        if (current_ && current_->quits) {
            if (in == PAUSE_AT) tap(input, PAUSE_BUTTON);
            if (in == QUIT_AT) tap(input, QUIT_BUTTON);
        }
        if (in > ROUND_FRAMES_AT_MOST) {
            *out << "soak stuck: round " << started_ << " (" << (current_ ? current_->name : "?")
                 << ") still on at frame " << eng::Time::frameCount() << "\n";
            done_ = true;
            engine->requestQuit();
            return;
        }
        if (in < PLAY_FROM || (current_ && current_->quits && in >= PAUSE_AT)) return;
        const int64_t t = in - PLAY_FROM;
        if (t % 30 == 0) input.pressKey(eng::Key::Space);
        if (t % 30 == 5) input.releaseKey(eng::Key::Space);
        if (t % 90 == 0) {
            const auto& run = RUNS[static_cast<size_t>(t / 90) % RUNS.size()];
            for (const auto& keys : RUNS)
                for (eng::Key k : keys) input.releaseKey(k);
            for (eng::Key k : run) input.pressKey(k);
        }
    }

    static void tap(eng::InputSystem& input, eng::Vector2 at) {
        input.pressContact(0, at);
        input.releaseContact(0, at);
    }

    void letGo() {
        eng::InputSystem& input = eng::InputSystem::get();
        input.releaseKey(eng::Key::Space);
        for (const auto& keys : RUNS)
            for (eng::Key k : keys) input.releaseKey(k);
    }

    // The objects of the rooms standing in the menu: these come and go with the room the next round's layout
    // draws, so growth shows in the others.
    int roomObjects() const {
        int n = 0;
        for (eng::GameObject* g : engine->world().objects()) {
            const eng::Transform* t = &g->transform();
            while (t->parent()) t = t->parent();
            if (t->gameObject().getComponent<Room>()) ++n;
        }
        return n;
    }

    void report(int64_t frame) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "soak round=%d mode=%s frame=%lld objects=%d outside_rooms=%d registered=%u routines=%d "
                      "peak_rss_kb=%ld heap_kb=%ld",
                      finished_, current_ ? current_->name : "?", static_cast<long long>(frame),
                      engine->world().objectCount(), engine->world().objectCount() - roomObjects(),
                      eng::ObjectRegistry::liveCount(), engine->routines().liveCount(),
                      eng::AllocationCounter::peakResidentKilobytes(), eng::AllocationCounter::heapInUseKilobytes());
        *out << line << "\n";
    }

    HubwardState state_ = HubwardState::Splash;
    int64_t since_ = 0;
    int started_ = 0, finished_ = 0;
    const SoakMode* current_ = nullptr;
    bool done_ = false;
};

}  // namespace

void soak(eng::Engine& engine, int rounds, std::ostream& out) {
    Soak& s = engine.facility<Soak>();
    s.engine = &engine;
    s.out = &out;
    s.rounds = rounds;
}

int soakFrames(int rounds) { return 600 + rounds * static_cast<int>(MENU_FRAMES + ROUND_FRAMES_AT_MOST + 60); }

}  // namespace ruckmill
