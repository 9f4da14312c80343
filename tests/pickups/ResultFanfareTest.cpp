// The round's result after it is left and in the menu: the saved last score and per-mode records with their
// announcements, the plain result alternating with the coins, the fanfare's roll and its order with the coin
// roll, the one fanfare and decoration a menu visit gets, and the fanfare parameter's rule.
#include <gmock/gmock.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "pickups/FanfareModule.h"
#include "pickups/ScoreModule.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/time/Time.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Plays whole rounds and menu visits by sending events to a core that holds the wallet, fanfare
// and score modules, then checks what was saved, announced and shown. A test seeds the save
// values, lets playRound run a round up to its exit, and usually calls enterMenu, which empties
// the probe's record and notes the time. From there simulated time drives the delays and rolls,
// and the probe's log gives the events, their order and their moments. Saves, the probe and the
// modules live through the whole test, so loops over several cases must reseed the values they
// depend on and leave the menu at the end of a pass.
enum class End { GameOver, PauseQuit };

// The helpers send events synchronously, but delayed effects need runFrames or runSeconds before
// they can be checked. The module pointers are filled in while the core is built in the
// constructor, so tests may use them from their first line.
class ResultFanfareTest : public MenuCoreFixture {
protected:
    ResultFanfareTest() {
        // This is static and outlives a test, so it is cleared before the wallet is created and
        // again in the destructor. Otherwise a sum left by one test would reach the next.
        CoinModule::spentMoney = 0;
        // In the game's order: the wallet, the fanfare, the score.
        placeCore([this](Hubward& h) {
            h.add<CoinModule>();
            fanfare = h.add<FanfareModule>();
            scores = h.add<ScoreModule>();
        });
        // A count of 1 is the plain starting point: with 0 the menu shows no result at all, and
        // from 5 on the coins roll before the score.
        SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
        // The score announcement must carry this name back in its weaponName.
        SaveManager::saveValue(DataKeys::WEAPON_NAME, std::string("Hammer"));
        runFrames(1);
    }
    ~ResultFanfareTest() override { CoinModule::spentMoney = 0; }

    // Serves both to post a fanfare parameter and to set off a Fanfare directly, without a roll
    // before it.
    void sendInt(PEvent id, int32_t v) { Hubward::dispatchEvent(std::make_shared<IntPEventObject>(id, v)); }
    void sendLoop(const char* message) {
        Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::ResultLoop, message));
    }
    // The tests count on points arriving unscaled: 500 sent here are expected as a last score of
    // 500. A Car round is the exception, where they count for nothing.
    void sendPoints(int32_t n) {
        Hubward::dispatchEvent(
            std::make_shared<ScorePEventObject>(PEvent::AddScore, n, ScoreType::Normal, false, 1.f, false));
    }

    // A round of the mode with its points, ended as asked and left, up to the menu's entry; the round timer's
    // signal for the fanfare comes with a round's end either way.
    void playRound(GameMode mode, std::vector<int32_t> points, End end) {
        // The mode is set before the round's first event, so that everything from EnterGame to
        // ExitGame happens in it.
        Hubward::setMode(mode);
        send(PEvent::EnterGame);
        send(PEvent::StartCountdown);
        runSeconds(1.1);
        // An empty list is allowed and gives a round without points, as the Car tests use it.
        for (int32_t p : points) sendPoints(p);
        // This choice decides whether NewScore is announced: a quit sends Pause and never
        // GameOver. Records do not depend on it.
        if (end == End::GameOver)
            send(PEvent::GameOver);
        else
            send(PEvent::Pause);
        send(PEvent::PrepareFanfare);
        send(PEvent::ExitGame);
        // Gives work started by the exit time to finish before the caller reads the saves or
        // enters the menu.
        runSeconds(0.5);
    }
    // The record is emptied before EnterMenu goes out, so events sent during the entry itself are
    // kept and those of the round are dropped. Counts made afterwards cover this visit alone. The
    // modules keep their state, so a fanfare parameter posted by the round still applies.
    void enterMenu() {
        probe->received.clear();
        probe->timeline.clear();
        menuEnteredAt = eng::Time::timeAsDouble();
        send(PEvent::EnterMenu);
    }

    // Keeps the order of arrival, so back() is the latest event of that kind. Callers cast to the
    // payload class they expect and should assert the size before indexing.
    std::vector<PEventPtr> received(PEvent id) const {
        std::vector<PEventPtr> out;
        for (const auto& e : probe->received)
            if (e->m_event == id) out.push_back(e);
        return out;
    }
    // The sequence's own events in order, and when each came after the menu's entry.
    std::vector<int> sequence() const {
        // Works on raw event numbers. A round whose score rolls alone gives 40, 41, 45; when the
        // coins go first, 42 and 43 come in front. Other events are left out, so they cannot
        // disturb an exact comparison.
        std::vector<int> out;
        for (const auto& [id, at] : probe->timeline)
            if (id == 40 || id == 41 || id == 42 || id == 43 || id == 45) out.push_back(id);
        return out;
    }
    // Finds the first occurrence, in seconds since enterMenu, which must have run before. An event
    // that never came gives -1, so a check such as "near 1.0" fails instead of passing by chance.
    double timeOf(PEvent id) const {
        for (const auto& [got, at] : probe->timeline)
            if (got == static_cast<int>(id)) return at - menuEnteredAt;
        return -1.0;
    }
    // Objects marked for destruction can still be in the world's list, so they are skipped: a
    // decoration counts as gone as soon as its removal is ordered.
    int decorationsNamed(const std::string& name) {
        int n = 0;
        for (eng::GameObject* g : engine().world().objects()) n += g->name() == name && !g->isMarkedForDestroy();
        return n;
    }
    // Null while no result is shown, so tests assert it before reading the text. The pointer is
    // not to be used after the menu is left, since the text goes with it.
    Q2DString* result() const { return scores->resultScoreUIText.get(); }

    FanfareModule* fanfare = nullptr;
    ScoreModule* scores = nullptr;
    double menuEnteredAt = 0.0;
};

