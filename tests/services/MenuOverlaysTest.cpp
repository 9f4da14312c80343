// The menu's overlays on the virtual clock: the banner queue and its timeline, banners cut short by leaving
// the menu, a failing callback, the logo's size, the best-result label of each mode and the record stamp,
// the screenshot events once per visit and the capture tool's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/LeaderboardsModule.h"
#include "services/NotificationsModule.h"
#include "services/ScreenshotModule.h"
#include "services/VemoraScreenshot.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// All times below are read off the fixture's virtual clock, so a wait costs no real time, and an
// event can be placed no finer than this one step.
constexpr double FRAME = eng::test::TEST_STEP;
// A wait ends on the frame that reaches it or the one after, whichever the scheduler's order gives.
constexpr double SLACK = 1.5 * FRAME;

// Each test builds the core, posts events on the bus and runs frames. It then reads the overlays'
// state directly from the modules' fields, and reads what they posted from the probe.
class MenuOverlaysTest : public CoreFixture {
protected:
    // The core object goes first, and one frame runs so that its removal is done before the static
    // 2D, 3D and touch state is reset. The engine of the base fixture is still alive at this
    // point.
    ~MenuOverlaysTest() override {
        if (coreObject) eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    // The core with the three overlays; a screen other than the default gets an engine of its own first.
    void build(int width = 1280, int height = 720) {
        // The old engine is destroyed before the new one is made. Assigning the new one directly
        // would construct it while the old one was still alive.
        if (width != eng::Screen::width() || height != eng::Screen::height()) {
            engine_.reset();
            eng::EngineSettings s = eng::test::testSettings();
            s.screenWidth = width;
            s.screenHeight = height;
            engine_ = std::make_unique<eng::Engine>(s);
        }
        // Everything from here on belongs to the current engine, so it has to come after a
        // possible swap. Content registered earlier would be lost with the old engine.
        content::registerContent(engine().resources());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        coreObject = eng::GameObject::create("Hubward");
        // The module pointers are taken while the core is being put together. They do not own
        // anything and are good for as long as coreObject lives.
        hub = addTestCore(
            coreObject,
            [this](Hubward& h) {
                leaderboards = h.add<LeaderboardsModule>();
                notifications = h.add<NotificationsModule>();
                screenshots = h.add<ScreenshotModule>();
                probe = h.add<Probe>();
            },
            true);
        // One frame passes before the first event, so the tests post to a core that has already
        // run.
        runFrames(1);
    }

    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    // Without a callback the payload carries an empty std::function, so the notifier has to cope
    // with a banner that has nothing to run.
    void notify(std::string text, std::function<void()> callback = {}) {
        Hubward::dispatchEvent(std::make_shared<NotificationPEventObject>(PEvent::SendNotification, std::move(text),
                                                                          false, std::move(callback)));
    }
    // No banner reads as an empty string, which lets the tests compare text without checking the
    // pointer first.
    std::string banner() const {
        Q2DString* t = notifications->notificationString.get();
        return t ? t->getText() : std::string();
    }
    bool logoShown() const { return notifications->logoEntity.get() != nullptr; }
    // Counts since the probe's list was last cleared; tests that loop clear it at the start of a
    // pass.
    size_t count(PEvent id) const {
        size_t n = 0;
        for (const auto& e : probe->received) n += e->m_event == id;
        return n;
    }

    // What the top line showed, frame by frame, until `seconds` after `from`: each change with its time.
    struct Change {
        double at;
        std::string banner;  // empty: none
        bool logo;
    };
    // Samples after each frame, so the earliest time recorded is one frame after `from`. The first
    // sample is kept whatever it shows, and later ones when the banner or the logo differs from
    // the last entry. The final entry is therefore the closing state, with the time it began.
    std::vector<Change> watch(double from, double seconds) {
        std::vector<Change> out;
        // Rounded up, so the watch does not end short of the asked time when that is not a whole
        // number of frames.
        const int frames = static_cast<int>(std::ceil(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            Change c{now() - from, banner(), logoShown()};
            if (out.empty() || out.back().banner != c.banner || out.back().logo != c.logo) out.push_back(c);
        }
        return out;
    }
    // When the banner first read `text` (or went to none after it when `text` is empty and `after` is given).
    static double when(const std::vector<Change>& changes, const std::string& text, const std::string& after = {}) {
        // With `after` given, entries are skipped up to and including the first that shows it. For
        // "", "Daily", "" and after = "Daily", the last entry is returned; without `after` an
        // empty text would match the very first one.
        bool seenAfter = after.empty();
        for (const Change& c : changes) {
            if (!seenAfter) {
                seenAfter = c.banner == after;
                continue;
            }
            if (c.banner == text) return c.at;
        }
        // A time that cannot occur: it fails the comparisons with the expected times as well as
        // the plain checks for greater than zero.
        return -1.0;
    }

    // Set by build(). After coreObject is destroyed the module pointers are stale until the next
    // build().
    eng::GameObject* coreObject = nullptr;
    Hubward* hub = nullptr;
    LeaderboardsModule* leaderboards = nullptr;
    NotificationsModule* notifications = nullptr;
    ScreenshotModule* screenshots = nullptr;
    Probe* probe = nullptr;
};

TEST_F(MenuOverlaysTest, BannersFollowOneAnotherOnTheirTimeline) {
    build();
    // One as a plain message, as the older senders post it, and one with a callback; both wait for the menu.
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::SendNotification, "Daily Reward\n$250"));
    // These are declared ahead of the callback because it refers to them. `entered` gets its real
    // value just before the menu opens, and the callback reads it when it runs, not when it is
    // queued.
    int calls = 0;
    double calledAt = -1.0;
    double entered = 0.0;
    notify("Unlocked", [&] {
        ++calls;
        calledAt = now() - entered;
    });
    runSeconds(1.0);
    EXPECT_EQ(banner(), "") << "no banner outside the menu";
    EXPECT_EQ(notifications->notificationList.size(), 2u);

