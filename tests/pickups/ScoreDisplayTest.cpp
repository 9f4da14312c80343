// The round's running score and the multiplier text: when points count, the roll that never runs
// backwards, the Pointless count carried between rounds, the multiplier cut to one decimal, the texts'
// places, the pause and the resume; and the final score line a round prints.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "game/boot/FinalScoreLine.h"
#include "pickups/ScoreModule.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "round/ScoreMultiplierModule.h"
#include "tests/core/CoreFixture.h"
#include "tests/round/RoundFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Points travel over the bus as in play, so the tests see what the module makes of the event. It
// is a free function because the two fixtures below share no base that could hold it.
void sendScore(int32_t count, bool tutorial = false) {
    Hubward::dispatchEvent(
        std::make_shared<ScorePEventObject>(PEvent::AddScore, count, ScoreType::Normal, false, 1.f, tutorial));
}

// Plain pointers to modules the hub creates. They stay null until the callback passed to
// addTestCore has run, and they must not be used once the hub object is destroyed.
struct ScoreCore {
    ScoreModule* scores = nullptr;
    ScoreMultiplierModule* multipliers = nullptr;
};

// Builds a camera and a hub with the score and the multiplier modules, without the round module,
// so the tests send the round's events themselves. Time moves only through runFrames and
// runSeconds, which makes the state between two calls exact.
class ScoreDisplayTest : public CoreFixture {
protected:
    // The callback below writes into score_, which is declared further down. That works because
    // all default member initialisers have run before the constructor's body begins, so they
    // cannot reset the pointers afterwards.
    ScoreDisplayTest() {
        content::registerContent(engine().resources());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<eng::Camera>();
        // An orthographic view has the same scale at any depth, and pixelsPerUnit() relies on
        // that.
        camera->orthographic = true;
        camera->farClipPlane = 10000.f;
        coreObject = eng::GameObject::create("Hubward");
        addTestCore(
            coreObject,
            [this](Hubward& hub) {
                score_.scores = hub.add<ScoreModule>();
                score_.multipliers = hub.add<ScoreMultiplierModule>();
            },
            true);
        SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
        runFrames(1);
    }
    ~ScoreDisplayTest() override {
        // Widgets give their slots back before the engines go.
        eng::GameObject::destroy(coreObject);
        // destroy() only marks the object, and the end of this frame removes it. Without the frame
        // the resets below would run while the hub's widgets still hold their slots.
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    void sendMultiplier(float m) {
        Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(PEvent::ScoreMultiplierChange, m));
    }
    // Sets the mode before EnterGame, so whatever handles the event already finds the mode of the
    // new round. The counter does not exist yet on return: it comes one second after
    // StartCountdown.
    void enterRound(GameMode mode) {
        Hubward::setMode(mode);
        send(PEvent::EnterGame);
        send(PEvent::StartCountdown);
    }
    // A round whose counter is on screen.
    void enterRoundWithCounter(GameMode mode) {
        enterRound(mode);
        runSeconds(1.0);
        ASSERT_TRUE(scoreText()) << "the counter appears 1 s after the countdown starts";
    }
    // Null while the module holds no text. After ExitGame it turns null at once although the text
    // lives on until its fade ends, so a test that watches the fade must take its own handle
    // beforehand.
    Q2DString* scoreText() const { return core->scores->gameScoreUIText.get(); }
    Q2DString* multiplierText() const { return core->multipliers->multiplierUIText.get(); }
    // A text's stringID is also the id of a sprite in the font engine's sprite engine. Pops, slams
    // and fades show in that sprite's scale and alpha, not in the text's own size. Ask only while
    // the text is alive.
    const Sprite& anchorOf(const Q2DString* text) const {
        return Q2D::fontEngine()->m_spriteEngine->sprite(text->stringID);
    }
    // Where a UI point lands on the screen, in pixels from the bottom left.
    eng::Vector3 onScreen(eng::Vector3 ui) const { return camera->worldToScreenPoint(ui); }
    // An orthographic camera shows 2 * orthographicSize units over the full screen height. With a
    // height of 720 pixels and a size of 180, one unit covers 720 / 360 = 2 pixels.
    float pixelsPerUnit() const { return static_cast<float>(eng::Screen::height()) / (2.f * camera->orthographicSize); }