TEST_F(ResultFanfareTest, LeavingARoundSavesTheLastScoreAndTheModesRecord) {
    struct Case {
        const char* name;
        GameMode mode;
        End end;
        int32_t points;  // scored in the round (the Car mode counts none)
        float lastTime;  // the car's time left by the car's stopwatch
        // Used for Normal and PrinterJam, where a higher score wins and an equal one does not: 500
        // against 500 is no record.
        int64_t recordBefore;
        // Here the lower time wins, and 0 stands for no time yet. So 12.5 beats 14 and also a
        // record of 0, but not 11, while a last time of 0 beats nothing.
        float carBefore;
        bool record;
    } cases[] = {
        {"Normal, ran out, beaten", GameMode::Normal, End::GameOver, 500, 0.f, 100, 0.f, true},
        {"Normal, ran out, not beaten", GameMode::Normal, End::GameOver, 500, 0.f, 900, 0.f, false},
        {"Normal, ran out, only equalled", GameMode::Normal, End::GameOver, 500, 0.f, 500, 0.f, false},
        {"Normal, quit, beaten", GameMode::Normal, End::PauseQuit, 500, 0.f, 100, 0.f, true},
        {"Normal, quit, not beaten", GameMode::Normal, End::PauseQuit, 500, 0.f, 900, 0.f, false},
        {"PrinterJam, ran out, beaten", GameMode::PrinterJam, End::GameOver, 300, 0.f, 40, 0.f, true},
        {"PrinterJam, ran out, not beaten", GameMode::PrinterJam, End::GameOver, 300, 0.f, 800, 0.f, false},
        {"PrinterJam, quit, beaten", GameMode::PrinterJam, End::PauseQuit, 300, 0.f, 40, 0.f, true},
        {"PrinterJam, quit, not beaten", GameMode::PrinterJam, End::PauseQuit, 300, 0.f, 800, 0.f, false},
        {"Car, wrecked, the first time", GameMode::Car, End::GameOver, 250, 12.5f, 0, 0.f, true},
        {"Car, wrecked, faster", GameMode::Car, End::GameOver, 250, 12.5f, 0, 14.f, true},
        {"Car, wrecked, slower", GameMode::Car, End::GameOver, 250, 12.5f, 0, 11.f, false},
        {"Car, quit with an older faster time", GameMode::Car, End::PauseQuit, 250, 9.f, 0, 11.f, true},
        {"Car, quit before any car was wrecked", GameMode::Car, End::PauseQuit, 250, 0.f, 0, 0.f, false},
        {"Car, quit with no time but a record", GameMode::Car, End::PauseQuit, 250, 0.f, 0, 11.f, false},
        {"Pointless, quit", GameMode::Pointless, End::PauseQuit, 37, 0.f, 0, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no case scores, so a Pointless round can be seen to leave the last score
        // untouched.
        SaveManager::saveValue(DataKeys::LAST_SCORE, int64_t{4242});
        // Records of the modes not being played get 7000 and must still hold it afterwards, which
        // shows that a round writes its own mode's record alone.
        SaveManager::saveValue(DataKeys::HIGH_SCORE, c.mode == GameMode::Normal ? c.recordBefore : int64_t{7000});
        SaveManager::saveValue(DataKeys::HI_JAM,
                               c.mode == GameMode::PrinterJam ? static_cast<int32_t>(c.recordBefore) : 7000);
        SaveManager::saveValue(DataKeys::HI_CAR, c.carBefore);
        // Seeded by hand because no car is wrecked in this test; the round reads its time from
        // here.
        SaveManager::saveValue(DataKeys::LAST_TIME, c.lastTime);
        SaveManager::saveValue(DataKeys::ENDLES_SCORE, 0);
        // The announcements come while the round ends and is left, so the record has to be emptied
        // before playRound. No enterMenu follows that would do it.
        probe->received.clear();
        playRound(c.mode, {c.points}, c.end);
        const int64_t score = c.mode == GameMode::Car ? 0 : c.points;

        EXPECT_EQ(SaveManager::loadValueLong(DataKeys::LAST_SCORE), c.mode == GameMode::Pointless ? 4242 : score)
            << "the Pointless count is no last score";
        // Traced for Normal with 500 points: a record of 100 becomes 500, one of 900 stays 900,
        // and in any other mode the seeded 7000 stays.
        int64_t normalAfter = c.mode == GameMode::Normal && c.record ? score
                              : c.mode == GameMode::Normal           ? c.recordBefore
                                                                     : 7000;
        int32_t jamAfter =
            c.mode == GameMode::PrinterJam ? static_cast<int32_t>(c.record ? score : c.recordBefore) : 7000;
        float carAfter = c.mode == GameMode::Car && c.record ? c.lastTime : c.carBefore;
        EXPECT_EQ(SaveManager::loadValueLong(DataKeys::HIGH_SCORE), normalAfter);
        EXPECT_EQ(SaveManager::loadValueInt(DataKeys::HI_JAM), jamAfter);
        EXPECT_FLOAT_EQ(SaveManager::loadValueFloat(DataKeys::HI_CAR), carAfter);

        // Only a round that ran out announces its score; a record is announced however the round was left.
        auto scored = received(PEvent::NewScore);
        // A failed size check must stop here, since the payload is then read by index.
        ASSERT_EQ(scored.size(), c.end == End::GameOver ? 1u : 0u);
        if (!scored.empty()) {
            auto p = std::dynamic_pointer_cast<PostGamePEventObject>(scored[0]);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->lastGameValue, score);
            EXPECT_EQ(p->weaponName, "Hammer");
        }
        auto records = received(PEvent::NewHighScore);
        ASSERT_EQ(records.size(), c.record ? 1u : 0u);
        if (c.record) {
            // The payload carries the score in every mode, so a Car record announces 0 and not its
            // time.
            EXPECT_EQ(std::dynamic_pointer_cast<LongPEventObject>(records[0])->m_int, score);
            auto params = received(PEvent::FanfareParameter);
            ASSERT_FALSE(params.empty());
            // Other parameters may have been posted earlier, so the last one is checked: a record
            // posts 5.
            EXPECT_EQ(std::dynamic_pointer_cast<IntPEventObject>(params.back())->m_int, 5);
            EXPECT_EQ(fanfare->fanfareParameter, 5);
        } else {
            EXPECT_EQ(fanfare->fanfareParameter, 0) << "nothing special: no coins either";
        }
        // Leaving the menu resets the fanfare parameter to 0. Without this, the 5 of a record
        // would carry over into the next case and spoil its check for 0.
        send(PEvent::ExitMenu);
    }
}