    entered = now();
    send(PEvent::EnterMenu);
    // Long enough for the logo's return at 8.25 s, the last change expected.
    std::vector<Change> changes = watch(entered, 9.0);

    // The measured values are worked out as this table is filled, so it has to stand after the
    // watch. Each banner stays 3.5 s (0.75 to 4.25, 4.5 to 8.0), with a quarter of a second
    // between the two.
    struct Expect {
        const char* what;
        double at;
        double measured;
    } expects[] = {
        {"the logo comes up first", 0.25,
         [&] {
             for (const Change& c : changes)
                 if (c.logo) return c.at;
             return -1.0;
         }()},
        {"the first banner shows", 0.75, when(changes, "Daily Reward\n$250")},
        {"the first banner goes down", 4.25, when(changes, "", "Daily Reward\n$250")},
        {"the next banner shows", 4.5, when(changes, "Unlocked")},
        {"its callback runs half a second in", 5.0, calledAt},
        {"the last banner goes down", 8.0, when(changes, "", "Unlocked")},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.what);
        EXPECT_NEAR(e.measured, e.at, SLACK);
    }
    EXPECT_EQ(calls, 1);
    // Between the two banners the logo stays away; after the last it returns.
    for (const Change& c : changes)
        if (c.at > 4.0 && c.at < 8.0) {
            EXPECT_FALSE(c.logo) << "logo at " << c.at;
        }
    // back() on an empty list is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.back().logo);
    EXPECT_NEAR(changes.back().at, 8.25, SLACK);
    EXPECT_TRUE(notifications->notificationList.empty());
    // The slot is free again while still in the menu, so a banner posted now would not be held up
    // by the last one.
    EXPECT_TRUE(notifications->notificationSlotFree);
}