    eng::Camera* camera = nullptr;
    eng::GameObject* coreObject = nullptr;
    ScoreCore score_;
    // Points at the member above, so tests reach the modules as core->scores and
    // core->multipliers.
    ScoreCore* core = &score_;
};

TEST_F(ScoreDisplayTest, TheCounterAppearsTopLeftOneSecondAfterTheCountdownAndRollsUp) {
    enterRound(GameMode::Normal);
    // Stops just short of the full second, so a counter that comes early fails here and one that
    // comes late fails after the next 0.05 s.
    runSeconds(0.95);
    EXPECT_FALSE(scoreText());
    runSeconds(0.05);
    Q2DString* text = scoreText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getText(), "0");
    EXPECT_FLOAT_EQ(text->size, 0.75f);
    EXPECT_EQ(text->xAlignment, FAlign::LEFT);
    EXPECT_EQ(text->yAlignment, FAlign::TOP);
    EXPECT_EQ(text->fontColor, FontColor::Silver);
    // 35 units in from the left edge, 10 down from the top.
    eng::Vector3 at = onScreen(text->getPosition());
    EXPECT_NEAR(at.x, 35.f * pixelsPerUnit(), 0.5f);
    // Screen y grows upward from the bottom, so a distance from the top edge is subtracted from
    // the height.
    EXPECT_NEAR(at.y, static_cast<float>(eng::Screen::height()) - 10.f * pixelsPerUnit(), 0.5f);
    // It pops once as it comes.
    runFrames(5);
    EXPECT_GT(anchorOf(text).scale, 1.05f);

    // The score takes all 500 points at once, while the text rolls after it. No frame runs before
    // the text is read, so 170 is already written while the event is handled, and the rest follows
    // within 0.2 s.
    sendScore(500);
    EXPECT_EQ(core->scores->score, 500);
    EXPECT_EQ(text->getText(), "170") << "the first step shows at once";
    runSeconds(0.2);
    EXPECT_EQ(text->getText(), "500");
    // The pointer is compared, not the content: the roll has to change the existing text in place,
    // as a new one would lose its running animation and any handle to it.
    EXPECT_EQ(scoreText(), text) << "a roll keeps the one text";
}

TEST_F(ScoreDisplayTest, PointsWithoutAVisibleCounterAreNotCounted) {
    // Each row breaks one condition for counting. The waits matter: 0.9 s ends before the counter
    // comes at 1 s, while 1.5 s puts it on screen, so in the last two rows only the tutorial flag
    // or the early exit can keep the points out.
    struct Case {
        const char* name;
        GameMode mode;
        double waitAfterCountdown;
        bool tutorial;
        bool leftFirst;
    } cases[] = {
        {"before the counter appears", GameMode::Normal, 0.9, false, false},
        {"in the car mode", GameMode::Car, 2.0, false, false},
        {"from the tutorial", GameMode::Normal, 1.5, true, false},
        {"after the round was left", GameMode::Normal, 1.5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterRound(c.mode);
        runSeconds(c.waitAfterCountdown);
        if (c.leftFirst) send(PEvent::ExitGame);
        sendScore(300, c.tutorial);
        EXPECT_EQ(core->scores->score, 0);
        // Not every row has a text here. In the tutorial row the counter is visible and must still
        // read 0; in the rows without one there is nothing to read.
        if (Q2DString* t = scoreText()) {
            EXPECT_EQ(t->getText(), "0");
        }
        // The half second outlasts the quarter-second fade, so no text of this row is left when
        // the next one begins. The row that has already left its round simply sends ExitGame a
        // second time.
        send(PEvent::ExitGame);
        runSeconds(0.5);
    }
}

TEST_F(ScoreDisplayTest, ScoresTwentyMillisecondsApartNeverRunBackwards) {
    enterRoundWithCounter(GameMode::Normal);
    Q2DString* text = scoreText();
    std::vector<int64_t> shown;
    // Keeps a value only when it differs from the last one kept. Repeated frames with the same
    // text leave no entry, while a step backwards does. The Normal counter is a bare number, so
    // stoll can read it.
    auto sample = [&] {
        int64_t v = std::stoll(text->getText());
        if (shown.empty() || shown.back() != v) shown.push_back(v);
    };
    // With 0.02 s between them, each new score arrives while the roll of the one before may still
    // be under way. The small 35 and 1 follow large steps, where a roll restarted from a wrong
    // value would drop back. The sum is 1000 + 1000 + 35 + 2500 + 1 = 4536.
    const int32_t additions[] = {1000, 1000, 35, 2500, 1};
    for (int32_t a : additions) {
        sendScore(a);
        sample();
        runSeconds(0.02);
        sample();
    }
    // Sixty more frames give the last roll time to finish, and sampling each one catches a step
    // back near the end too.
    for (int f = 0; f < 60; ++f) {
        runFrames(1);
        sample();
    }
    EXPECT_EQ(core->scores->score, 4536);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 4536);
    // Neighbouring entries are never equal, so the strict comparison fails only on a real step
    // back.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << "step " << i;
}