// Lower times win, so an unset time of 0 would beat any real one if it were compared as it stands.
// The second pass checks that the first has left nothing behind that changes the answer.
TEST_F(ResultFanfareTest, ACarQuitBeforeAnyWreckIsNeverARecordAgain) {
    // "last_time" stays 0 until a car is wrecked: quitting twice records nothing either time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        probe->received.clear();
        playRound(GameMode::Car, {}, End::PauseQuit);
        EXPECT_EQ(count(PEvent::NewHighScore), 0);
        EXPECT_FLOAT_EQ(SaveManager::loadValueFloat(DataKeys::HI_CAR), 0.f);
        send(PEvent::ExitMenu);
    }
}

TEST_F(ResultFanfareTest, APrinterJamRecordBeyondTheIntRangeIsHeldAtItsTop) {
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    // The points add up to 4294967297. Cut to 32 bits that would be 1, which is below this 10, so
    // a sum narrowed too early would show up as a missing record.
    SaveManager::saveValue(DataKeys::HI_JAM, 10);
    playRound(GameMode::PrinterJam, {TOP, TOP, 3}, End::GameOver);
    EXPECT_EQ(scores->score, 2 * int64_t{TOP} + 3);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::HI_JAM), TOP);
    EXPECT_EQ(SaveManager::loadValueLong(DataKeys::LAST_SCORE), 2 * int64_t{TOP} + 3) << "the last score is 64-bit";
    EXPECT_EQ(count(PEvent::NewHighScore), 1);
    send(PEvent::ExitMenu);

    // At the top already: another huge round holds it, without a second record.
    probe->received.clear();
    // The round's 4294967294 is above the stored 2147483647 as a plain number. It must be capped
    // before the comparison, or every huge round would announce a record again.
    playRound(GameMode::PrinterJam, {TOP, TOP}, End::GameOver);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::HI_JAM), TOP);
    EXPECT_EQ(count(PEvent::NewHighScore), 0);
}