TEST_F(MenuOverlaysTest, LeavingTheMenuMidBannerKeepsWhatWasNotDelivered) {
    // On an undisturbed visit the first banner shows at 0.75 s and its callback runs half a second
    // later, at 1.25 s. Leaving at 0.6 or 1.0 s falls before that and keeps the banner; leaving at
    // 2.0 s falls after it and drops the banner from the queue.
    struct Case {
        const char* name;
        double leaveAt;       // seconds after the menu entry
        bool callbackBefore;  // ran during the first visit
        std::vector<std::string> nextVisit;
    } cases[] = {
        {"left while it is coming up", 0.6, false, {"First", "Second"}},
        {"left at 1.0 s, before its callback", 1.0, false, {"First", "Second"}},
        {"left after its callback: delivered", 2.0, true, {"Second"}},
    };
    // One core serves all the cases, so each has to end outside the menu with an empty queue, or
    // its leftovers would show up in the next.
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        // The callback refers to this pass's counter, so it must have run before the pass ends.
        // The count of one after the second visit confirms that.
        notify("First", [&] { ++calls; });
        notify("Second");
        double entered = now();
        send(PEvent::EnterMenu);
        runSeconds(c.leaveAt);
        // No frame is run between this and the checks below: the banner has to go within the event
        // itself.
        send(PEvent::ExitMenu);
        EXPECT_EQ(banner(), "") << "leaving takes the banner down";
        // The slot stays taken outside the menu, which keeps the waiting banners from starting
        // there.
        EXPECT_FALSE(notifications->notificationSlotFree);
        EXPECT_EQ(calls, c.callbackBefore ? 1 : 0);
        // Longer than a whole first banner, which would be down by 4.25 s, so a timeline that kept
        // running would be noticed.
        runSeconds(5.0);
        EXPECT_EQ(calls, c.callbackBefore ? 1 : 0) << "nothing runs outside the menu";
        ASSERT_EQ(notifications->notificationList.size(), c.nextVisit.size());
        EXPECT_EQ(notifications->notificationList.front()->m_message, c.nextVisit.front());

        entered = now();
        send(PEvent::EnterMenu);
        // Covers the end of the last banner: 4.5 s for one, which goes down at 4.25 s, and 8.5 s
        // for two, the second going down at 8.0 s.
        std::vector<Change> changes = watch(entered, 4.0 * static_cast<double>(c.nextVisit.size()) + 0.5);
        EXPECT_NEAR(when(changes, c.nextVisit.front()), 0.75, SLACK);
        // A text that never showed gives -1, so being above zero is enough to prove that it
        // appeared.
        for (size_t i = 1; i < c.nextVisit.size(); ++i) EXPECT_GT(when(changes, c.nextVisit[i]), 0.0);
        EXPECT_EQ(calls, 1) << "the callback runs exactly once over both visits";
        send(PEvent::ExitMenu);
        EXPECT_TRUE(notifications->notificationList.empty());
    }
}

TEST_F(MenuOverlaysTest, AFailingCallbackIsCaughtAndTheNextBannerStillFollows) {
    build();
    int afterCalls = 0;
    notify("Broken", [] { throw std::runtime_error("no such screen"); });
    notify("After", [&] { ++afterCalls; });
    // Capturing starts after the build, so the single error counted below comes from the banners
    // and not from the setup.
    eng::LogCapture log;
    double entered = now();
    send(PEvent::EnterMenu);
    std::vector<Change> changes = watch(entered, 8.5);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no such screen"));
    // The same moment as after a banner without trouble: the exception neither shortens nor
    // stretches the timeline.
    EXPECT_NEAR(when(changes, "After"), 4.5, SLACK);
    EXPECT_EQ(afterCalls, 1);
    EXPECT_TRUE(notifications->notificationSlotFree);
    send(PEvent::ExitMenu);
    EXPECT_TRUE(notifications->notificationList.empty()) << "a failed callback counts as run, never as lost";
}

