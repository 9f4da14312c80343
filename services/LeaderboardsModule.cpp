/*
 * Keeps the menu's record label in step with the saved record of the current game mode. The text
 * on show lives in lastShownHighscore, which start and EnterGame refresh; a round that beats the
 * record leaves it alone, so the menu first shows the old value. NewHighScore raises hiscore, and
 * the next Fanfare spends it on newRecord, which swaps in the new text and adds the stamp.
 * ExitMenu stops the routines and takes both widgets away.
 */
#include "services/LeaderboardsModule.h"

#include <memory>

#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "pickups/CarTimerModule.h"
#include "platform/random/Random.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {
namespace {
constexpr float LABEL_DELAY = 0.5f;
constexpr float FADE_SECONDS = 0.25f;
constexpr float STAMP_DELAY = 0.5f;
constexpr float SLAM_SOUND_DELAY = 0.1f;
constexpr const char* EMPTY_CAR_RECORD = "-:--:-";
}  // namespace

std::string LeaderboardsModule::buildHiScoreString() {
    switch (Hubward::gameMode()) {
        case GameMode::PrinterJam:
            return std::to_string(SaveManager::loadValueInt(DataKeys::HI_JAM));
        case GameMode::Car: {
            // A stored 0 counts as no record and shows as dashes; other times go through
            // CarTimerModule.
            const float seconds = SaveManager::loadValueFloat(DataKeys::HI_CAR);
            return seconds == 0.f ? EMPTY_CAR_RECORD : CarTimerModule::buildString(seconds);
        }
        default:
            return std::to_string(SaveManager::loadValueLong(DataKeys::HIGH_SCORE));
    }
}

void LeaderboardsModule::start() { lastShownHighscore = buildHiScoreString(); }

void LeaderboardsModule::onDestroy() {
    removeLabel();
    AbstractModule::onDestroy();
}

void LeaderboardsModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterGame:
            // Kept through the round, so the menu afterwards can show the old record fall to the new one.
            lastShownHighscore = buildHiScoreString();
            break;
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            // No label until a round has been counted. The delay runs as a routine, so ExitMenu
            // can stop it before the label appears.
            if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) > 0) startRoutine(createLabelLater(), "label");
            prepareFanfare = false;
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            // A record whose fanfare never came is dropped here, so it cannot set off the stamp on
            // a later visit.
            hiscore = false;
            stopAllRoutines();
            removeLabel();
            break;
        case PEvent::NewHighScore:
            hiscore = true;
            break;
        case PEvent::PrepareFanfare:
            prepareFanfare = true;
            break;
        case PEvent::Fanfare:
            if (hiscore) {
                startRoutine(newRecord(), "record");
                hiscore = false;
            }
            break;
        default:
            break;
    }
}

// Clears the old stamp along with the old text, so newRecord has to create its stamp after this
// call.
void LeaderboardsModule::createLabel(FontColor color) {
    removeLabel();
    highscoreText = Q2DString::createString<Q2DString>(lastShownHighscore, {-320.f, -17.f, 0.f}, 0.55f, FAlign::CENTER,
                                                       FAlign::CENTER, color);
}

void LeaderboardsModule::removeLabel() {
    if (Q2DString* text = highscoreText.get()) text->destroy();
    if (Q2DSprite* stamp = highscoreStamp.get()) stamp->destroy();
    highscoreText.reset();
    highscoreStamp.reset();
}

eng::Routine LeaderboardsModule::createLabelLater() {
    co_await eng::WaitSeconds(LABEL_DELAY);
    createLabel(FontColor::Silver);
}

// Counted from the fanfare, the new text slams in at 0.25 s and the stamp at 0.75 s, each with its
// sound dispatched 0.1 s later.
eng::Routine LeaderboardsModule::newRecord() {
    if (Q2DString* text = highscoreText.get()) text->fadeOut(0.f);
    co_await eng::WaitSeconds(FADE_SECONDS);
    lastShownHighscore = buildHiScoreString();
    createLabel(FontColor::Silver);
    if (Q2DString* text = highscoreText.get()) text->slamInScreen();
    dispatchDelayedEvent(SLAM_SOUND_DELAY, std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "SlamInScreen"));
    co_await eng::WaitSeconds(STAMP_DELAY);
    const float angle = eng::Random::range(STAMP_MIN_ANGLE, STAMP_MAX_ANGLE);
    highscoreStamp = Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::StickerHighscore),
                                       {-230.f, 40.f, 0.f}, -angle, 100);
    if (Q2DSprite* stamp = highscoreStamp.get()) stamp->slamInScreen();
    dispatchDelayedEvent(SLAM_SOUND_DELAY, std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "SlamInScreen"));
}

}  // namespace ruckmill