TEST_F(ScoreDisplayTest, ANegativeScoreIsRefusedWithOneLine) {
    enterRoundWithCounter(GameMode::Normal);
    sendScore(40);
    // Starts after the valid score, so the warning it counts belongs to the negative one. The
    // whole event is refused: the score stays 40 and does not become 15.
    eng::LogCapture log;
    sendScore(-25);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(core->scores->score, 40);
    runSeconds(0.1);
    EXPECT_EQ(scoreText()->getText(), "40");
}

TEST_F(ScoreDisplayTest, LeavingFadesTheCounterAndRemovesItAQuarterSecondLater) {
    enterRoundWithCounter(GameMode::Normal);
    sendScore(5000);
    // The module lets go of the text on ExitGame, so this handle is the only way left to watch it.
    // The id is copied as well, because it is needed after the text is gone and can no longer be
    // asked.
    eng::Handle<Q2DString> held(scoreText());
    int id = held->stringID;
    send(PEvent::ExitGame);
    EXPECT_FALSE(scoreText());
    // Half of the quarter second: the text must still exist but be visibly paler. The score of
    // 5000 was sent right before leaving, so its roll was cut off on the way.
    runSeconds(0.125);
    ASSERT_TRUE(held);
    EXPECT_LT(anchorOf(held.get()).color.a, 0.9f) << "fading, and the stopped roll did not rebuild it";
    std::string frozen = held->getText();
    runSeconds(0.1);
    EXPECT_EQ(held->getText(), frozen);
    // 0.125 + 0.1 + 0.05 = 0.275 s since ExitGame, just past the quarter second. Both the text and
    // its sprite must be gone by then.
    runSeconds(0.05);
    EXPECT_FALSE(held);
    EXPECT_FALSE(Q2D::fontEngine()->m_spriteEngine->isAlive(id));
}

// The flag is cleared when a round begins, set by GameOver and left alone by ExitGame, so it can
// still be read between rounds.
TEST_F(ScoreDisplayTest, GameOverMarksAProperEndUntilTheNextRound) {
    enterRound(GameMode::Normal);
    EXPECT_FALSE(core->scores->lastGameFinishedProperly);
    send(PEvent::GameOver);
    EXPECT_TRUE(core->scores->lastGameFinishedProperly);
    send(PEvent::ExitGame);
    EXPECT_TRUE(core->scores->lastGameFinishedProperly);
    enterRound(GameMode::Normal);
    EXPECT_FALSE(core->scores->lastGameFinishedProperly);
}