TEST_F(ResultFanfareTest, TheCoinsRollFirstFromTheFifthRoundOn) {
    constexpr double NEAR = 0.05;
    // The two counts sit on either side of the limit: 4 rounds still roll the score alone, 5 put
    // the coins first.
    for (int32_t roundCount : {4, 5}) {
        SCOPED_TRACE(roundCount);
        SaveManager::saveValue(DataKeys::ROUND_COUNT, roundCount);
        // The second pass merely equals the 2000 saved by the first and so is no record, yet its
        // sequence must end with the fanfare event as well.
        playRound(GameMode::Normal, {2000}, End::GameOver);
        enterMenu();
        // Long enough for the slower order: 1 + 0.5 + 1 s until the score slams in, 0.5 s until it
        // rolls, the roll, and 0.5 s until the fanfare.
        runSeconds(5.0);
        const bool coinsFirst = roundCount > 4;
        if (coinsFirst) {
            EXPECT_THAT(sequence(), ElementsAre(42, 43, 40, 41, 45));
            // The coins slam in 1 s after the entry and settle 0.5 s later; the score follows 1 s after that.
            EXPECT_NEAR(timeOf(PEvent::StartUpdatingCoins), 1.0, NEAR);
            EXPECT_NEAR(timeOf(PEvent::StopUpdatingCoins) - timeOf(PEvent::StartUpdatingCoins), 0.5, NEAR);
            EXPECT_NEAR(timeOf(PEvent::StartUpdatingScores) - timeOf(PEvent::StopUpdatingCoins), 1.0, NEAR);
        } else {
            EXPECT_THAT(sequence(), ElementsAre(40, 41, 45));
            EXPECT_NEAR(timeOf(PEvent::StartUpdatingScores), 1.0, NEAR);
        }
        // The score slams in, rolls from 0.5 s later in 20 steps, and the fanfare goes out 0.5 s after it ends.
        double roll = timeOf(PEvent::StopUpdatingScores) - timeOf(PEvent::StartUpdatingScores);
        // 2000 points make 20 steps of 100. A step can only happen on a frame and may so take
        // longer than its nominal length; the upper limit allows for twice that.
        EXPECT_GT(roll, 0.5 + 20 * Q2DString::ROLL_STEP_SECONDS - NEAR);
        EXPECT_LT(roll, 0.5 + 40 * Q2DString::ROLL_STEP_SECONDS + NEAR);
        EXPECT_NEAR(timeOf(PEvent::Fanfare) - timeOf(PEvent::StopUpdatingScores), 0.5, NEAR);
        auto sounds = received(PEvent::EffectAudio);
        ASSERT_EQ(sounds.size(), coinsFirst ? 2u : 1u) << "each slam with its sound";
        EXPECT_EQ(std::dynamic_pointer_cast<MessagePEventObject>(sounds.back())->m_message, "SlamInScreen");
        // timeOf gives the first sound, which belongs to the coins when they go first and to the
        // score otherwise, so the moment it is measured from changes with the order.
        EXPECT_NEAR(timeOf(PEvent::EffectAudio) -
                        (coinsFirst ? timeOf(PEvent::StartUpdatingCoins) : timeOf(PEvent::StartUpdatingScores)),
                    0.1, NEAR);
        ASSERT_TRUE(result());
        EXPECT_EQ(result()->getText(), "2000");
        send(PEvent::ExitMenu);
    }
}