TEST_F(MenuOverlaysTest, ResetEmptiesTheQueueAndTheBannerLogsItsText) {
    build();
    notify("Gone");
    send(PEvent::ResetApplication);
    EXPECT_TRUE(notifications->notificationList.empty());
    notify("Two\nlines");
    // Capturing has to begin before the menu opens, because the line is logged when the banner
    // comes up. "Gone" would have been first in the queue had the reset left it there.
    eng::LogCapture log;
    send(PEvent::EnterMenu);
    runSeconds(1.0);
    EXPECT_EQ(banner(), "Two\nlines");
    // The line break becomes a space in the log, so one banner stays one log line.
    EXPECT_TRUE(log.contains("banner: Two lines"));
    EXPECT_FALSE(log.contains("Gone"));
}

// The width is divided by the height without a remainder. 1439 by 720 gives 1 and keeps 0.6, 1440
// by 720 gives 2 and gets 0.45, and 2400 by 1000 also counts as 2. The upright screen gives 0.
TEST_F(MenuOverlaysTest, TheLogoIsSmallerOnlyFromTwiceAsWideInWholeNumbers) {
    struct Case {
        int width, height;
        float scale;
    } cases[] = {{1280, 720, 0.6f}, {1439, 720, 0.6f}, {1440, 720, 0.45f}, {2400, 1000, 0.45f}, {720, 1280, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // From the second case on, the old core has to be gone before build() may replace the
        // engine beneath it. The order is the same as in the fixture's destructor.
        if (coreObject) {
            eng::GameObject::destroy(coreObject);
            // Cleared so that the destructor does not destroy the same object again if the next
            // build fails early.
            coreObject = nullptr;
            runFrames(1);
            Q2D::reset();
            Q3D::reset();
            TouchManager3D::reset();
        }
        build(c.width, c.height);
        send(PEvent::EnterMenu);
        // The logo comes up at 0.25 s, so it is there by now.
        runSeconds(0.4);
        Q2DSprite* logo = notifications->logoEntity.get();
        ASSERT_TRUE(logo);
        EXPECT_FLOAT_EQ(logo->fullScale.x, c.scale);
        EXPECT_FLOAT_EQ(logo->fullScale.y, c.scale);
        EXPECT_EQ(logo->spriteFrame, Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MenuLogo));
        eng::Camera* cam = eng::Camera::main();
        ASSERT_TRUE(cam);
        // Measured from the camera's own size rather than as a fixed height, so the check holds
        // for each of the screens.
        EXPECT_FLOAT_EQ(logo->position.y, cam->orthographicSize - 110.f);
    }
}

// All four saved values are set in each case, so a label that read the wrong key would show
// another number. The round count alone decides whether the label appears: a car time of zero
// still shows its dashes. 75.3 s reads as one minute, fifteen seconds and three tenths.
TEST_F(MenuOverlaysTest, TheLabelShowsTheSavedRecordOfTheChosenMode) {
    struct Case {
        const char* name;
        GameMode mode;
        int32_t rounds;
        int64_t highScore;
        int32_t jam;
        float car;
        const char* text;
        bool shown;
    } cases[] = {
        {"Normal, fresh install: nothing before a round", GameMode::Normal, 0, 0, 0, 0.f, "0", false},
        {"Normal shows HighScore, beyond 32 bits", GameMode::Normal, 3, 5000000000LL, 7, 12.f, "5000000000", true},
        {"Pointless shows HighScore too", GameMode::Pointless, 3, 81234, 7, 12.f, "81234", true},
        {"PrinterJam shows hi_jam", GameMode::PrinterJam, 3, 81234, 42, 12.f, "42", true},
        {"Car shows hi_car as the stopwatch does", GameMode::Car, 3, 81234, 42, 75.3f, "1:15:3", true},
        {"Car with no time saved", GameMode::Car, 3, 81234, 42, 0.f, "-:--:-", true},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hubward::setMode(c.mode);
        SaveManager::saveValue(DataKeys::ROUND_COUNT, c.rounds);
        SaveManager::saveValue(DataKeys::HIGH_SCORE, c.highScore);
        SaveManager::saveValue(DataKeys::HI_JAM, c.jam);
        SaveManager::saveValue(DataKeys::HI_CAR, c.car);
        // This reads the saved values as they are now, whereas the label keeps the text taken at
        // EnterGame. They agree here because nothing is saved in between.
        EXPECT_EQ(LeaderboardsModule::buildHiScoreString(), c.text);
        send(PEvent::EnterGame);  // the text is taken when a round starts
        send(PEvent::EnterMenu);
        runSeconds(0.4);
        EXPECT_FALSE(leaderboards->highscoreText.get()) << "the label waits half a second";
        // Now 0.6 s into the visit, just past the label's half second.
        runSeconds(0.2);
        Q2DString* label = leaderboards->highscoreText.get();
        if (!c.shown) {
            EXPECT_FALSE(label);
        } else {
            ASSERT_TRUE(label);
            EXPECT_EQ(label->getText(), c.text);
            EXPECT_EQ(label->fontColor, FontColor::Silver);
            EXPECT_FLOAT_EQ(label->getPosition().x, -320.f);
        }
        send(PEvent::ExitMenu);
        EXPECT_FALSE(leaderboards->highscoreText.get());
    }
}