TEST_F(ScoreDisplayTest, APointlessRoundLeftThroughThePauseCarriesItsCountToTheNext) {
    enterRoundWithCounter(GameMode::Pointless);
    EXPECT_EQ(scoreText()->getText(), "OBJECTS DESTROYED:0");
    EXPECT_FLOAT_EQ(scoreText()->size, 0.45f);
    EXPECT_EQ(scoreText()->fontColor, FontColor::Silver);
    // Each event adds one point, so the count shown equals the number of events.
    for (int i = 0; i < 37; ++i) sendScore(1);
    runSeconds(0.1);
    EXPECT_EQ(scoreText()->getText(), "OBJECTS DESTROYED:37");
    send(PEvent::Pause);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::ENDLES_SCORE), 37);
    send(PEvent::ExitGame);
    runSeconds(0.5);

    // The saved 37 becomes the starting score itself, which is why the next point gives 38. The
    // text must show it as soon as the counter appears, without another point.
    enterRoundWithCounter(GameMode::Pointless);
    EXPECT_EQ(core->scores->score, 37);
    EXPECT_EQ(scoreText()->getText(), "OBJECTS DESTROYED:37");
    sendScore(1);
    EXPECT_EQ(scoreText()->getText(), "OBJECTS DESTROYED:38");
    send(PEvent::ExitGame);
    runSeconds(0.5);

    // Only the Pointless mode carries it, and only its pause saves it.
    enterRoundWithCounter(GameMode::Normal);
    EXPECT_EQ(scoreText()->getText(), "0");
    sendScore(9);
    send(PEvent::Pause);
    // Still the 37 of the Pointless round: pausing the Normal round has not written its 9.
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::ENDLES_SCORE), 37);
}

TEST_F(ScoreDisplayTest, ADamagedCarriedCountStartsAtZero) {
    // Saved before the round is entered, since the carried count is read on the way in. A negative
    // value gives one warning and a start at 0.
    SaveManager::saveValue(DataKeys::ENDLES_SCORE, -12);
    eng::LogCapture log;
    enterRoundWithCounter(GameMode::Pointless);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(core->scores->score, 0);
    EXPECT_EQ(scoreText()->getText(), "OBJECTS DESTROYED:0");
}

