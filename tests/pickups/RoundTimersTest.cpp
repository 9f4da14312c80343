// The round clock and the car stopwatch: countdown texts, the 60 seconds, bonus time, the last ticks, the end
// of the round, the freeze's sleep, and the texts of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.h"
#include "menus/TutorialModule.h"
#include "pickups/CarTimerModule.h"
#include "pickups/TimerModule.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Runs whole rounds on a core with the clock, the car stopwatch, the tutorial and a probe, and
// checks what the player would see and which events come when. A test enters a round by event, the
// tutorial module starts the countdown, and play begins 3.5 s later. The helpers read the result
// from the probe's records or from the live text sprites. Some tests write the timers directly to
// jump to the interesting seconds, and the pure text functions are tested at the end without a
// core.
struct TimerCore {
    Hubward* hub = nullptr;
    CarTimerModule* car = nullptr;
    TimerModule* clock = nullptr;
    TutorialModule* tutorial = nullptr;
    Probe* probe = nullptr;

    void addTo(Hubward& core) {
        car = core.add<CarTimerModule>();
        clock = core.add<TimerModule>();
        tutorial = core.add<TutorialModule>();
        probe = core.add<Probe>();
    }
};

// Keeps one core for the length of a test. Tests that loop over modes therefore have to leave each
// round and let its texts go before they enter the next.
class RoundTimersTest : public CoreFixture {
protected:
    RoundTimersTest() {
        content::registerContent(engine().resources());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<eng::Camera>();
        camera->orthographic = true;
        // Half the visible height in UI units, so the top edge is at 360; the check of the clock's
        // place relies on it.
        camera->orthographicSize = 360.f;
        camera->farClipPlane = 10000.f;
        timers_.hub = makeTestCore([this](Hubward& hub) { timers_.addTo(hub); }, true);
        core = &timers_;
        // Starts out in the game state, so that the change to the menu state after a round can be
        // seen.
        core->hub->state = HubwardState::Game;
        runFrames(1);
    }
    ~RoundTimersTest() override {
        // Widgets give their slots back before the engines go.
        eng::GameObject::destroy(&core->hub->gameObject());
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    void sendFloat(PEvent id, float v) { Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(id, v)); }
    // Enter the round with the counter past the tutorial, so the tutorial module starts the countdown.
    void enterRound(GameMode mode) {
        Hubward::setMode(mode);
        // Saved before the event, because the count decides the way: 0 would lead into the
        // tutorial instead of the countdown.
        SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
        send(PEvent::EnterGame);
    }
    // Game time of the first delivery of this id to the probe from `after` on; -1 when none.
    double timeOf(PEvent id, double after = 0.0) const {
        for (const auto& [ev, t] : core->probe->timeline)
            if (ev == static_cast<int>(id) && t >= after) return t;
        return -1.0;
    }
    int count(PEvent id) const {
        int n = 0;
        // Adds each comparison as 0 or 1.
        for (const auto& e : core->probe->received) n += e->m_event == id;
        return n;
    }
    std::vector<int> ticks() const {
        std::vector<int> out;
        for (const auto& e : core->probe->received)
            if (e->m_event == PEvent::TimerTick) out.push_back(payloadAs<IntPEventObject>(e)->m_int);
        return out;
    }

