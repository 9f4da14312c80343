/*
 * Keeps the points of a round and turns them into saved results, record announcements and the
 * result text of the menu. Events drive it all through handleEvent: the countdown creates the
 * counter, AddScore feeds it, and leaving the round passes the total to processResult. The menu
 * side reads the result back from the save rather than from the running score, so processResult
 * has to have stored it first. Delayed texts run as routines, and the events that change what is
 * on screen stop the pending ones first, so a late text can't appear in the wrong place.
 */
#include "pickups/ScoreModule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "pickups/CarTimerModule.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {
constexpr float HIDE_SECONDS = 0.25f;
constexpr float RESULT_IN_DELAY = 0.5f;
constexpr float RESULT_SHOWN_SECONDS = 3.f;
constexpr float FANFARE_SHOWN_SECONDS = 10.f;
constexpr float SLAM_SOUND_DELAY = 0.1f;

void post(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }

void postResultLoop(const char* message) {
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::ResultLoop, message));
}

// With no round on record, entering the menu shows no result, and neither result routine goes on
// to post "Coins".
bool roundsPlayed() { return SaveManager::loadValueInt(DataKeys::ROUND_COUNT) > 0; }

// A damaged saved score reads as no score, with one line.
int64_t savedLastScore() {
    int64_t last = SaveManager::loadValueLong(DataKeys::LAST_SCORE);
    if (last >= 0) return last;
    eng::Log::warning("saved \"", DataKeys::LAST_SCORE, "\" is negative (", last, "); the result shows 0");
    return 0;
}

Q2DString* createResultText(const std::string& text) {
    return Q2DString::createString<Q2DString>(text, ScoreModule::RESULT_POSITION, ScoreModule::RESULT_FONT_SIZE,
                                              FAlign::CENTER, FAlign::CENTER, FontColor::Silver);
}
}  // namespace

void ScoreModule::start() {
    eng::Camera* cam = eng::Camera::main();
    // Positions count from the screen's centre, so the left edge is minus half the scaled width. A
    // 1280 wide screen with a factor of 0.5 gives 320, and the counter starts at -320 + 35 = -285.
    float halfWidth = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor;
    SCORE_POSITION_INGAME = {-halfWidth + 35.f, (cam ? cam->orthographicSize : 0.f) - 10.f, 0.f};
}

void ScoreModule::onDestroy() {
    Q2DString* text = gameScoreUIText.get();
    Q2D::safeDestroy(text);
    gameScoreUIText.reset();
    removeResult();
    AbstractModule::onDestroy();
}

void ScoreModule::handleEvent(const PEventPtr& e) {
    GameMode mode = Hubward::gameMode();
    switch (e->m_event) {
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            stopAllRoutines();
            // PrepareFanfare has to arrive before this event: the flag suppresses the plain result
            // for one entry, leaving the place to the fanfare, and is cleared right after the test
            // so the next entry shows the result again.
            if (roundsPlayed() && !prepareFanfare) startRoutine(resultIn(savedLastScore()), "resultIn");
            prepareFanfare = false;
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            // Stopping comes before removing: a resultIn still in its wait would otherwise create
            // the text again after the menu is gone.
            stopAllRoutines();
            removeResult();
            break;
        case PEvent::EnterGame:
            // Only GameOver sets this again, so a round left early reaches processResult with
            // false and sends no NewScore.
            lastGameFinishedProperly = false;
            score = 0;
            // This mode carries its count on from the value the Pause case stores; the others
            // start from 0.
            if (mode == GameMode::Pointless) {
                int32_t carried = SaveManager::loadValueInt(DataKeys::ENDLES_SCORE);
                if (carried < 0)
                    eng::Log::warning("saved \"", DataKeys::ENDLES_SCORE, "\" is negative (", carried,
                                      "); the count starts at 0");
                else
                    score = carried;
            }
            break;
        case PEvent::ExitGame:
            stopAllRoutines();
            // The text fades and removes itself, while the handle is dropped at once. From here
            // addScore finds no counter, so the total can't change any more when processResult
            // saves it.
            if (Q2DString* text = gameScoreUIText.get()) text->fadeOutAndRemove(HIDE_SECONDS);
            gameScoreUIText.reset();
            processResult();
            break;
        case PEvent::GameOver:
            lastGameFinishedProperly = true;
            break;
        case PEvent::Pause:
            if (mode == GameMode::Pointless) {
                // The saved count is an int; a count beyond it is held at its top.
                int64_t kept = std::min<int64_t>(score, std::numeric_limits<int32_t>::max());
                SaveManager::saveValue(DataKeys::ENDLES_SCORE, static_cast<int32_t>(kept));
            }
            break;
        case PEvent::StartCountdown:
            // Car rounds get no counter, and without one addScore ignores points.
            if (mode == GameMode::Car) break;
            stopAllRoutines();
            startRoutine(createGameScoreLater(), "createGameScore");
            break;
        case PEvent::AddScore:
            if (auto p = payloadAs<ScorePEventObject>(e); p && !p->tutorial) addScore(p->scoreCount);
            break;
        case PEvent::StartUpdatingScores:
            stopAllRoutines();
            startFanfare();
            break;
        case PEvent::PrepareFanfare:
            prepareFanfare = true;
            break;
        case PEvent::ResultLoop:
            if (auto p = payloadAs<MessagePEventObject>(e)) {
                stopAllRoutines();
                // "Coins" only fades the text out and keeps it, so a later "Score" lets resultIn
                // fade the same text in again.
                if (p->m_message == "Score") {
                    startRoutine(resultIn(savedLastScore()), "resultIn");
                } else if (p->m_message == "Coins") {
                    if (Q2DString* text = resultScoreUIText.get()) text->fadeOut(0.f);
                }
            }
            break;
        default:
            break;
    }
}

