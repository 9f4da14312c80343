#include "Monkey.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "DevTraces.h"
#include "core/Hubward.h"
#include "core/HubwardState.h"
#include "core/bus/EventTrace.h"
#include "core/bus/PEvent.h"
#include "core/save/DataKeys.h"
#include "core/save/PreferencesStore.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/prefs/PlatformPrefs.h"
#include "platform/services/GameService.h"
#include "platform/time/Time.h"

namespace ruckmill {
namespace {

// Far above anything a screen or a round holds (a busy round stays under a few thousand objects), so only a
// leak that keeps growing reaches them.
constexpr int MAX_OBJECTS = 20000;
constexpr int MAX_ROUTINES = 3000;
// Each menu visit's object count, taken once the menu has settled, may exceed the first visit's by this much
// (banners, rewards and the character's outfit differ); a leak of a few objects per visit passes it in time.
constexpr int MENU_GROWTH_ALLOWED = 600;
constexpr int MENU_SETTLE_FRAMES = 180;
constexpr int WIDGET_SAMPLE_PIXELS = 12;
constexpr float OFF_SCREEN = 40.f;  // touches land up to this far outside the screen

// Our own stream, so the game's random numbers are the same as in a run without the driver.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    bool chance(float p) { return unit() < p; }
    // An index into the weights.
    template <size_t N>
    int pick(const int (&weights)[N]) {
        int total = 0;
        for (int w : weights) total += w;
        int roll = range(0, total - 1);
        for (size_t i = 0; i < N; ++i) {
            if (roll < weights[i]) return static_cast<int>(i);
            roll -= weights[i];
        }
        return 0;
    }

private:
    uint64_t state_;
};

enum class Step { Press, Move, Release, KeyDown, KeyUp, Leave, Minimise, Restore, Return };

struct Planned {
    int64_t poll;
    Step step;
    int finger = 0;
    eng::Vector2 at;
    eng::Key key = eng::Key::None;
};

class Monkey;
Monkey* g_monkey = nullptr;
bool roundPaused();

// The random player: plans a few steps ahead and plays them out frame by frame.
class MonkeyInput : public eng::InputSource {
public:
    explicit MonkeyInput(uint64_t seed) : dice_(seed), steady_(dice_.chance(0.5f)) {}

    void poll(eng::InputSystem& in) override {
        ++polls_;
        for (size_t i = 0; i < plan_.size();) {
            if (plan_[i].poll > polls_) {
                ++i;
                continue;
            }
            play(in, plan_[i]);
            plan_.erase(plan_.begin() + static_cast<long>(i));
        }
        if (polls_ >= busyUntil_) choose();
    }

private:
    void play(eng::InputSystem& in, const Planned& p) {
        eng::Engine& engine = eng::Engine::current();
        switch (p.step) {
            case Step::Press:
                in.pressContact(p.finger, p.at);
                break;
            case Step::Move:
                in.moveContact(p.finger, p.at);
                break;
            case Step::Release:
                in.releaseContact(p.finger, p.at);
                fingersDown_ &= ~(1u << p.finger);
                break;
            case Step::KeyDown:
                in.pressKey(p.key);
                break;
            case Step::KeyUp:
                in.releaseKey(p.key);
                break;
            // The window's order: focus goes before the window is minimised and comes back after it is restored.
            case Step::Leave:
                in.cancelAll();
                fingersDown_ = 0;
                engine.setFocus(false);
                break;
            case Step::Minimise:
                engine.setPaused(true);
                break;
            case Step::Restore:
                engine.setPaused(false);
                break;
            case Step::Return:
                engine.setFocus(true);
                break;
        }
    }

    void at(int64_t delay, Step step, int finger = 0, eng::Vector2 where = {}, eng::Key key = eng::Key::None) {
        plan_.push_back({polls_ + delay, step, finger, where, key});
    }

    eng::Vector2 anywhere() {
        float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
        return {-OFF_SCREEN + dice_.unit() * (w + 2 * OFF_SCREEN), -OFF_SCREEN + dice_.unit() * (h + 2 * OFF_SCREEN)};
    }

    int freeFinger() {
        for (int tries = 0; tries < 10; ++tries) {
            int f = dice_.range(0, 9);
            if (!(fingersDown_ & (1u << f))) return f;
        }
        return -1;
    }

    // A press, a few moves towards `to` and a release after `hold` frames.
    void touch(int finger, eng::Vector2 from, eng::Vector2 to, int hold) {
        fingersDown_ |= 1u << finger;
        at(0, Step::Press, finger, from);
        int moves = hold > 2 && from != to ? std::min(hold - 1, 6) : 0;
        for (int m = 1; m <= moves; ++m) {
            float t = static_cast<float>(m) / static_cast<float>(moves);
            at(hold * m / (moves + 1), Step::Move, finger, from + (to - from) * t);
        }
        at(hold, Step::Release, finger, to);
    }