TEST_F(ResultFanfareTest, ACarRoundGetsOneFanfareAndOneDecoration) {
    for (int32_t roundCount : {1, 5}) {
        SCOPED_TRACE(roundCount);
        SaveManager::saveValue(DataKeys::ROUND_COUNT, roundCount);
        // Cleared in each pass, because the second 9.3 would otherwise only equal the first and
        // bring no record, and with it no fanfare value of 5.
        SaveManager::saveValue(DataKeys::HI_CAR, 0.f);
        SaveManager::saveValue(DataKeys::LAST_TIME, 9.3f);
        playRound(GameMode::Car, {}, End::GameOver);
        enterMenu();
        // Just past the 1 s delay. With a round count of 5 as well the result is already there, so
        // a Car round does not wait for coins.
        runSeconds(1.1);
        ASSERT_TRUE(result());
        EXPECT_EQ(result()->getText(), "0:09:3") << "the car's time at once, no roll";
        // Far longer than the fanfare's delay and the 3.5 s rhythm of the plain result, so a
        // second fanfare or a started loop would be caught.
        runSeconds(12.0);
        EXPECT_EQ(count(PEvent::StopUpdatingScores), 1);
        ASSERT_EQ(count(PEvent::Fanfare), 1);
        EXPECT_EQ(std::dynamic_pointer_cast<IntPEventObject>(received(PEvent::Fanfare)[0])->m_int, 5);
        EXPECT_EQ(decorationsNamed(FanfareModule::POST_IT_TEMPLATE), 1);
        EXPECT_EQ(count(PEvent::EffectAudio), 0) << "the car's time comes in silently";
        EXPECT_EQ(count(PEvent::ResultLoop), 0) << "no coins to alternate with";
        EXPECT_EQ(result()->getText(), "0:09:3");
        send(PEvent::ExitMenu);
        runFrames(1);
        EXPECT_EQ(decorationsNamed(FanfareModule::POST_IT_TEMPLATE), 0) << "leaving the menu removes it";
    }
}