TEST_F(ScoreDisplayTest, TheMultiplierIsCutToOneDecimalTowardZeroAsItReads) {
    struct Case {
        float m;
        // The expected cut is compared exactly, so the function has to return the very float the
        // literal stands for. Cutting goes toward zero: -1.25 becomes -1.2, where rounding down
        // would give -1.3. 1.04 becomes 1, and at 1 no text is shown.
        float cut;
        const char* shown;  // "" when no text
    } cases[] = {
        {1.25f, 1.2f, "1.2x"},
        {2.99f, 2.9f, "2.9x"},
        {3.f, 3.f, "3.0x"},
        {12.f, 12.f, "12.0x"},
        {0.95f, 0.9f, "0.9x"},
        // Slightly below their decimal in binary, yet they read as written and stay.
        {1.3f, 1.3f, "1.3x"},
        {0.7f, 0.7f, "0.7x"},
        {4.6f, 4.6f, "4.6x"},
        // The room, frenzy and double-points products come out a little off in single precision.
        {3.f / 10.f + 0.9f, 1.2f, "1.2x"},
        {3.f * 2.f * (5.f / 10.f + 0.9f), 8.4f, "8.4x"},
        {1.04f, 1.f, ""},
        {1.f, 1.f, ""},
        {-1.25f, -1.2f, "-1.2x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(ScoreMultiplierModule::cutToOneDecimal(c.m), c.cut);
        send(PEvent::EnterGame);
        // Puts a text on screen first. A case that ends at 1 then has to remove it, and every
        // other case has to replace it, so a multiplier that is ignored cannot pass.
        sendMultiplier(7.5f);
        sendMultiplier(c.m);
        EXPECT_EQ(core->multipliers->multiplier, c.cut);
        Q2DString* text = multiplierText();
        EXPECT_EQ(text ? text->getText() : "", c.shown);
    }
}

TEST_F(ScoreDisplayTest, TheMultiplierShowsEachNewValueOnceUnderTheTopEdge) {
    send(PEvent::EnterGame);
    sendMultiplier(1.f);
    EXPECT_FALSE(multiplierText()) << "nothing at 1";
    sendMultiplier(1.27f);
    Q2DString* text = multiplierText();
    ASSERT_TRUE(text);
    eng::Handle<Q2DString> first(text);
    EXPECT_EQ(text->getText(), "1.2x");
    EXPECT_FLOAT_EQ(text->size, 0.8f);
    EXPECT_EQ(text->xAlignment, FAlign::CENTER);
    EXPECT_EQ(text->yAlignment, FAlign::TOP);
    EXPECT_EQ(text->fontColor, FontColor::Epic);
    eng::Vector3 at = onScreen(text->getPosition());
    EXPECT_NEAR(at.x, static_cast<float>(eng::Screen::width()) / 2.f, 0.5f);
    EXPECT_NEAR(at.y, static_cast<float>(eng::Screen::height()) - 60.f * pixelsPerUnit(), 0.5f);
    runFrames(2);
    EXPECT_GT(anchorOf(text).scale, 1.1f) << "slammed in";
    runSeconds(0.3);
    EXPECT_FLOAT_EQ(anchorOf(text).scale, 1.f);

    // Both 1.27 and 1.29 are cut to 1.2, so the module compares cut values and not the raw ones.
    // The slam has settled at scale 1 by now; had it started again, the scale two frames later
    // would be above 1.1 as before.
    sendMultiplier(1.29f);
    EXPECT_EQ(multiplierText(), text) << "the same 1.2 again changes nothing";
    runFrames(2);
    EXPECT_FLOAT_EQ(anchorOf(text).scale, 1.f);

    sendMultiplier(2.f);
    ASSERT_TRUE(multiplierText());
    EXPECT_EQ(multiplierText()->getText(), "2.0x");
    // The accessor already gives the new text, but the old object is removed only when a frame
    // runs.
    runFrames(1);
    EXPECT_FALSE(first) << "the old text went";

    sendMultiplier(1.f);
    EXPECT_FALSE(multiplierText());
    EXPECT_FLOAT_EQ(core->multipliers->multiplier, 1.f);
}

TEST_F(ScoreDisplayTest, PauseFadesTheMultiplierAndResumeSlamsTheSameValueAgain) {
    send(PEvent::EnterGame);
    sendMultiplier(2.5f);
    eng::Handle<Q2DString> before(multiplierText());
    runSeconds(0.3);
    send(PEvent::Pause);
    EXPECT_FALSE(multiplierText());
    runSeconds(0.125);
    ASSERT_TRUE(before);
    EXPECT_LT(anchorOf(before.get()).color.a, 0.9f);
    // Together with the 0.125 s before, 0.275 s have passed, which is longer than the fade.
    runSeconds(0.15);
    EXPECT_FALSE(before);

    // No multiplier event comes with the resume. The module has kept 2.5 through the pause and
    // makes a new text from it.
    send(PEvent::Resume);
    Q2DString* again = multiplierText();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getText(), "2.5x");
    runFrames(2);
    EXPECT_GT(anchorOf(again).scale, 1.1f);

    // A resume right after the pause keeps the new text though the old one is still fading.
    send(PEvent::Pause);
    send(PEvent::Resume);
    // Taken right after the resume, so it holds the new text. The half second lets the old text's
    // fade and removal finish, and that removal must not take the new one along.
    eng::Handle<Q2DString> quick(multiplierText());
    runSeconds(0.5);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->getText(), "2.5x");

    // At 1 a resume shows nothing.
    sendMultiplier(1.f);
    send(PEvent::Pause);
    send(PEvent::Resume);
    EXPECT_FALSE(multiplierText());
}

TEST_F(ScoreDisplayTest, ANewRoundStartsAtOneAndLeavingRemovesTheMultiplier) {
    send(PEvent::EnterGame);
    sendMultiplier(1.9f);
    eng::Handle<Q2DString> shown(multiplierText());
    send(PEvent::ExitGame);
    EXPECT_FALSE(multiplierText());
    runSeconds(0.3);
    EXPECT_FALSE(shown);
    send(PEvent::EnterGame);
    EXPECT_FLOAT_EQ(core->multipliers->multiplier, 1.f);
    // The same 1.9 as in the first round. A repeated value changes nothing, so without the reset
    // to 1 on EnterGame this one would be ignored and the new round would show no text.
    sendMultiplier(1.9f);
    ASSERT_TRUE(multiplierText()) << "shown again in the new round";
    EXPECT_EQ(multiplierText()->getText(), "1.9x");
}