// Leaving the round during the wait stops this routine, so no counter appears after the round.
eng::Routine ScoreModule::createGameScoreLater() {
    co_await eng::WaitSeconds(1.f);
    createGameScore();
}

void ScoreModule::createGameScore() {
    // An earlier counter goes first, so a repeated countdown never leaves two on screen.
    Q2DString* old = gameScoreUIText.get();
    Q2D::safeDestroy(old);
    bool pointless = Hubward::gameMode() == GameMode::Pointless;
    std::string text = pointless ? POINTLESSPREFIX + std::to_string(score) : std::to_string(score);
    Q2DString* created = Q2DString::createString<Q2DString>(text, SCORE_POSITION_INGAME, pointless ? 0.45f : 0.75f,
                                                            FAlign::LEFT, FAlign::TOP, FontColor::Silver);
    gameScoreUIText = created;
    if (created) created->bounceOnceFast(0.f);
}

void ScoreModule::addScore(int64_t addition) {
    Q2DString* text = gameScoreUIText.get();
    // Without a counter the points are lost to the total as well, not just to the display.
    if (!text) return;
    if (addition < 0) {
        eng::Log::warning("a score of ", addition, " points is ignored; the counter only counts up");
        return;
    }
    score += addition;
    // The new roll starts where the last one was headed, so the counter never runs backwards.
    text->stopRoutine("rollNumber");
    // With 500 points and 50 more, the score is already 550 here and the roll runs from 500 to
    // 550.
    text->rollNumber(score - addition, score, ROLL_STEP,
                     Hubward::gameMode() == GameMode::Pointless ? POINTLESSPREFIX : "", false, PEvent::None);
}

void ScoreModule::removeResult() {
    Q2DString* text = resultScoreUIText.get();
    Q2D::safeDestroy(text);
    resultScoreUIText.reset();
}