// The label first shows the record from before the round. NewHighScore followed by Fanfare swaps
// in the new one, and the stamp lands later. The saved record grows by one per pass: with seed 1
// the round starts at 900 and saves 901, and with seed 2 it starts at 901.
TEST_F(MenuOverlaysTest, ANewRecordSlamsInWithAStampAtItsAngle) {
    build();
    Hubward::setMode(GameMode::Normal);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    SaveManager::saveValue(DataKeys::HIGH_SCORE, int64_t{900});
    std::vector<float> angles;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed per pass makes the forty angles the same on every run, so the spread
        // checked at the end cannot fail by chance.
        eng::Random::initState(seed);
        probe->received.clear();
        send(PEvent::EnterGame);
        SaveManager::saveValue(DataKeys::HIGH_SCORE, int64_t{900} + seed);  // the round beat it
        send(PEvent::EnterMenu);
        runSeconds(0.6);
        ASSERT_TRUE(leaderboards->highscoreText.get());
        EXPECT_EQ(leaderboards->highscoreText->getText(), std::to_string(900 + seed - 1)) << "the old record first";
        // The order matters: the fanfare starts the slam, and it does so when a new record has
        // been announced before it.
        send(PEvent::NewHighScore);
        send(PEvent::Fanfare);
        // The new number is up but the stamp is not. It has to arrive between 0.3 and 0.85 s after
        // the fanfare.
        runSeconds(0.3);
        ASSERT_TRUE(leaderboards->highscoreText.get());
        EXPECT_EQ(leaderboards->highscoreText->getText(), std::to_string(900 + seed));
        EXPECT_FALSE(leaderboards->highscoreStamp.get());
        runSeconds(0.55);
        Q2DSprite* stamp = leaderboards->highscoreStamp.get();
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->spriteFrame, Q2DSpriteFrames::getFrame(Q2DSpriteFrames::StickerHighscore));
        angles.push_back(stamp->rotation.z);
        EXPECT_GE(stamp->rotation.z, -50.f);
        EXPECT_LE(stamp->rotation.z, -20.f);
        // A little more time before counting, so that the stamp's sound is in even if it comes
        // after the stamp itself.
        runSeconds(0.2);
        EXPECT_EQ(count(PEvent::EffectAudio), 2u) << "one slam sound for the label, one for the stamp";
        send(PEvent::ExitMenu);
        EXPECT_FALSE(leaderboards->highscoreStamp.get());
    }
    // Drawn afresh each time, spread over the range rather than one fixed tilt.
    auto [lo, hi] = std::minmax_element(angles.begin(), angles.end());
    // The allowed range is 30 degrees wide, so the smallest and the largest angle have to fall in
    // its two outer thirds.
    EXPECT_LT(*lo, -40.f);
    EXPECT_GT(*hi, -30.f);

    // A fanfare without a new record leaves the label alone.
    send(PEvent::EnterMenu);
    runSeconds(0.6);
    // Drops whatever the visit has posted so far, so the sounds counted below could come from the
    // fanfare alone.
    probe->received.clear();
    send(PEvent::Fanfare);
    // Longer than the 0.85 s by which a stamp would have appeared.
    runSeconds(1.0);
    EXPECT_FALSE(leaderboards->highscoreStamp.get());
    EXPECT_EQ(count(PEvent::EffectAudio), 0u);
}