TEST_F(ScoreDisplayTest, AMultiplierThatIsNoNumberIsIgnoredWithOneLine) {
    send(PEvent::EnterGame);
    sendMultiplier(1.5f);
    eng::LogCapture log;
    // Each of the two gives its own warning, hence the count of 2. Value and text both stay at
    // 1.5.
    sendMultiplier(std::numeric_limits<float>::quiet_NaN());
    sendMultiplier(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(core->multipliers->multiplier, 1.5f);
    ASSERT_TRUE(multiplierText());
    EXPECT_EQ(multiplierText()->getText(), "1.5x");
}

// The round module and the score display together, with the line the game prints for each round.
class FinalScoreLineTest : public RoundFixture {
protected:
    // Unlike the fixture above, this one puts the round's own modules into the hub beside
    // ScoreModule. `out` is handed over after addComponent has returned, so the component's awake
    // and enable hooks run before it is set.
    FinalScoreLineTest() {
        round_.hub = makeTestCore(
            [this](Hubward& hub) {
                round_.addTo(hub);
                hub.add<ScoreModule>();
            },
            true);
        core = &round_;
        runFrames(1);
        send(PEvent::EnterSplash);
        eng::GameObject::create("FinalScoreLine")->addComponent<FinalScoreLine>()->out = &out;
        SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
        Hubward::setMode(GameMode::Normal);
    }
    ~FinalScoreLineTest() override {
        eng::GameObject::destroy(&core->hub->gameObject());
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
    }
    // 1.1 s takes the round past the moment the counter appears. Points sent earlier would not
    // count, and the final line would show 0.
    void roundWithPoints(int32_t points) {
        send(PEvent::EnterGame);
        send(PEvent::StartCountdown);
        runSeconds(1.1);
        sendScore(points);
    }
    // Splits everything printed since the test began, so each expectation also proves that the
    // earlier lines are still there once and in order. A newline at the very end adds no empty
    // entry.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    std::ostringstream out;
};

TEST_F(FinalScoreLineTest, EachRoundPrintsOneLineWhetherItEndsOrIsLeft) {
    // GameOver prints the score, and leaving adds only the coins line. In the second round the
    // pause prints nothing, so ExitGame has to bring both lines.
    roundWithPoints(420);
    send(PEvent::GameOver);
    EXPECT_THAT(lines(), ::testing::ElementsAre("final score: 420"));
    send(PEvent::ExitGame);
    EXPECT_THAT(lines(), ::testing::ElementsAre("final score: 420", "coins banked: 0"))
        << "no second score line when the ended round is left";
    runSeconds(0.5);

    // Left from the pause screen: no end of its own, so leaving prints it.
    roundWithPoints(75);
    send(PEvent::Pause);
    EXPECT_EQ(lines().size(), 2u);
    send(PEvent::ExitGame);
    EXPECT_THAT(lines(),
                ::testing::ElementsAre("final score: 420", "coins banked: 0", "final score: 75", "coins banked: 0"));
}

TEST_F(FinalScoreLineTest, TheMenusResultIsPrintedOnceItStandsStill) {
    roundWithPoints(420);
    send(PEvent::GameOver);
    send(PEvent::ExitGame);
    send(PEvent::EnterMenu);
    runSeconds(1.5);
    EXPECT_EQ(lines().size(), 2u) << "printed before the result had stood still";
    runSeconds(8.0);
    EXPECT_THAT(lines(), ::testing::ElementsAre("final score: 420", "coins banked: 0", "menu result: 420"))
        << "one line for the shown result, however long it stands or fades";
    // Leaving the menu arms the line again. The second visit adds a fourth line with the same
    // text, after the score, the coins and the first menu result.
    send(PEvent::ExitMenu);
    runSeconds(0.5);
    send(PEvent::EnterMenu);
    runSeconds(3.0);
    EXPECT_EQ(lines().back(), "menu result: 420") << "the next menu visit shows its result again";
    EXPECT_EQ(lines().size(), 4u);
}

}  // namespace
}  // namespace ruckmill::test