    void holdKey(eng::Key key, int frames) {
        at(0, Step::KeyDown, 0, {}, key);
        at(frames, Step::KeyUp, 0, {}, key);
    }

    // Presses of Space a few frames apart for about `frames` frames; the frames they take.
    int swings(int frames) {
        int t = 0;
        while (t < frames) {
            int hold = dice_.range(2, 8);
            at(t, Step::KeyDown, 0, {}, eng::Key::Space);
            at(t + hold, Step::KeyUp, 0, {}, eng::Key::Space);
            t += hold + dice_.range(4, 20);
        }
        return t;
    }

    bool tapAlert() {
        eng::AlertDialog* alert = eng::Engine::current().findFacility<eng::AlertDialog>();
        if (!alert || !alert->isOpen()) return false;
        const eng::AlertLayout& l = alert->layout();
        // A yes to the quit question ends the run, so it is rare; other alerts hear yes, no and stray taps.
        const bool quitting = alert->title().find("Quit") != std::string::npos;
        const bool yes = dice_.chance(quitting ? 0.015f : 0.5f);
        switch (dice_.range(0, 3)) {
            case 0:
                holdKey(yes ? eng::Key::Enter : eng::Key::Escape, 2);
                break;
            case 1:
                if (!quitting) {
                    touch(0, anywhere(), anywhere(), dice_.range(1, 5));
                    break;
                }
                [[fallthrough]];
            default: {
                const eng::Rect& r = yes ? l.positiveButton : l.negativeButton;
                eng::Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                touch(0, c, c, dice_.range(1, 4));
            }
        }
        busyUntil_ = polls_ + dice_.range(3, 20);
        return true;
    }

    void tapWidget(int finger) {
        std::vector<WidgetSpot> spots = findWidgets(WIDGET_SAMPLE_PIXELS);
        if (spots.empty()) {
            touch(finger, anywhere(), anywhere(), dice_.range(1, 6));
            return;
        }
        // Half the taps go to the flat buttons (play, back, pause, the tabs), which lead on to other screens;
        // the rest to any widget, so a shop's many items do not keep the driver on one screen.
        // The play disc and the buttons that change the screen count three times, so the driver gets on from
        // the menu to the shop, the cards and the rounds instead of circling the menu's side buttons.
        std::vector<const WidgetSpot*> flat;
        for (const WidgetSpot& w : spots) {
            if (w.name.rfind("2d:", 0) != 0) continue;
            const bool onward = w.name == "2d:Q2DDiscButton" || w.name == "2d:Q2DStateButton";
            for (int n = onward ? 3 : 1; n > 0; --n) flat.push_back(&w);
        }
        // On the mode cards the cards themselves (3D) are what leads on.
        Hubward* hub = Hubward::instance();
        const float flatShare = hub && hub->state == HubwardState::LevelSelection ? 0.2f : 0.5f;
        const WidgetSpot& s = !flat.empty() && dice_.chance(flatShare)
                                  ? *flat[static_cast<size_t>(dice_.range(0, static_cast<int>(flat.size()) - 1))]
                                  : spots[static_cast<size_t>(dice_.range(0, static_cast<int>(spots.size()) - 1))];
        eng::Vector2 p{static_cast<float>(s.x), static_cast<float>(s.y)};
        int kind = dice_.range(0, 9);
        if (kind < 7)
            touch(finger, p, p, dice_.range(1, 6));  // a tap
        else if (kind < 9)
            touch(finger, p, p, dice_.range(10, 70));  // a hold, as the play disc wants
        else
            touch(finger, p, anywhere(), dice_.range(5, 40));  // a drag off it
    }

