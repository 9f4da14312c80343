/*
 * Drives the score count and the frenzy meter through the static events a round would raise, and
 * reads the results from the events the probes caught and from the meter's own fields. A destroyed
 * prop feeds both sides: its value goes into the score, its maximum health into the meter. Scores
 * need a round start first, while the meter fills without one. Because room factor, frenzy factor,
 * double score and mode are shared static state, the fixture resets them around each test. The
 * last tests cover the whirlwind weapon and slow motion, which keep to themselves.
 */
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "core/util/Timer.h"
#include "pickups/Powerups.h"
#include "props/BaseProp.h"
#include "props/PropHealth.h"
#include "props/PropValue.h"
#include "round/Frenzy.h"
#include "round/FrenzyWeaponCollideAttack.h"
#include "round/GameScores.h"
#include "round/Room.h"
#include "round/SloMo.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class ScoreFrenzyTest : public CombatFixture {
protected:
    ScoreFrenzyTest() {
        GameScores::resetStatics();
        Hubward::setMode(GameMode::Normal);
        // The frenzy component goes on an object of its own with no round behind it, so the
        // fixture calls OnPrepareScene by hand to bring the meter to its starting state.
        frenzy_ = eng::GameObject::create("Game")->addComponent<Frenzy>();
        frenzy_->OnPrepareScene();
        // Comes after the reset, so the listener starts from cleared factors.
        GameScores::InitScoreListener();
    }
    ~ScoreFrenzyTest() override {
        Hubward::setMode(GameMode::Normal);
        GameScores::resetStatics();
    }

    // A scoring prop of the given value and maximum health, destroyed at once.
    void destroyProp(int value, int maxHealth = 100, bool affectBuildUp = true, eng::Vector3 at = {1, 2, 3}) {
        eng::GameObject* g = eng::GameObject::create("prop");
        g->transform().setPosition(at);
        auto* marker = g->addComponent<BaseProp>();
        g->addComponent<PropValue>()->setValue(value);
        auto* health = g->addComponent<PropHealth>();
        health->setHealth(maxHealth);
        health->setAffectBuildUp(affectBuildUp);
        // Raises the event alone: the health is not taken down and the object stays in the world.
        // That makes the outcome immediate, with no frames to run.
        BaseProp::PropDestroyed.raise(marker);
    }
    std::vector<int> scores() const {
        std::vector<int> out;
        for (const auto& e : eventsOf(PEvent::AddScore))
            out.push_back(static_cast<const ScorePEventObject&>(*e).scoreCount);
        return out;
    }
    int count(PEvent id) const { return static_cast<int>(eventsOf(id).size()); }
    float lastBuildup() const {
        auto all = eventsOf(PEvent::SetFrenzyBuildup);
        // Before any build-up event the answer is -1, outside the range from 0 to 1 that the meter
        // reports.
        return all.empty() ? -1.f : static_cast<const FloatPEventObject&>(*all.back()).m_float;
    }

    Frenzy* frenzy_ = nullptr;
};

struct ScoreCase {
    GameMode mode;
    int room;
    int frenzies;  // frenzies started this round, the last one still running
    bool doublePoints;
    int value;
    int expected;
};

