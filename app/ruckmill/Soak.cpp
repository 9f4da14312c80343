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
#include "round/Room.h"

namespace ruckmill {
namespace {

struct SoakMode {
    const char* name;
    float cardX;  // the mode's card in the cards' row
    bool quits;   // left through the pause screen unless it ended first
};
constexpr std::array<SoakMode, 5> MODES{{{"normal", 300.f, false},
                                         {"printer", 508.f, false},
                                         {"car", 724.f, true},
                                         {"pointless", 924.f, true},
                                         {"fps", 1132.f, false}}};

// Frames: the menu shows its result and cheers before its disc is pressed; the shop's play button and the
// cards are pressed once they are in, and pressed again every two seconds while their screen stays (a hint or
// an overlay may have taken the first press). A round's countdown ends 244 frames after the card's press; a
// quitting round is paused 25 s into its play and left 2 s later.
constexpr int64_t MENU_FRAMES = 600;
constexpr int64_t SHOP_FRAMES = 120;
constexpr int64_t CARDS_FRAMES = 100;
constexpr int64_t PRESS_AGAIN = 120;
constexpr int64_t SCREEN_FRAMES_AT_MOST = 3000;
constexpr int64_t PLAY_FROM = 244;
constexpr int64_t PAUSE_AT = PLAY_FROM + 1500;
constexpr int64_t QUIT_AT = PAUSE_AT + 120;
constexpr int64_t ROUND_FRAMES_AT_MOST = 5200;  // 60 s, a freeze and the doors' time, the way back
// Where the touches land on a 1280x720 screen (pixels from the bottom left), as --trace-widgets shows them.
constexpr eng::Vector2 DISC{640.f, 300.f};
constexpr eng::Vector2 SHOP_PLAY_BUTTON{1221.f, 360.f};
constexpr float CARDS_Y = 452.f;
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
            if (state == HubwardState::Game) ++started_;
            if (state == HubwardState::Menu && started_ > 0) ++finished_;
        }
        const int64_t in = frame - since_;
        eng::InputSystem& input = eng::InputSystem::get();
        auto pressing = [in](int64_t from) { return in >= from && (in - from) % PRESS_AGAIN == 0; };
        switch (state) {
            case HubwardState::Menu:
                if (in == MENU_FRAMES) {
                    if (finished_ > 0) report(frame);
                    if (finished_ >= rounds) {
                        done_ = true;
                        *out << "soak done rounds=" << finished_ << "\n";
                        engine->requestQuit();
                        return;
                    }
                }
                if (pressing(MENU_FRAMES)) tap(input, DISC);
                break;
            case HubwardState::Shop:
                if (pressing(SHOP_FRAMES)) tap(input, SHOP_PLAY_BUTTON);
                break;
            case HubwardState::LevelSelection:
                if (pressing(CARDS_FRAMES)) tap(input, {next().cardX, CARDS_Y});
                break;
            case HubwardState::Game:
                play(in);
                return;
            default:
                break;
        }
        if (in > SCREEN_FRAMES_AT_MOST + MENU_FRAMES) stuck("a screen between rounds");
    }

private:
    const SoakMode& next() const { return MODES[static_cast<size_t>(started_) % MODES.size()]; }
    // The round on now (started_ counts it once its screen is entered).
    const SoakMode& current() const { return MODES[static_cast<size_t>(started_ + MODES.size() - 1) % MODES.size()]; }

    void stuck(const char* where) {
        *out << "soak stuck: " << where << " after round " << finished_ << " (state " << static_cast<int>(state_)
             << ") at frame " << eng::Time::frameCount() << "\n";
        done_ = true;
        engine->requestQuit();
    }

    void play(int64_t in) {
        eng::InputSystem& input = eng::InputSystem::get();
        const bool quits = current().quits;
        if (quits && in == PAUSE_AT) tap(input, PAUSE_BUTTON);
        if (quits && in == QUIT_AT) tap(input, QUIT_BUTTON);
        if (in > ROUND_FRAMES_AT_MOST) {
            stuck(current().name);
            return;
        }
        if (in < PLAY_FROM || (quits && in >= PAUSE_AT)) return;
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
                      finished_, current().name, static_cast<long long>(frame), engine->world().objectCount(),
                      engine->world().objectCount() - roomObjects(), eng::ObjectRegistry::liveCount(),
                      engine->routines().liveCount(), eng::AllocationCounter::peakResidentKilobytes(),
                      eng::AllocationCounter::heapInUseKilobytes());
        *out << line << "\n";
    }

    HubwardState state_ = HubwardState::Splash;
    int64_t since_ = 0;
    int started_ = 0, finished_ = 0;
    bool done_ = false;
};

}  // namespace

void soak(eng::Engine& engine, int rounds, std::ostream& out) {
    Soak& s = engine.facility<Soak>();
    s.engine = &engine;
    s.out = &out;
    s.rounds = rounds;
}

int soakFrames(int rounds) {
    return static_cast<int>(
        MENU_FRAMES + rounds * (MENU_FRAMES + SHOP_FRAMES + CARDS_FRAMES + 4 * PRESS_AGAIN + ROUND_FRAMES_AT_MOST));
}

}  // namespace ruckmill