TEST_F(ResultFanfareTest, TheFanfareComesOncePerMenuVisitWhateverEndsTheRollAgain) {
    // Sent directly and not through enterMenu, which would empty the probe's record: the count of
    // 2 further down covers both visits.
    send(PEvent::EnterMenu);
    sendInt(PEvent::FanfareParameter, 5);
    send(PEvent::StopUpdatingScores);
    // This second end comes while the fanfare is still waiting, the one after 0.6 s when it has
    // already gone out. Neither may bring another.
    send(PEvent::StopUpdatingScores);
    runSeconds(0.6);
    send(PEvent::StopUpdatingScores);
    runSeconds(0.6);
    EXPECT_EQ(count(PEvent::Fanfare), 1);
    EXPECT_EQ(decorationsNamed(FanfareModule::POST_IT_TEMPLATE), 1);
    // A new visit may have its own.
    send(PEvent::ExitMenu);
    send(PEvent::EnterMenu);
    sendInt(PEvent::FanfareParameter, 5);
    send(PEvent::StopUpdatingScores);
    runSeconds(0.6);
    EXPECT_EQ(count(PEvent::Fanfare), 2);
    runFrames(1);
    // One and not two, because leaving the menu took the first visit's decoration away.
    EXPECT_EQ(decorationsNamed(FanfareModule::POST_IT_TEMPLATE), 1);
}

TEST_F(ResultFanfareTest, SmallResultsStillRollToTheEndAndReachTheFanfare) {
    struct Case {
        int32_t points;
        // The counts fit a step of points / 20 in whole numbers, but at least 1. For 47 the step
        // is 2: 23 steps reach 46 and the 24th stops at 47. For 19 the division gives 0, so it
        // climbs by 1 in 19 steps.
        int steps;  // texts shown on the way up from 0
    } cases[] = {{1, 1}, {7, 7}, {19, 19}, {20, 20}, {47, 24}, {1980, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // With the record back at 0 even a single point is a record, so the expected fanfare value
        // is 5 in every case, whatever their order.
        SaveManager::saveValue(DataKeys::HIGH_SCORE, int64_t{0});
        playRound(GameMode::Normal, {c.points}, End::GameOver);
        enterMenu();
        // Between the slam at 1 s and the start of the roll at 1.5 s, when the text still stands
        // at 0.
        runSeconds(1.4);
        ASSERT_TRUE(result());
        EXPECT_EQ(result()->getText(), "0") << "slammed in at 0";
        std::vector<std::string> shown;
        // The limit of 120 frames turns a roll that never ends into a failed check instead of an
        // endless loop.
        for (int f = 0; f < 120 && count(PEvent::StopUpdatingScores) == 0; ++f) {
            runFrames(1);
            // A text stays up for several frames, so it is noted only when it changes. The list
            // then holds the starting 0 and one entry per step.
            if (shown.empty() || shown.back() != result()->getText()) shown.push_back(result()->getText());
        }
        EXPECT_EQ(count(PEvent::StopUpdatingScores), 1);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), std::to_string(c.points));
        EXPECT_EQ(static_cast<int>(shown.size()) - 1, c.steps) << "the first text is the slammed-in 0";
        runSeconds(0.6);
        ASSERT_EQ(count(PEvent::Fanfare), 1);
        EXPECT_EQ(std::dynamic_pointer_cast<IntPEventObject>(received(PEvent::Fanfare)[0])->m_int, 5);
        send(PEvent::ExitMenu);
    }
}