TEST_F(ScoreFrenzyTest, ScoresByRoomFrenzyAndDoublePointsInSinglePrecision) {
    // The factors multiply: 0.9 + 0.1 x room but at least 1, one more than the number of frenzies,
    // and 2 for double points. Any fraction of a point is rounded up, so rounding errors in float
    // show: 50 x 1.2 comes out a little above 60 and scores 61, while 50 x 8.4 falls just short of
    // 420 and still scores 420. In Pointless a prop scores 1 whatever its value.
    const ScoreCase cases[] = {
        {GameMode::Normal, 5, 2, true, 50, 420},  // 3 x 2 x 1.4 lands just below 8.4
        {GameMode::Normal, 3, 0, false, 50, 61},  // 0.3 + 0.9 is a little above 1.2
        {GameMode::Normal, 2, 0, false, 50, 55},   {GameMode::Normal, 7, 0, false, 50, 80},
        {GameMode::Normal, 1, 0, false, 50, 50},   {GameMode::Normal, 0, 0, false, 50, 50},
        {GameMode::Normal, 1, 1, false, 50, 100},  {GameMode::Normal, 1, 0, true, 33, 66},
        {GameMode::Pointless, 5, 1, true, 500, 1},
    };
    for (const auto& c : cases) {
        // Empties the record, so the score list below holds this case's single prop.
        probes.a->received.clear();
        GameScores::resetStatics();
        frenzy_->OnPrepareScene();
        Hubward::setMode(c.mode);
        GameModule::gameStarting.raise();
        Room::roomEnteredEvent.raise(c.room);
        // Forcing a frenzy while one runs ends it and starts the next, so two calls leave the
        // second running and the factor at 3.
        for (int i = 0; i < c.frenzies; ++i) Frenzy::ForceFrenzyEnter();
        if (c.doublePoints) CollectableDoublePoints::DoublePointsStarted.raise();
        destroyProp(c.value);
        EXPECT_EQ(scores(), std::vector<int>{c.expected}) << "room " << c.room << " frenzies " << c.frenzies;
        if (c.doublePoints) CollectableDoublePoints::DoublePointsEnded.raise();
        GameModule::gameEnded.raise();
    }
}

TEST_F(ScoreFrenzyTest, TheRoundsEndTakesADoubleScoreThatNeverEndedOutOfTheNextRound) {
    Hubward::setMode(GameMode::Normal);
    GameModule::gameStarting.raise();
    CollectableDoublePoints::DoublePointsStarted.raise();
    // Scores at the doubled rate in the first round; the record is cleared below, so just the
    // second round's score is compared.
    destroyProp(50);
    GameModule::gameEnded.raise();  // no end of the double score came
    probes.a->received.clear();
    GameModule::gameStarting.raise();
    destroyProp(50);
    EXPECT_EQ(scores(), std::vector<int>{50});
}

TEST_F(ScoreFrenzyTest, TheScoreTextShowsTheCountAtTheValueInFrenzyColours) {
    GameModule::gameStarting.raise();
    destroyProp(50, 100, true, {4, 5, 6});
    Frenzy::ForceFrenzyEnter();
    destroyProp(50);
    // The casts below rely on the event id alone to tell the type, so eventsOf has to be asked for
    // exactly this id.
    auto texts = eventsOf(PEvent::ScoreText);
    ASSERT_EQ(texts.size(), 2u);
    const auto& plain = static_cast<const ScoreTextPEventObject&>(*texts[0]);
    EXPECT_EQ(plain.message, "50");
    EXPECT_EQ(plain.position, (eng::Vector3{4, 5, 6}));
    EXPECT_EQ(plain.fontColor, FontColor::Silver);
    EXPECT_EQ(plain.style, EffectTextStyle::Default);
    EXPECT_EQ(plain.xAlign, FAlign::CENTER);
    EXPECT_EQ(plain.yAlign, FAlign::TOP);
    EXPECT_EQ(plain.queuePriority, 1);
    const auto& epic = static_cast<const ScoreTextPEventObject&>(*texts[1]);
    // The text shows the points after the factors, not the prop's own value: 50 doubled by the
    // first frenzy.
    EXPECT_EQ(epic.message, "100");
    EXPECT_EQ(epic.fontColor, FontColor::Epic);
    EXPECT_EQ(epic.style, EffectTextStyle::Bounce);
}

TEST_F(ScoreFrenzyTest, PointlessShowsNoTextAndAPropWithoutValueScoresNothing) {
    Hubward::setMode(GameMode::Pointless);
    GameModule::gameStarting.raise();
    destroyProp(700);
    EXPECT_EQ(scores(), std::vector<int>{1});
    EXPECT_EQ(count(PEvent::ScoreText), 0);
    Hubward::setMode(GameMode::Normal);
    GameModule::gameStarting.raise();
    // Has the prop marker but no value component, so the event arrives with nothing to score. The
    // list still holds the single point from the Pointless round.
    auto* bare = eng::GameObject::create("bare")->addComponent<BaseProp>();
    BaseProp::PropDestroyed.raise(bare);
    EXPECT_EQ(scores(), std::vector<int>{1});
}