// All the visits use one core, so a visit following one that took a screenshot also shows that the
// limit is lifted again. The visit without a trigger shows that entering the menu posts nothing by
// itself.
TEST_F(MenuOverlaysTest, OneScreenshotEventPairPerMenuVisit) {
    build();
    struct Visit {
        int triggers;
    } visits[] = {{1}, {3}, {0}, {2}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.triggers);
        probe->received.clear();
        probe->timeline.clear();
        send(PEvent::EnterMenu);
        runSeconds(0.1);
        // Taken before the first trigger, as the pair has to follow that one and not a repeat.
        const double triggered = now();
        // With three triggers the repeats come 0.1 and 0.2 s after the first, while its saved
        // event, due at 0.3 s, is still to come.
        for (int i = 0; i < v.triggers; ++i) {
            send(PEvent::ScreenShotTrigger);
            runSeconds(0.1);
        }
        // A pair wrongly started by the last trigger would have been saved after 0.3 s, so it
        // would be counted here.
        runSeconds(0.5);
        const size_t pairs = v.triggers > 0 ? 1u : 0u;
        EXPECT_EQ(count(PEvent::PreScreenShotEffects), pairs);
        EXPECT_EQ(count(PEvent::ScreenShotSaved), pairs);
        if (pairs) {
            double pre = -1, saved = -1;
            for (const auto& [id, at] : probe->timeline) {
                if (id == static_cast<int>(PEvent::PreScreenShotEffects)) pre = at;
                if (id == static_cast<int>(PEvent::ScreenShotSaved)) saved = at;
            }
            // The tolerance is far below one frame: the first event is posted in the same frame as
            // the trigger.
            EXPECT_NEAR(pre, triggered, 1e-9);
            EXPECT_NEAR(saved - pre, 0.3, SLACK);
        }
        send(PEvent::ExitMenu);
    }
}

// The name holds the width over the height, to at most four decimals, without trailing zeros or a
// leading zero, and then the size times three. So 720 by 1280 gives .5625 and 2160x3840. It
// depends on the two numbers alone, so no engine is built.
TEST(VemoraScreenshotTest, CaptureNamesAndTimeScales) {
    struct Case {
        int width, height;
        const char* name;
    } cases[] = {
        {1280, 720, "Source-1.7778-3840x2160.png"}, {1024, 768, "Source-1.3333-3072x2304.png"},
        {800, 800, "Source-1-2400x2400.png"},       {2560, 1600, "Source-1.6-7680x4800.png"},
        {720, 1280, "Source-.5625-2160x3840.png"},  {2000, 1000, "Source-2-6000x3000.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(VemoraScreenshot::captureName(c.width, c.height), c.name);
}

TEST_F(MenuOverlaysTest, TheCaptureToolSetsTheTimeScale) {
    build();
    VemoraScreenshot* tool = VemoraScreenshot::initialize();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->gameObject().name(), "VemoraScreenshot");
    // No frame runs between setting and reading, so each call has to change the scale at once. The
    // last one puts it back to normal.
    tool->stopTime();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    tool->slowTime();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    tool->normalTime();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    // The name comes from the current screen, 1280 by 720 by default in build().
    EXPECT_EQ(tool->shot1(), "Source-1.7778-3840x2160.png");
}

}  // namespace
}  // namespace ruckmill::test