TEST_F(ResultFanfareTest, TheHighestFanfareParameterWinsAndChoosesTheDecoration) {
    struct Case {
        const char* name;
        std::vector<int32_t> posted;
        int32_t fanfare;
        const char* decoration;  // "" for none
    } cases[] = {
        {"nothing posted", {}, 0, ""},
        {"a rich round", {3}, 3, FanfareModule::COIN_RAIN_TEMPLATE},
        {"a record and a rich round", {5, 3}, 5, FanfareModule::POST_IT_TEMPLATE},
        {"a rich round and a record", {3, 5}, 5, FanfareModule::POST_IT_TEMPLATE},
        {"an unknown higher value is basic", {3, 9}, 9, ""},
        {"a lower value changes nothing", {5, 0}, 5, FanfareModule::POST_IT_TEMPLATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent before the first case too, so that each one starts with a parameter of 0 and no
        // decoration or fanfare from before.
        send(PEvent::ExitMenu);
        runFrames(1);
        EXPECT_EQ(fanfare->fanfareParameter, 0) << "reset when the menu is left";
        enterMenu();
        // The order of posting must not matter: 5 then 3 and 3 then 5 both end at 5. The 9 wins
        // over the 3 as well, but has no decoration of its own.
        for (int32_t p : c.posted) sendInt(PEvent::FanfareParameter, p);
        send(PEvent::StopUpdatingScores);
        // 0.4 s and then 0.2 s more enclose the half-second delay from both sides.
        runSeconds(0.4);
        EXPECT_EQ(count(PEvent::Fanfare), 0) << "half a second after the roll";
        runSeconds(0.2);
        ASSERT_EQ(count(PEvent::Fanfare), 1);
        EXPECT_EQ(std::dynamic_pointer_cast<IntPEventObject>(received(PEvent::Fanfare)[0])->m_int, c.fanfare);
        for (const char* name : {FanfareModule::POST_IT_TEMPLATE, FanfareModule::COIN_RAIN_TEMPLATE})
            EXPECT_EQ(decorationsNamed(name), std::string(name) == c.decoration ? 1 : 0) << name;
    }
}

TEST_F(ResultFanfareTest, DraggingOrLeavingCancelsThePendingFanfareAndRemovesTheDecoration) {
    for (PEvent cancel : {PEvent::ScreenDragStarted, PEvent::ExitMenu}) {
        SCOPED_TRACE(static_cast<int>(cancel));
        enterMenu();
        sendInt(PEvent::FanfareParameter, 3);
        // The module puts up the decoration for a Fanfare event whoever sends it. So there is
        // something to remove while its own fanfare has still to come.
        sendInt(PEvent::Fanfare, 3);
        runFrames(1);
        EXPECT_EQ(decorationsNamed(FanfareModule::COIN_RAIN_TEMPLATE), 1);
        send(PEvent::StopUpdatingScores);
        send(cancel);
        // Twice the delay, so a fanfare that was not cancelled would have raised the count to 2.
        runSeconds(1.0);
        EXPECT_EQ(count(PEvent::Fanfare), 1) << "the one sent by hand; none from the module";
        EXPECT_EQ(decorationsNamed(FanfareModule::COIN_RAIN_TEMPLATE), 0);
        EXPECT_EQ(fanfare->fanfareParameter, 0);
        send(PEvent::ExitMenu);
    }
}

TEST_F(ResultFanfareTest, ThePlainResultAlternatesWithTheCoinsAndGoesWithTheMenu) {
    SaveManager::saveValue(DataKeys::LAST_SCORE, int64_t{1234});
    SaveManager::saveValue(DataKeys::LAST_COINS, 56);
    Hubward::setMode(GameMode::Normal);
    enterMenu();
    // 0.45 s and 0.55 s after the entry enclose the moment the plain result appears.
    runSeconds(0.45);
    EXPECT_FALSE(result()) << "half a second after the entry";
    runSeconds(0.1);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->getText(), "1234");
    EXPECT_FLOAT_EQ(result()->size, 0.55f);
    EXPECT_EQ(result()->xAlignment, FAlign::CENTER);
    EXPECT_EQ(result()->yAlignment, FAlign::CENTER);
    EXPECT_EQ(result()->fontColor, FontColor::Silver);
    EXPECT_FLOAT_EQ(result()->getPosition().x, 320.f);
    EXPECT_FLOAT_EQ(result()->getPosition().y, -17.f);
    Q2DString* shown = result();
    // Brings the visit to 3.55 s, by which time the first handover has been sent. The next waits
    // of 3.6 and 3.5 s each take in one more.
    runSeconds(3.0);
    // The score hands over to the coins and back: "Coins" from here, "Score" from the wallet 3.5 s later.
    auto messages = [&] {
        std::vector<std::string> out;
        for (const auto& e : received(PEvent::ResultLoop))
            out.push_back(std::dynamic_pointer_cast<MessagePEventObject>(e)->m_message);
        return out;
    };
    EXPECT_THAT(messages(), ElementsAre("Coins"));
    runSeconds(3.6);
    EXPECT_THAT(messages(), ElementsAre("Coins", "Score"));
    runSeconds(3.5);
    EXPECT_THAT(messages(), ElementsAre("Coins", "Score", "Coins"));
    EXPECT_EQ(result(), shown) << "the same text fades in and out";
    EXPECT_EQ(count(PEvent::StartUpdatingScores), 0) << "no fanfare without a round";

    send(PEvent::ExitMenu);
    EXPECT_FALSE(result());
    // More than a full turn from score to coins and back, which takes about 7 s, so a loop still
    // running would have sent another message.
    runSeconds(8.0);
    EXPECT_EQ(messages().size(), 3u) << "the loop stops with the menu";
}