    void choose() {
        if (tapAlert()) return;
        Hubward* hub = Hubward::instance();
        const bool inRound = hub && hub->state == HubwardState::Game && !roundPaused();
        const bool quitAsked = hub && hub->state == HubwardState::QuitConfirmation;
        // widget, touch, multi-touch, steer, attack, Escape, Enter, Space tap, idle, leave
        // A round is played mostly: pausing or leaving it often would keep every round from its end.
        const int roundWeights[] = {8, 8, 3, 32, 24, 1, 2, 0, 12, 1};
        // Half the seeds play their rounds through to the end, so the results, the rewards and the offers
        // after a round are reached too.
        const int steadyRoundWeights[] = {1, 3, 1, 36, 28, 0, 1, 0, 10, 0};
        const int screenWeights[] = {50, 10, 3, 3, 2, 3, 4, 4, 12, 3};
        // Answering the quit question yes ends the run, so the driver mostly says no.
        const int quitWeights[] = {6, 2, 0, 0, 0, 30, 1, 1, 4, 1};
        int choice = inRound ? dice_.pick(steady_ ? steadyRoundWeights : roundWeights)
                             : dice_.pick(quitAsked ? quitWeights : screenWeights);
        int finger = freeFinger();
        if (finger < 0 && choice <= 2) choice = 8;
        int busy = dice_.range(2, 12);
        switch (choice) {
            case 0:
                tapWidget(dice_.chance(0.7f) ? (fingersDown_ & 1u ? finger : 0) : finger);
                break;
            case 1: {
                int hold = dice_.range(1, 90);
                touch(finger, anywhere(), dice_.chance(0.5f) ? anywhere() : anywhere(), hold);
                break;
            }
            case 2:
                for (int n = dice_.range(2, 5); n > 0; --n) {
                    int f = freeFinger();
                    if (f < 0) break;
                    touch(f, anywhere(), anywhere(), dice_.range(1, 40));
                }
                break;
            case 3: {
                static constexpr eng::Key steer[] = {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right,
                                                     eng::Key::W,  eng::Key::A,    eng::Key::S,    eng::Key::D};
                int frames = dice_.range(10, 150);
                holdKey(steer[dice_.range(0, 7)], frames);
                if (dice_.chance(0.4f)) holdKey(steer[dice_.range(0, 7)], dice_.range(5, frames));
                // Swinging while running wrecks what stands in the way, as a player does.
                if (dice_.chance(0.5f)) swings(frames);
                busy = dice_.range(5, frames);
                break;
            }
            case 4:
                // A swing comes with each press, so mostly a run of short presses, now and then a long hold.
                if (dice_.chance(0.8f))
                    busy = swings(dice_.range(10, 90));
                else
                    holdKey(eng::Key::Space, dice_.range(1, 60));
                break;
            case 5:
                holdKey(eng::Key::Escape, dice_.range(1, 4));
                busy = dice_.range(10, 40);
                break;
            case 6:
                holdKey(eng::Key::Enter, dice_.range(1, 4));
                break;
            case 7:
                holdKey(eng::Key::Space, dice_.range(1, 4));
                break;
            case 8:
                busy = dice_.range(20, 240);
                break;
            default: {
                int away = dice_.range(1, 90);
                at(0, Step::Leave);
                if (dice_.chance(0.7f)) {
                    at(1, Step::Minimise);
                    at(away, Step::Restore);
                }
                at(away + 1, Step::Return);
                busy = away + 3;
                break;
            }
        }
        busyUntil_ = polls_ + busy;
    }

    Dice dice_;
    bool steady_;
    std::vector<Planned> plan_;
    int64_t polls_ = 0;
    int64_t busyUntil_ = 0;
    uint32_t fingersDown_ = 0;
};

struct FileMark {
    bool exists = false;
    int64_t size = 0, mtime = 0, inode = 0;
    bool operator==(const FileMark&) const = default;
};

FileMark markOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, static_cast<int64_t>(st.st_ino)};
}

// A log line with its numbers and quoted parts blanked, so lines that differ only in those are one kind.
std::string kindOf(std::string_view text) {
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) {
                out += quote;
                quote = 0;
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            out += "...";
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (out.empty() || out.back() != '#') out += '#';
            continue;
        }
        out += c;
    }
    return out;
}

class Monkey : public eng::EngineSystem {
public:
    MonkeyReport* report = nullptr;
    std::vector<std::regex> expected;

    ~Monkey() override {
        // Lines written while the game shuts down count too.
        if (report && report->failure.empty()) checkLog();
        end();
        g_monkey = nullptr;
    }

    void begin() {
        eng::Log::setWatcher(&Monkey::watchLog, this);
        EventTrace::setObserver(&Monkey::watchEvent);
    }
    void end() {
        eng::Log::setWatcher(nullptr, nullptr);
        EventTrace::setObserver(nullptr);
    }

    bool paused() const { return paused_; }

    void lateFrame() override {
        if (!report || !report->failure.empty()) return;
        eng::Engine& engine = eng::Engine::current();
        report->frames = eng::Time::frameCount();
        noteScreens();
        checkCoins();
        checkCounts(engine);
        checkLog();
        checkFiles();
        if (!report->failure.empty()) engine.requestQuit();
    }

private:
    static void watchLog(eng::LogLevel level, std::string_view text, void* context) {
        if (level < eng::LogLevel::Warning) return;
        auto* self = static_cast<Monkey*>(context);
        std::lock_guard lock(self->logLock_);
        self->logged_.emplace_back(text);
    }
    static void watchEvent(const PEventObject& e) {
        if (g_monkey) g_monkey->events_.push_back(e.m_event);
    }