    static SpriteEngine& glyphs() { return *Q2D::fontEngine()->m_spriteEngine; }
    static const Sprite& anchorOf(const Q2DString* t) { return glyphs().sprite(t->stringID); }
    // What the player sees of a text's alpha: its first glyph's.
    static float glyphAlpha(const Q2DString* t) {
        const Sprite& anchor = anchorOf(t);
        // The -1 for a text without glyphs cannot be mistaken for a real alpha.
        return anchor.childAmount > 0 ? glyphs().sprite(anchor.children[0]).color.a : -1.f;
    }
    // The text of a clock on screen, empty when it shows none.
    static std::string shown(const RoundClockModule* m) {
        const Q2DString* t = m->uiText.get();
        // A negative id means that the text has no sprites, so it counts as showing nothing even
        // if the component is still there.
        return t && t->stringID >= 0 ? t->getText() : std::string();
    }
    // The gold texts in the middle of the screen, oldest first.
    std::vector<Q2DString*> announcements() const {
        std::vector<Q2DString*> all, out;
        // The announcements are components on the core's own object, just as the clock is. Colour
        // and vertical alignment tell them apart, since the clock is silver and at the top. Texts
        // already marked for destruction are left out.
        core->hub->gameObject().getComponents<Q2DString>(all);
        for (Q2DString* t : all)
            if (!t->isMarkedForDestroy() && t->stringID >= 0 && t->fontColor == FontColor::Gold &&
                t->yAlignment == FAlign::CENTER)
                out.push_back(t);
        return out;
    }
    std::string lastAnnouncement() const {
        auto a = announcements();
        return a.empty() ? std::string() : a.back()->getText();
    }
    // The largest size a clock's text reaches while running `seconds`.
    float clockPeak(const RoundClockModule* m, double seconds) {
        // Looks at the scale after every frame, because a bounce is over too quickly to be caught
        // by one look at the end. The call moves time on, so callers have to count its seconds in
        // their own timing.
        float peak = 0.f;
        // Rounded up to whole frames: 0.25 s at 1/64 s per frame is 16 frames.
        for (int f = 0; f < static_cast<int>(std::ceil(seconds / eng::test::TEST_STEP)); ++f) {
            runFrames(1);
            if (const Q2DString* t = m->uiText.get(); t && t->stringID >= 0) peak = std::max(peak, anchorOf(t).scale);
        }
        return peak;
    }

    eng::Camera* camera = nullptr;
    TimerCore timers_;
    TimerCore* core = nullptr;
};

TEST_F(RoundTimersTest, CountdownAnnouncementsByMode) {
    struct Case {
        GameMode mode;
        const char* first;
        const char* middle;
        bool clockShown;
    } cases[] = {{GameMode::Normal, "RUCKMILL", "MAKE HIGHSCORE", true},
                 {GameMode::PrinterJam, "DESTROY PRINTERS", "MAKE HIGHSCORE", false},
                 {GameMode::Pointless, "RUCKMILL", " JUST RELAX", false},
                 {GameMode::Car, "SMASH THE CAR", "MAKE RECORD TIME", false}};
    for (const Case& c : cases) {
        core->probe->received.clear();
        core->probe->timeline.clear();
        enterRound(c.mode);
        double start = now();
        // The looks fall between the changes: the first text at 0.5 s, the middle one at 1.5 s,
        // the clock at 2 s, "GET READY" at 2.5 s and the start at 3.5 s.
        runSeconds(0.5);
        EXPECT_EQ(lastAnnouncement(), c.first);
        runSeconds(1.0);
        // An exact comparison, so the space in front of " JUST RELAX" belongs to the text.
        EXPECT_EQ(lastAnnouncement(), c.middle);
        runSeconds(0.5);
        // Only the normal mode has the round clock; the others must still show none at this point.
        EXPECT_EQ(!shown(core->clock).empty(), c.clockShown);
        if (c.clockShown) {
            EXPECT_EQ(shown(core->clock), "1:00");
        }
        runSeconds(0.5);
        EXPECT_EQ(lastAnnouncement(), "GET READY");
        EXPECT_EQ(count(PEvent::StartGame), 0);
        runSeconds(1.0);
        ASSERT_EQ(count(PEvent::StartGame), 1);
        // The start may fall up to one frame away from 3.5 s.
        EXPECT_NEAR(timeOf(PEvent::StartGame) - start, 3.5, 1.0 / 64);
        send(PEvent::ExitGame);
        send(PEvent::Pause);
        // Gives the clock time to fade out and be removed before the next mode begins.
        runSeconds(0.5);
    }
}