TEST_F(ScoreFrenzyTest, OtherModesKeepTheLastNormalMultiplier) {
    GameModule::gameStarting.raise();
    Room::roomEnteredEvent.raise(4);
    GameModule::exitGame.raise();  // left without a game over: the room factor stays
    Hubward::setMode(GameMode::PrinterJam);
    GameModule::gameStarting.raise();
    Room::roomEnteredEvent.raise(9);
    destroyProp(10);
    // Room 4 gives 0.9 + 0.4 = 1.3, so 10 scores 13. Had room 9 counted in this mode, the factor
    // would be 1.8 and the score 18.
    EXPECT_EQ(scores(), std::vector<int>{13});
    EXPECT_FLOAT_EQ(GameScores::scoreMultiplier, 1.3f);
}

// Needs no fixture, since the size depends on the count alone. Each limit belongs to the larger
// size: 600, 2000, 10000 and 30000 already get it, one less does not.
TEST(ScoreTextTest, FontSizeGrowsWithTheCount) {
    const std::pair<int, float> cases[] = {{30000, 0.8f}, {29999, 0.7f}, {10000, 0.7f}, {9999, 0.6f}, {2000, 0.6f},
                                           {1999, 0.5f},  {600, 0.5f},   {599, 0.4f},   {0, 0.4f}};
    for (auto [n, size] : cases) EXPECT_FLOAT_EQ(GameScores::scoreFontSize(n), size) << n;
}

TEST_F(ScoreFrenzyTest, PropsBeforeTheFirstStartScoreNothingButFillTheMeter) {
    destroyProp(50, 300);
    EXPECT_TRUE(scores().empty());
    // The meter takes the prop's maximum health, 300, and not its value of 50.
    EXPECT_EQ(frenzy_->frenzyCurrentValue, 300);
}

TEST_F(ScoreFrenzyTest, AFullBuildUpStartsAFrenzyThatEndsWithAHigherThreshold) {
    // The first threshold is 2000, so 1900 stands at 0.95. The 300 from the next prop would make
    // 2200, but the meter is held at 2000.
    frenzy_->AddFrenzyBuildUp(1900);
    EXPECT_FLOAT_EQ(lastBuildup(), 0.95f);
    destroyProp(50, 300);
    EXPECT_TRUE(Frenzy::isInFrenzy());
    EXPECT_EQ(frenzy_->frenzyCurrentValue, 2000);
    EXPECT_FLOAT_EQ(lastBuildup(), 1.f);
    EXPECT_EQ(count(PEvent::EnterFrenzy), 1);
    destroyProp(50, 300);  // stays full
    EXPECT_EQ(frenzy_->frenzyCurrentValue, 2000);
    // A frenzy without upgrades lasts 8 s: it is still on at 7.9 s and over at 8.1 s.
    runSeconds(7.9);
    EXPECT_TRUE(Frenzy::isInFrenzy());
    runSeconds(0.2);
    EXPECT_FALSE(Frenzy::isInFrenzy());
    EXPECT_EQ(count(PEvent::ExitFrenzy), 1);
    EXPECT_EQ(frenzy_->frenzyCurrentValue, 0);
    // The threshold goes from 2000 to 4000 once the first frenzy has ended, so the next one takes
    // twice the build-up.
    EXPECT_EQ(frenzy_->frenzyMaxValue, 4000);
    EXPECT_FLOAT_EQ(lastBuildup(), 0.f);
}

TEST_F(ScoreFrenzyTest, TheUpgradeLengthensAndTheGlobalPauseHoldsTheFrenzy) {
    // Saved before the frenzy starts. With 2 the frenzy lasts 10 s instead of 8: 2.0 and 7.9 s of
    // running time leave it on, another 0.2 s ends it, and the 5 s under the global pause do not
    // count.
    SaveManager::saveValue(DataKeys::UI_DISCO, int32_t{2});
    Frenzy::ForceFrenzyEnter();
    runSeconds(2.0);
    Timer::globalPause();
    runSeconds(5.0);
    Timer::globalResume();
    runSeconds(7.9);
    EXPECT_TRUE(Frenzy::isInFrenzy());
    runSeconds(0.2);
    EXPECT_FALSE(Frenzy::isInFrenzy());
}