    void fail(const std::string& what) {
        if (!report->failure.empty()) return;
        report->failure = what;
        report->failureFrame = report->frames;
    }

    void noteScreens() {
        Hubward* hub = Hubward::instance();
        for (PEvent e : events_) {
            switch (e) {
                case PEvent::EnterTutorial:
                    report->screens.insert("tutorial");
                    break;
                case PEvent::EnterMenu:
                    report->screens.insert("menu");
                    menuEntered_ = eng::Time::frameCount();
                    break;
                case PEvent::EnterShop:
                    report->screens.insert("shop");
                    break;
                case PEvent::EnterLevelSelection:
                    report->screens.insert("mode-cards");
                    break;
                case PEvent::StartGame:
                    report->screens.insert(std::string("round-") + modeName(Hubward::gameMode()));
                    break;
                case PEvent::GameOver:
                    report->screens.insert("game-over");
                    break;
                case PEvent::Pause:
                    report->screens.insert("pause");
                    paused_ = true;
                    break;
                case PEvent::Resume:
                case PEvent::ExitGame:
                    paused_ = false;
                    break;
                case PEvent::EnterQuitConfirmation:
                    report->screens.insert("quit-question");
                    break;
                case PEvent::ShowCoinGuy:
                    report->screens.insert("coin-offer");
                    break;
                case PEvent::OpenCoinGuyAdvert:
                    report->screens.insert("rewarded-break");
                    break;
                case PEvent::CoinGuyAdvertSuccessful:
                    report->screens.insert("lottery");
                    break;
                case PEvent::ShowPromo:
                    report->screens.insert("promo-popup");
                    break;
                case PEvent::LeaderboardsButtonPress:
                case PEvent::LeaderboardsScreenButtonPress:
                    report->screens.insert("leaderboard");
                    break;
                case PEvent::AchievementsButtonPress:
                case PEvent::AchievementsScreenButtonPress:
                    report->screens.insert("achievements");
                    break;
                case PEvent::GSigninPressed:
                    report->screens.insert("sign-in");
                    break;
                default:
                    break;
            }
        }
        eng::AlertDialog* alert = eng::Engine::current().findFacility<eng::AlertDialog>();
        if (alert && alert->isOpen()) {
            // Prices vary; the alert is one screen whatever it asks.
            std::string title;
            for (char c : alert->title())
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    title += c;
                else if (title.empty() || title.back() != 'N')
                    title += 'N';
            report->screens.insert("alert: " + title);
        }
        (void)hub;
    }

    static const char* modeName(GameMode m) {
        switch (m) {
            case GameMode::Normal:
                return "normal";
            case GameMode::Pointless:
                return "pointless";
            case GameMode::PrinterJam:
                return "printer";
            case GameMode::Car:
                return "car";
        }
        return "unknown";
    }

    void checkCoins() {
        const PrefValue* v = PreferencesStore::shared().find(DataKeys::COINS);
        int64_t coins = v && v->kind == PrefKind::Int ? v->intValue : 0;
        // The saved game's read (and a reset) replace the balance as a whole.
        bool walletEvent = std::any_of(events_.begin(), events_.end(), [](PEvent e) {
            return e == PEvent::CoinsReceived || e == PEvent::SpentCoins || e == PEvent::BoughtItem ||
                   e == PEvent::GameOver || e == PEvent::ResetApplication || e == PEvent::SaveManagerDataReady;
        });
        events_.clear();
        // The saved game is read while the game boots, before its core exists.
        if (!Hubward::instance()) return;
        if (coins < 0) fail("Coins is negative: " + std::to_string(coins));
        if (haveCoins_ && coins != coins_ && !walletEvent)
            fail("Coins changed from " + std::to_string(coins_) + " to " + std::to_string(coins) +
                 " without a wallet event");
        haveCoins_ = true;
        coins_ = coins;
    }