TEST_F(RoundTimersTest, SixtySecondsThenTicksGameOverAndTheMenu) {
    enterRound(GameMode::Normal);
    // The countdown takes 3.5 s, so about 0.1 s of play has gone by here.
    runSeconds(3.6);
    double started = timeOf(PEvent::StartGame);
    ASSERT_GT(started, 0);
    // The seconds left are rounded up: 1:00 until a whole second has gone.
    runSeconds(0.5);
    EXPECT_EQ(shown(core->clock), "1:00");
    EXPECT_FLOAT_EQ(clockPeak(core->clock, 0.5), 1.f) << "0:59 comes without a bounce";
    EXPECT_EQ(shown(core->clock), "0:59");
    // About 54.7 s played and 5.3 s left: the clock shows 0:06, the last second without a tick.
    runSeconds(53.6);
    EXPECT_TRUE(ticks().empty());
    runSeconds(6.0);
    EXPECT_EQ(ticks(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    ASSERT_EQ(count(PEvent::GameOver), 1);
    // Two frames of tolerance, one for the start and one for the end.
    EXPECT_NEAR(timeOf(PEvent::GameOver) - started, 60.0, 2.0 / 64);
    EXPECT_EQ(shown(core->clock), "0:00");
    // GameOver comes before the last tick, in the same frame.
    auto& tl = core->probe->timeline;
    // Reads the last two records, so nothing else may reach the probe between the end of the round
    // and this check.
    EXPECT_EQ(tl[tl.size() - 2].first, static_cast<int>(PEvent::GameOver));
    EXPECT_EQ(tl.back().first, static_cast<int>(PEvent::TimerTick));
    EXPECT_EQ(lastAnnouncement(), "TIME IS UP");
    sendFloat(PEvent::AddTime, 5.f);  // too late
    EXPECT_EQ(shown(core->clock), "0:00");
    // Goes past the fanfare, due 0.75 s after the end, and on to the change to the menu.
    runSeconds(1.3);
    EXPECT_EQ(count(PEvent::PrepareFanfare), 1);
    EXPECT_NEAR(timeOf(PEvent::PrepareFanfare) - timeOf(PEvent::GameOver), 0.75, 1.0 / 64);
    EXPECT_EQ(core->hub->state, HubwardState::Menu);
}

TEST_F(RoundTimersTest, ALongLastFrameEndsAtZero) {
    enterRound(GameMode::Normal);
    runSeconds(3.6);
    core->clock->timer = 0.5f;
    // The whole seconds are set along with the timer, as 0.5 s left rounds up to 1. Otherwise the
    // next frame would see a change of second that never happened.
    core->clock->timerSeconds = 1;
    // The first frame overshoots, 0.5 - 0.6 = -0.1, and has to end the round at zero. The second,
    // much longer one checks that a finished round neither ends nor ticks again.
    for (double frame : {0.6, 3.0}) {
        engine().virtualClock()->setStep(frame);
        runFrames(1);
        // Back to the normal step, which the rest of the fixture counts on.
        engine().virtualClock()->setStep(1.0 / 64);
    }
    EXPECT_EQ(count(PEvent::GameOver), 1);
    EXPECT_EQ(ticks(), (std::vector<int>{0}));
    EXPECT_EQ(shown(core->clock), "0:00");
}

TEST_F(RoundTimersTest, BonusTimeRedrawsWithoutBounceAndTheTicksWait) {
    enterRound(GameMode::Normal);
    runSeconds(3.6);
    // About 56.3 s played and 3.7 s left, so the ticks for 5 and 4 have already been sent.
    runSeconds(56.2);
    EXPECT_EQ(shown(core->clock), "0:04");
    sendFloat(PEvent::AddTime, 5.f);
    // 3.7 + 5 = 8.7 s, rounded up to 9. The text changes during the event, without waiting for a
    // frame.
    EXPECT_EQ(shown(core->clock), "0:09");
    size_t before = ticks().size();
    EXPECT_FLOAT_EQ(clockPeak(core->clock, 0.2), 1.f) << "bonus time redraws without a bounce";
    // The peak check above has already used 0.2 s of these 3.5 s. The clock then stands at about
    // 5.2 s, still on 0:06.
    runSeconds(3.5 - 0.2);
    EXPECT_EQ(ticks().size(), before);  // 0:08 to 0:06 are silent
    runSeconds(1.0);
    // About 4.2 s left. The tick for 5 is sent a second time, because bonus time lifted the clock
    // back above it.
    EXPECT_EQ(ticks().back(), 5);
}

TEST_F(RoundTimersTest, FreezeSleepRestartsPausesAndFollowsTheTimeScale) {
    enterRound(GameMode::Normal);
    runSeconds(3.6);
    float before = core->clock->timer;
    sendFloat(PEvent::TimerSleepStarted, 3.f);
    runSeconds(1.0);
    // Sent 1 s into the first sleep, so the new end is at 1 + 3 = 4 s; adding the lengths would
    // put it at 6 s.
    sendFloat(PEvent::TimerSleepStarted, 3.f);  // replaces, does not add
    runSeconds(2.0);
    send(PEvent::Pause);
    runSeconds(5.0);  // paused: neither the clock nor the sleep counts
    send(PEvent::Resume);
    // Three seconds of sleep and five of pause have passed, and the clock must not have lost any
    // of them.
    EXPECT_FLOAT_EQ(core->clock->timer, before);
    EXPECT_EQ(count(PEvent::TimerSleepEnded), 0);
    // One second of the sleep was left at the pause, so this takes it just past its end.
    runSeconds(1.05);
    EXPECT_EQ(count(PEvent::TimerSleepEnded), 1);
    EXPECT_FALSE(core->clock->sleep);

    // Slow motion slows the sleep but not the clock.
    eng::Time::setTimeScale(0.5f);
    float atSlow = core->clock->timer;
    runSeconds(2.0);
    // At half speed the clock still loses the full 2 s, so the round's length does not depend on
    // slow motion.
    EXPECT_NEAR(atSlow - core->clock->timer, 2.0f, 0.05f);
    sendFloat(PEvent::TimerSleepStarted, 1.f);
    // The 1 s sleep counts game time. After 1.5 s at half speed it has used 0.75 s and still runs;
    // after 2.1 s it has used 1.05 s and is over.
    runSeconds(1.5);
    EXPECT_TRUE(core->clock->sleep);
    runSeconds(0.6);
    EXPECT_FALSE(core->clock->sleep);
    eng::Time::setTimeScale(1.f);
}

TEST_F(RoundTimersTest, TheRelaxedModeHasNoClock) {
    enterRound(GameMode::Pointless);
    // More than the 3.5 s countdown and a full 60 s round together, so a hidden clock would have
    // ended the game.
    runSeconds(70);
    EXPECT_EQ(count(PEvent::StartGame), 1);
    EXPECT_EQ(count(PEvent::GameOver), 0);
    EXPECT_EQ(shown(core->clock), "");
}

TEST_F(RoundTimersTest, CarStopwatchCountsGameTimeAndSavesIt) {
    enterRound(GameMode::Car);
    runSeconds(3.6);
    EXPECT_EQ(count(PEvent::StartGame), 1);
    EXPECT_EQ(shown(core->clock), "");  // the round clock stays out of the car mode
    runSeconds(10.0);
    eng::Time::setTimeScale(0.5f);
    runSeconds(4.0);
    eng::Time::setTimeScale(1.f);
    // 0.1 + 10 + 4 x 0.5 = 12.1 s: the stopwatch slows down with the game, unlike the round clock.
    EXPECT_NEAR(core->car->timer, 12.1f, 0.05f);  // 0.1 s of play before, and 4 s at half speed
    runFrames(2);
    // Compares only up to the seconds, since the exact tenth depends on how the frames fall.
    EXPECT_EQ(shown(core->car).rfind("0:12:", 0), 0u) << shown(core->car);
    // Just below a full minute, to show that the saved time keeps its full value while the text
    // cuts the tenths off: 59.96 reads 0:59:9 and not 1:00:0.
    core->car->timer = 59.96f;
    send(PEvent::GameOver);  // from the car's health
    EXPECT_FLOAT_EQ(SaveManager::loadValueFloat(DataKeys::LAST_TIME), 59.96f);
    EXPECT_EQ(lastAnnouncement(), "DESTROYED IN 0:59:9");
    runSeconds(2.6);
    EXPECT_EQ(count(PEvent::PrepareFanfare), 1);
    EXPECT_EQ(core->hub->state, HubwardState::Menu);
}

TEST_F(RoundTimersTest, TheClockComesWithABounceAndBouncesOnlyOnItsLastSeconds) {
    enterRound(GameMode::Normal);
    // Stops two frames before the clock is due at 2 s, so the peak check that follows sees its
    // bounce from the first frame.
    runSeconds(2.0 - 2.0 / 64);
    EXPECT_EQ(shown(core->clock), "");
    float arrival = clockPeak(core->clock, 0.25);
    ASSERT_EQ(shown(core->clock), "1:00");
    EXPECT_GT(arrival, 1.15f) << "the clock comes with one bounce";
    // Silver at the top, 160 units left of the right edge's middle, 10 below the top.
    const Q2DString* clock = core->clock->uiText.get();
    EXPECT_EQ(clock->fontColor, FontColor::Silver);
    EXPECT_FLOAT_EQ(clock->size, 0.8f);
    EXPECT_EQ(clock->xAlignment, FAlign::CENTER);
    EXPECT_EQ(clock->yAlignment, FAlign::TOP);
    // Half the screen's width converted from pixels to UI units, which is the x of the right edge.
    float half = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor;
    EXPECT_EQ(clock->getPosition(), eng::Vector3(half - 160.f, camera->orthographicSize - 10.f, 0.f));
    EXPECT_FLOAT_EQ(anchorOf(clock).scale, 1.f) << "and settles at its size";

    // From 0:09 on, the peak size of each second's text.
    runSeconds(1.5);
    ASSERT_EQ(count(PEvent::StartGame), 1);
    core->clock->timer = 8.9f;
    // Deliberately out of step with the timer: 8.9 s rounds up to 9, which differs from 10, so the
    // next frame redraws the clock as 0:09.
    core->clock->timerSeconds = 10;
    runFrames(1);
    ASSERT_EQ(shown(core->clock), "0:09");
    std::vector<std::pair<std::string, float>> peaks;
    // Stops at the end of the round; the limit of nine seconds' frames keeps a clock that never
    // ends from hanging the test.
    for (int f = 0; f < 64 * 9 && count(PEvent::GameOver) == 0; ++f) {
        runFrames(1);
        std::string text = shown(core->clock);
        float scale = anchorOf(core->clock->uiText.get()).scale;
        // A changed text opens a new entry, and the following frames raise that entry's peak until
        // the text changes again.
        if (peaks.empty() || peaks.back().first != text) peaks.emplace_back(text, scale);
        peaks.back().second = std::max(peaks.back().second, scale);
    }
    // The last one's bounce, after the frame that ended the round.
    peaks.back().second = std::max(peaks.back().second, clockPeak(core->clock, 0.25));
    std::vector<std::string> texts;
    for (const auto& [text, peak] : peaks) texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0:09", "0:08", "0:07", "0:06", "0:05", "0:04", "0:03", "0:02", "0:01",
                                               "0:00"}));
    for (const auto& [text, peak] : peaks) {
        // Comparing as strings works because all these texts have the same form and differ only in
        // the last digit.
        bool ticking = text <= "0:05";
        if (ticking) {
            EXPECT_GT(peak, 1.15f) << text;
            // The bounce tops out at 1.2 times the size; the small extra allows for float
            // rounding.
            EXPECT_LE(peak, 1.2f + 1e-4f) << text;
        } else {
            EXPECT_FLOAT_EQ(peak, 1.f) << text;
        }
    }
    EXPECT_FLOAT_EQ(anchorOf(core->clock->uiText.get()).scale, 1.f) << "each bounce ends at the clock's size";
}