void ScoreModule::processResult() {
    GameMode mode = Hubward::gameMode();
    if (mode != GameMode::Pointless) SaveManager::saveValue(DataKeys::LAST_SCORE, score);
    if (lastGameFinishedProperly)
        Hubward::dispatchEvent(std::make_shared<PostGamePEventObject>(
            PEvent::NewScore, score, SaveManager::loadValueString(DataKeys::WEAPON_NAME)));
    bool record = false;
    switch (mode) {
        case GameMode::Car: {
            // The car's time is written only when the car is wrecked: a round left before that leaves 0,
            // which is no time at all. A best time of 0 (or a damaged one) means there is none yet.
            float t = SaveManager::loadValueFloat(DataKeys::LAST_TIME);
            float best = SaveManager::loadValueFloat(DataKeys::HI_CAR);
            // A lower time wins: 40 beats a best of 42.5, and also a best of 0. The negated
            // comparison holds for NaN too, which a plain test for zero would miss.
            record = std::isfinite(t) && t > 0.f && (!(best > 0.f) || !std::isfinite(best) || t < best);
            if (record) SaveManager::saveValue(DataKeys::HI_CAR, t);
            break;
        }
        case GameMode::PrinterJam: {
            // The saved record is an int: a score beyond it is held at its top, and only beating the held
            // value counts, so a round at the top does not repeat the record.
            auto kept = static_cast<int32_t>(std::min<int64_t>(score, std::numeric_limits<int32_t>::max()));
            // A score of 3,000,000,000 is held at 2,147,483,647; once that is saved, the strict
            // comparison reports no further record.
            record = SaveManager::loadValueInt(DataKeys::HI_JAM) < kept;
            if (record) SaveManager::saveValue(DataKeys::HI_JAM, kept);
            break;
        }
        case GameMode::Normal:
            record = SaveManager::loadValueLong(DataKeys::HIGH_SCORE) < score;
            if (record) SaveManager::saveValue(DataKeys::HIGH_SCORE, score);
            break;
        // Modes without a record leave the flag false and announce nothing.
        default:
            break;
    }
    if (!record) return;
    Hubward::dispatchEvent(std::make_shared<LongPEventObject>(PEvent::NewHighScore, score));
    Hubward::dispatchEvent(
        std::make_shared<IntPEventObject>(PEvent::FanfareParameter, Constants::FANFARE_INT_HIGHSCORE));
}

// Both ways end in StopUpdatingScores: the car's posts it at once, the score's when its roll is
// done.
void ScoreModule::startFanfare() {
    if (Hubward::gameMode() == GameMode::Car)
        fanfareCar();
    else
        startRoutine(fanfareIn(savedLastScore()), "fanfareIn");
}

void ScoreModule::fanfareCar() {
    removeResult();
    resultScoreUIText = createResultText(CarTimerModule::buildString(SaveManager::loadValueFloat(DataKeys::LAST_TIME)));
    if (Q2DString* text = resultScoreUIText.get()) text->slamInScreen();
    // The time is the whole result and comes in without the slam's sound. No roll follows it: the score
    // roll ends here, once, so the menu gets one fanfare.
    post(PEvent::StopUpdatingScores);
}

eng::Routine ScoreModule::resultIn(int64_t result) {
    co_await eng::WaitSeconds(RESULT_IN_DELAY);
    // The number is used only when a text is created; one that was merely faded out comes back
    // with the number it had.
    if (!resultScoreUIText.get()) resultScoreUIText = createResultText(std::to_string(result));
    if (Q2DString* text = resultScoreUIText.get()) text->fadeIn(0.f);
    // The Car result has no coins to alternate with.
    if (!roundsPlayed() || Hubward::gameMode() == GameMode::Car) co_return;
    co_await eng::WaitSeconds(RESULT_SHOWN_SECONDS);
    postResultLoop("Coins");
}

eng::Routine ScoreModule::fanfareIn(int64_t result) {
    // Unlike resultIn, this never reuses a text, since the roll has to begin at "0".
    removeResult();
    resultScoreUIText = createResultText("0");
    if (Q2DString* text = resultScoreUIText.get()) text->slamInScreen();
    dispatchDelayedEvent(SLAM_SOUND_DELAY, std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "SlamInScreen"));
    co_await eng::WaitSeconds(RESULT_IN_DELAY);
    // A small result would step by 0 and never arrive, and nothing would follow the roll.
    int64_t step = std::max<int64_t>(1, result / FANFARE_ROLL_STEPS);
    // A result of 5000 rolls in steps of 250; for 12 the division gives 0, so it steps by 1. The
    // roll posts StopUpdatingScores itself, and without a text it is posted directly, so the event
    // still comes.
    if (Q2DString* text = resultScoreUIText.get())
        text->rollNumber(0, result, step, "", true, PEvent::StopUpdatingScores);
    else
        post(PEvent::StopUpdatingScores);
    if (!roundsPlayed()) co_return;
    // This wait starts together with the roll, so the rolling time is part of the ten seconds.
    co_await eng::WaitSeconds(FANFARE_SHOWN_SECONDS);
    postResultLoop("Coins");
}

}  // namespace ruckmill