    void checkCounts(eng::Engine& engine) {
        int objects = engine.world().objectCount();
        int routines = engine.routines().liveCount();
        report->peakObjects = std::max(report->peakObjects, objects);
        report->peakRoutines = std::max(report->peakRoutines, routines);
        if (objects > MAX_OBJECTS)
            fail("object count " + std::to_string(objects) + " passed " + std::to_string(MAX_OBJECTS));
        if (routines > MAX_ROUTINES)
            fail("routine count " + std::to_string(routines) + " passed " + std::to_string(MAX_ROUTINES));
        Hubward* hub = Hubward::instance();
        if (menuEntered_ >= 0 && hub && hub->state == HubwardState::Menu &&
            eng::Time::frameCount() - menuEntered_ == MENU_SETTLE_FRAMES) {
            if (firstMenuObjects_ < 0)
                firstMenuObjects_ = objects;
            else if (objects > firstMenuObjects_ + MENU_GROWTH_ALLOWED)
                fail("the settled menu holds " + std::to_string(objects) + " objects, the first visit " +
                     std::to_string(firstMenuObjects_));
        }
    }

    void checkLog() {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(logLock_);
            lines.swap(logged_);
        }
        for (const std::string& line : lines) {
            std::string kind = kindOf(line);
            if (std::find(seenKinds_.begin(), seenKinds_.end(), kind) != seenKinds_.end()) continue;
            seenKinds_.push_back(kind);
            bool listed = std::any_of(expected.begin(), expected.end(),
                                      [&](const std::regex& r) { return std::regex_search(line, r); });
            if (!listed) fail("a log line of a new kind: " + line);
        }
    }

    void checkFiles() {
        const PreferencesStore& store = PreferencesStore::shared();
        if (store.internalFolder().empty()) return;
        // Every save handed to the writer this frame is on disk before the files are looked at, so each
        // one is checked, and the same ones in every build whatever the writer thread's timing.
        if (eng::FileWriter::shared().busy()) eng::FileWriter::shared().waitIdle();
        std::string files = store.internalFolder();
        std::string data = files.substr(0, files.find_last_of('/'));
        check(0, files + "/" + PreferencesStore::FILE_NAME, [](const std::string& text, std::string& why) {
            PreferencesStore parsed;
            parsed.parse(text);
            if (parsed.skippedEntries() > 0) why = std::to_string(parsed.skippedEntries()) + " damaged entries";
        });
        check(1, eng::PlatformPrefs::pathIn(data), [](const std::string& text, std::string& why) {
            (void)text;
            why.clear();
        });
        check(2, files + "/" + eng::GameService::FILE_NAME, [](const std::string& text, std::string& why) {
            eng::GameService::Profile profile;
            std::string error;
            if (!eng::GameService::parse(text, profile, error)) why = error;
        });
    }

    template <typename Parse>
    void check(int slot, const std::string& path, Parse parse) {
        FileMark mark = markOf(path);
        // A file found at the start is the player's (a damaged one is bad input, which the game reports in
        // its log); only what the game writes is judged here.
        const bool first = !seen_[slot];
        seen_[slot] = true;
        if (first || mark == marks_[slot]) {
            marks_[slot] = mark;
            return;
        }
        marks_[slot] = mark;
        if (!mark.exists) return;
        ++report->savesChecked;
        std::string why;
        if (slot == 1) {
            // The platform store says itself, in one line, when its file does not parse.
            eng::PlatformPrefs prefs(path);
            if (prefs.damaged()) why = "it does not parse";
        } else {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            parse(text.str(), why);
        }
        if (!why.empty()) fail("the saved file " + path + " is damaged after a write: " + why);
    }

    bool paused_ = false;
    std::mutex logLock_;
    std::vector<std::string> logged_;
    std::vector<std::string> seenKinds_;
    std::vector<PEvent> events_;
    FileMark marks_[3];
    bool seen_[3] = {false, false, false};
    int64_t coins_ = 0;
    bool haveCoins_ = false;
    int64_t menuEntered_ = -1;
    int firstMenuObjects_ = -1;
};

bool roundPaused() { return g_monkey && g_monkey->paused(); }

}  // namespace

bool startMonkey(eng::Engine& engine, uint32_t seed, const std::string& expectedLogFile, MonkeyReport& report,
                 std::string& error) {
    std::ifstream in(expectedLogFile);
    if (!in) return error = "cannot read the expected log lines '" + expectedLogFile + "'", false;
    Monkey& monkey = engine.facility<Monkey>();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        try {
            monkey.expected.emplace_back(line);
        } catch (const std::regex_error&) {
            return error = expectedLogFile + " line " + std::to_string(number) + " is no regular expression", false;
        }
    }
    report.seed = seed;
    monkey.report = &report;
    g_monkey = &monkey;
    monkey.begin();
    eng::InputSystem::get().setSource(std::make_unique<MonkeyInput>(seed));
    return true;
}

void stopMonkey() {
    if (g_monkey) g_monkey->end();
    g_monkey = nullptr;
}

}  // namespace ruckmill