TEST_F(RoundTimersTest, CountdownAnnouncementsRiseInStayASecondAndRemoveThemselves) {
    int before = glyphs().aliveSprites();
    enterRound(GameMode::Normal);
    runSeconds(0.5);
    auto first = announcements();
    ASSERT_EQ(first.size(), 1u);
    Q2DString* text = first[0];
    // The handle becomes empty when the text is destroyed, whereas the raw pointer would dangle.
    // The sprite id is kept as well, to check that the slot is given back.
    eng::Handle<Q2DString> handle(text);
    int id = text->stringID;
    EXPECT_EQ(text->getText(), "RUCKMILL");
    EXPECT_FLOAT_EQ(text->size, 1.f);
    EXPECT_EQ(text->xAlignment, FAlign::CENTER);
    // It rises in from 100 below the middle as it fades in, over 0.15 s.
    runFrames(1);
    EXPECT_LT(glyphAlpha(text), 0.2f);
    EXPECT_LT(glyphs().sprite(id).globalPos.y, -50.f);
    runSeconds(0.15);
    EXPECT_FLOAT_EQ(glyphAlpha(text), 1.f);
    EXPECT_FLOAT_EQ(glyphs().sprite(id).globalPos.y, 0.f);
    // It stays a second, then fades out rising above the middle, and is gone a tenth later.
    runSeconds(1.0 - 0.15 - 2.0 / 64);
    ASSERT_TRUE(handle);
    EXPECT_FLOAT_EQ(glyphAlpha(text), 1.f);
    runSeconds(3.0 / 64);
    ASSERT_TRUE(handle);
    EXPECT_LT(glyphAlpha(text), 1.f);
    EXPECT_GT(glyphs().sprite(id).globalPos.y, 0.f);
    runSeconds(0.1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(glyphs().isAlive(id));
    EXPECT_EQ(lastAnnouncement(), "MAKE HIGHSCORE");

    // Once the round has started, only the clock is left on screen.
    runSeconds(2.2);
    ASSERT_EQ(count(PEvent::StartGame), 1);
    EXPECT_TRUE(announcements().empty());
    const Q2DString* clock = core->clock->uiText.get();
    ASSERT_TRUE(clock);
    // The clock's anchor and its glyphs are all that may have been added, so a single sprite left
    // by an announcement breaks this.
    EXPECT_EQ(glyphs().aliveSprites(), before + 1 + anchorOf(clock).childAmount);
}

TEST_F(RoundTimersTest, TheEndOfARoundIsAnnouncedForItsTime) {
    struct Case {
        GameMode mode;
        const char* text;
        double seconds;
    } cases[] = {{GameMode::Normal, "TIME IS UP", 1.0}, {GameMode::Car, "DESTROYED IN 0:07:4", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        enterRound(c.mode);
        runSeconds(3.6);
        // Set in both modes but used only by the car's text, where 7.45 is cut to 0:07:4.
        core->car->timer = 7.45f;
        send(PEvent::GameOver);
        ASSERT_EQ(lastAnnouncement(), c.text);
        eng::Handle<Q2DString> handle(announcements().back());
        // One frame before the end the text must still be fully visible; three frames later it is
        // fading, and 0.1 s after that it is gone.
        runSeconds(c.seconds - 1.0 / 64);
        ASSERT_TRUE(handle);
        EXPECT_FLOAT_EQ(glyphAlpha(handle.get()), 1.f);
        runSeconds(3.0 / 64);
        ASSERT_TRUE(handle);
        EXPECT_LT(glyphAlpha(handle.get()), 1.f);
        runSeconds(0.1);
        EXPECT_FALSE(handle);
        runSeconds(2.0);  // back to the menu
        send(PEvent::ExitGame);
        runSeconds(0.5);
        // The end of the round moved the core to the menu state, so the next case needs the game
        // state back.
        core->hub->state = HubwardState::Game;
    }
}

TEST_F(RoundTimersTest, LeavingTheRoundFadesTheTimeOutThenRemovesIt) {
    for (GameMode mode : {GameMode::Normal, GameMode::Car}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RoundClockModule* m = mode == GameMode::Car ? static_cast<RoundClockModule*>(core->car) : core->clock;
        int before = glyphs().aliveSprites();
        enterRound(mode);
        // Half a second into play, when both kinds of clock have a text on screen.
        runSeconds(4.0);
        ASSERT_NE(shown(m), "");
        eng::Handle<Q2DString> handle = m->uiText;
        // Kept now, because the text it belongs to is gone when the slot is checked.
        int id = handle->stringID;
        send(PEvent::Pause);
        runFrames(2);
        EXPECT_FLOAT_EQ(glyphAlpha(handle.get()), 1.f) << "a pause leaves the time on screen";
        send(PEvent::ExitGame);
        // Halfway through a fade of 0.2 s, hence an alpha near 0.5.
        runSeconds(0.1);
        EXPECT_NEAR(glyphAlpha(handle.get()), 0.5f, 0.1f);
        runSeconds(0.1);
        EXPECT_NEAR(glyphAlpha(handle.get()), 0.f, 1e-4f);
        ASSERT_TRUE(handle) << "faded, not yet removed";
        // The removal comes 0.25 s after leaving, a little later than the end of the fade; the
        // extra frame lets it happen.
        runSeconds(0.05 + 1.0 / 64);
        EXPECT_FALSE(handle);
        EXPECT_FALSE(m->uiText);
        EXPECT_FALSE(glyphs().isAlive(id));
        EXPECT_EQ(glyphs().aliveSprites(), before);
    }
}

TEST(ClockTexts, RoundClockAndStopwatch) {
    struct Clock {
        int seconds;
        const char* text;
    } clocks[] = {{60, "1:00"}, {59, "0:59"}, {10, "0:10"}, {5, "0:05"}, {0, "0:00"}, {-2, "0:00"}, {125, "2:05"}};
    // Negative seconds are shown as zero, and minutes are split off: 125 is 2 x 60 + 5 and gives
    // 2:05.
    for (const Clock& c : clocks) EXPECT_EQ(TimerModule::clockText(c.seconds), c.text) << c.seconds;
    struct Watch {
        float seconds;
        const char* text;
    } watches[] = {{12.3f, "0:12:3"}, {12.34f, "0:12:3"}, {59.96f, "0:59:9"}, {5.0f, "0:05:0"}, {65.95f, "1:05:9"},
                   {0.f, "0:00:0"},   {0.09f, "0:00:0"},  {600.f, "10:00:0"}, {-1.f, "0:00:0"}, {9.99f, "0:09:9"}};
    // The tenths are cut, never rounded up: 9.99 stays 0:09:9, while rounding would show 0:10:0.
    // Negative times read as zero.
    for (const Watch& w : watches) EXPECT_EQ(CarTimerModule::buildString(w.seconds), w.text) << w.seconds;
}

TEST_F(RoundTimersTest, EveryRoundCountsAndTheFirstGoesToTheTutorial) {
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 0);
    send(PEvent::EnterGame);
    // The count goes up as the round is entered, before any of it is played.
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::ROUND_COUNT), 1);
    ASSERT_EQ(count(PEvent::EnterTutorial), 1);
    EXPECT_EQ(count(PEvent::StartCountdown), 0);
    // The tutorial starts about 3 s after it is entered.
    runSeconds(3.05);
    ASSERT_EQ(count(PEvent::StartTutorial), 1);
    // Reads the newest record, so the start of the tutorial has to be the last event the probe
    // received; its number is the first step, 1.
    EXPECT_EQ(payloadAs<IntPEventObject>(core->probe->received.back())->m_int, 1);
    send(PEvent::EnterGame);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::ROUND_COUNT), 2);
    // With a count of 1 already saved, the second round goes straight to the countdown, and the
    // tutorial is not entered again.
    EXPECT_EQ(count(PEvent::StartCountdown), 1);
    EXPECT_EQ(count(PEvent::EnterTutorial), 1);
}

}  // namespace
}  // namespace ruckmill::test