TEST_F(ResultFanfareTest, ThePlainResultAfterACarRoundShowsZeroAndStays) {
    SaveManager::saveValue(DataKeys::LAST_TIME, 9.3f);
    playRound(GameMode::Car, {}, End::GameOver);
    // The fanfare belongs to the first visit; a later one shows the plain result.
    enterMenu();
    runSeconds(3.0);
    send(PEvent::ExitMenu);
    enterMenu();
    runSeconds(0.6);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->getText(), "0") << "the last score of a Car round";
    // The first handover comes within about 3.5 s of an entry, so 8 s without one shows that the
    // zero does not alternate.
    runSeconds(8.0);
    EXPECT_EQ(count(PEvent::ResultLoop), 0);
    EXPECT_EQ(count(PEvent::StartUpdatingScores), 0);
}

TEST_F(ResultFanfareTest, BeforeTheFirstRoundTheMenuShowsNoResult) {
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 0);
    // A score is there to be shown, so the empty menu must come from the round count of 0 and not
    // from a missing value.
    SaveManager::saveValue(DataKeys::LAST_SCORE, int64_t{99});
    enterMenu();
    runSeconds(5.0);
    EXPECT_FALSE(result());
    EXPECT_EQ(count(PEvent::ResultLoop), 0);
}

TEST_F(ResultFanfareTest, ADamagedLastScoreShowsZeroWithOneLine) {
    SaveManager::saveValue(DataKeys::LAST_SCORE, int64_t{-50});
    // Has to exist before the menu is entered, as the warning comes from reading the score there.
    // A second warning of any kind would fail the count.
    eng::LogCapture log;
    enterMenu();
    runSeconds(0.6);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->getText(), "0");
}

TEST_F(ResultFanfareTest, TheRecordsNoteIsSlappedOnInViewJustAboveTheResult) {
    // Needs neither a round nor a menu visit. The note is read straight after the event, so it
    // must be created during the dispatch and not in a later frame.
    sendInt(PEvent::Fanfare, 5);
    eng::GameObject* note = fanfare->postiteffectobject.get();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->name(), FanfareModule::POST_IT_TEMPLATE);
    EXPECT_EQ(note->layer(), layerNumber(GameLayer::Ui3D)) << "only the 3D UI camera draws it";
    // Two frames in, the note is still shrinking from its large start; half a second later it must
    // rest at exactly 1.
    runFrames(2);
    EXPECT_GT(note->transform().localScale().x, 1.2f) << "it comes in big";
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(note->transform().localScale().x, 1.f) << "and lands at its size";

    eng::Camera* cam3D = Q3D::getCamera();
    eng::Camera* cam2D = eng::Camera::main();
    ASSERT_TRUE(cam3D && cam2D);
    // The note and the number are drawn by different cameras, so their world positions cannot be
    // compared. Each goes through its own camera to screen pixels, where y grows upwards and a
    // larger value means higher.
    eng::Vector3 at = cam3D->worldToScreenPoint(note->transform().position());
    eng::Vector3 number = cam2D->worldToScreenPoint(ScoreModule::RESULT_POSITION);
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // Checked first because a point behind the camera can also give x and y within the screen.
    EXPECT_GT(at.z, 0.f) << "in front of the camera";
    EXPECT_GT(at.x, w * 0.5f);
    EXPECT_LT(at.x, w);
    EXPECT_LT(at.y, h);
    EXPECT_GT(at.y, number.y) << "above the result";
    EXPECT_NEAR(at.x, number.x, w * 0.1f) << "over it";
}

}  // namespace
}  // namespace ruckmill::test
