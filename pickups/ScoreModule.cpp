/*
 * Counts the round's points and shows them in a text widget, driven by bus events. EnterGame sets
 * the starting score, StartCountdown schedules the counter, AddScore raises both the total and the
 * display, and ExitGame removes the widget. The widget's handle doubles as the switch for scoring,
 * since addScore does nothing without it. In Pointless mode the count carries over between rounds
 * through the save data.
 */
#include "pickups/ScoreModule.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {
constexpr float HIDE_SECONDS = 0.25f;
}  // namespace

void ScoreModule::start() {
    eng::Camera* cam = eng::Camera::main();
    float halfWidth = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor;
    // Worked out once, at start: 35 units in from the left edge and 10 below the top. Without a
    // main camera the height counts as 0, which puts the text at -10.
    SCORE_POSITION_INGAME = {-halfWidth + 35.f, (cam ? cam->orthographicSize : 0.f) - 10.f, 0.f};
}

void ScoreModule::onDestroy() {
    Q2DString* text = gameScoreUIText.get();
    Q2D::safeDestroy(text);
    gameScoreUIText.reset();
    AbstractModule::onDestroy();
}

void ScoreModule::handleEvent(const PEventPtr& e) {
    GameMode mode = Hubward::gameMode();
    // The menu's result number and the records come with the menus.
    switch (e->m_event) {
        case PEvent::EnterGame:
            lastGameFinishedProperly = false;
            score = 0;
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
            // Also cancels a counter that is still waiting to be created, which would otherwise
            // appear after the round was left.
            stopAllRoutines();
            if (Q2DString* text = gameScoreUIText.get()) text->fadeOutAndRemove(HIDE_SECONDS);
            // Let go at once while the old text is still fading, so points arriving during the
            // fade are not counted.
            gameScoreUIText.reset();
            break;
        case PEvent::GameOver:
            lastGameFinishedProperly = true;
            break;
        case PEvent::Pause:
            if (mode == GameMode::Pointless) {
                // The saved count is an int; a count beyond it is held at its top.
                int64_t kept = std::min<int64_t>(score, std::numeric_limits<int32_t>::max());
                // Saved on Pause and read back by EnterGame as the next starting count.
                SaveManager::saveValue(DataKeys::ENDLES_SCORE, static_cast<int32_t>(kept));
            }
            break;
        case PEvent::StartCountdown:
            if (mode == GameMode::Car) break;
            // A repeated countdown restarts the wait, so only one counter is created.
            stopAllRoutines();
            startRoutine(createGameScoreLater(), "createGameScore");
            break;
        case PEvent::AddScore:
            if (auto p = payloadAs<ScorePEventObject>(e); p && !p->tutorial) addScore(p->scoreCount);
            break;
        default:
            break;
    }
}

eng::Routine ScoreModule::createGameScoreLater() {
    co_await eng::WaitSeconds(1.f);
    createGameScore();
}

void ScoreModule::createGameScore() {
    Q2DString* old = gameScoreUIText.get();
    // Any earlier counter goes first, since the handle can hold just one and the old text would
    // stay on screen.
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
    // No counter means no scoring: points that come before it is created, or in Car mode where the
    // countdown creates none, leave the total unchanged.
    if (!text) return;
    if (addition < 0) {
        eng::Log::warning("a score of ", addition, " points is ignored; the counter only counts up");
        return;
    }
    score += addition;
    // The new roll starts where the last one was headed, so the counter never runs backwards.
    text->stopRoutine("rollNumber");
    // The start is the total before this addition: at 500 points, adding 300 rolls from 500 to
    // 800, even if the display had not yet reached 500.
    text->rollNumber(score - addition, score, ROLL_STEP,
                     Hubward::gameMode() == GameMode::Pointless ? POINTLESSPREFIX : "", false, PEvent::None);
}

}  // namespace ruckmill