TEST_F(ScoreFrenzyTest, AForcedFrenzyDuringFrenzyEndsItAndStartsTheNext) {
    Frenzy::ForceFrenzyEnter();
    // The count is already 2 during the first frenzy, the same number as the factor that frenzy
    // gives the score.
    EXPECT_EQ(Frenzy::getCurrentFrenzyCount(), 2);
    GameModule::gameStarting.raise();
    Frenzy::ForceFrenzyEnter();
    EXPECT_EQ(count(PEvent::ExitFrenzy), 1);
    EXPECT_EQ(count(PEvent::EnterFrenzy), 2);
    EXPECT_FLOAT_EQ(GameScores::frenzyMultiplier, 3.f);
    // The forced end of the first frenzy raises the threshold just as a timed one does.
    EXPECT_EQ(frenzy_->frenzyMaxValue, 4000);
}

TEST_F(ScoreFrenzyTest, RoundEndEndsEvenWithoutAFrenzyAndPropsThatDoNotCountAddNothing) {
    frenzy_->AddFrenzyBuildUp(500);
    // The prop's 900 would show in the meter at once; the flag on its health keeps them out.
    destroyProp(50, 900, false);
    EXPECT_EQ(frenzy_->frenzyCurrentValue, 500);
    GameModule::gameEnded.raise();
    EXPECT_EQ(frenzy_->frenzyCurrentValue, 0);
    // The round's end sends the exit event even though no frenzy was running, so its listeners
    // must cope with an exit that had no entry.
    EXPECT_EQ(count(PEvent::ExitFrenzy), 1);
}

TEST_F(ScoreFrenzyTest, ForcingWithoutAMeterDoesNothing) {
    eng::GameObject::destroy(&frenzy_->gameObject());
    // The frame lets the destruction take effect. From here on frenzy_ must not be used.
    runFrames(1);
    Frenzy::ForceFrenzyEnter();
    EXPECT_FALSE(Frenzy::isInFrenzy());
    EXPECT_EQ(count(PEvent::EnterFrenzy), 0);
}

TEST_F(ScoreFrenzyTest, WhirlwindHitsPropHealthOnlyAndTriplesDuringDoubleSize) {
    eng::GameObject* blade = eng::GameObject::create("whirl");
    auto* box = blade->addComponent<eng::BoxCollider>();
    box->setSize({2, 2, 2});
    // A trigger reports overlaps without pushing bodies away. Blade and target are both left where
    // they were created, so they overlap from the start.
    box->setTrigger(true);
    blade->addComponent<FrenzyWeaponCollideAttack>();
    // Raised after the weapon was added, so that it is there to hear the event.
    PowerupSize::BonusSizeStarted.raise();
    eng::GameObject* target = eng::GameObject::create("desk");
    target->setLayer(layerNumber(GameLayer::Props));
    target->addComponent<eng::BoxCollider>();
    target->addComponent<eng::Rigidbody>()->setKinematic(true);
    auto* health = target->addComponent<PropHealth>();
    health->setHealth(1000);
    runFrames(2);
    PowerupSize::BonusSizeEnded.raise();
    // The 600 lost is a single hit of 200 tripled, so the target was hit once in the two frames
    // and not once in each.
    EXPECT_EQ(health->currentHealth, 400);
    blade->broadcastMessage("enableWeapon", false);
    EXPECT_FALSE(box->enabled());
}

TEST_F(ScoreFrenzyTest, SlowMotionDividesTimeByTenAndBack) {
    // Kept for comparison, since the toggle changes the fixed step along with the time scale. Both
    // shrink by ten, so a real second still holds as many physics steps.
    float step = eng::Time::fixedDeltaTime();
    SloMo::toggleSlowMotion();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), step / 10.f);
    // The second toggle also hands the global clock back at normal speed to the tests that follow.
    SloMo::toggleSlowMotion();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), step);
}

}  // namespace
}  // namespace ruckmill::test
