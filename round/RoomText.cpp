/*
 * Room entries, broken car parts and game state events all drive one label handle. Showing a text
 * replaces the current one, while a pause or exit fades it and then removes it. Each game start
 * registers the listeners again to suit the mode, and lastRoom remembers the room so that a resume
 * can bring its label back.
 */
#include "round/RoomText.h"

#include "core/Hubward.h"
#include "pickups/PropBreakPools.h"
#include "platform/render/Camera.h"
#include "props/CarHealth.h"
#include "round/GameModule.h"
#include "round/Room.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

void RoomText::awake() {
    GameModule::gameStarting.removeThenAdd(this, &RoomText::onEnterGame);
    // Heard from the start too: the first round's start comes only after its lesson, and the label has to
    // have heard the tutorial room to announce the room behind its door as Room 1.
    Room::roomEnteredEvent.removeThenAdd(this, &RoomText::onRoomChanged);
    CarHealth::carPartBroken.removeThenAdd(this, &RoomText::createCarText);
}

void RoomText::onDestroy() {
    GameModule::gameStarting.remove(this, &RoomText::onEnterGame);
    CarHealth::carPartBroken.remove(this, &RoomText::createCarText);
    GameModule::gamePaused.remove(this, &RoomText::onGameEnded);
    GameModule::exitGame.remove(this, &RoomText::onGameEnded);
    GameModule::gameResumed.remove(this, &RoomText::onGameResume);
    Room::roomEnteredEvent.remove(this, &RoomText::onRoomChanged);
    removeText();
}

void RoomText::onEnterGame() {
    // Everything that depends on the mode is dropped first, so nothing from the previous round's
    // mode stays. The car part listener is not touched and lasts until onDestroy.
    GameModule::gamePaused.remove(this, &RoomText::onGameEnded);
    GameModule::exitGame.remove(this, &RoomText::onGameEnded);
    GameModule::gameResumed.remove(this, &RoomText::onGameResume);
    Room::roomEnteredEvent.remove(this, &RoomText::onRoomChanged);
    if (Hubward::gameMode() == GameMode::Normal) {
        GameModule::gamePaused.add(this, &RoomText::onGameEnded);
        GameModule::exitGame.add(this, &RoomText::onGameEnded);
        GameModule::gameResumed.add(this, &RoomText::onGameResume);
        Room::roomEnteredEvent.add(this, &RoomText::onRoomChanged);
    } else if (Hubward::gameMode() == GameMode::Car) {
        // Car mode hides its count on exit only; a pause leaves it on screen.
        GameModule::exitGame.add(this, &RoomText::onGameEnded);
    }
}

void RoomText::onRoomChanged(int room) {
    int previous = lastRoom;
    lastRoom = room;
    // Going from 0 to 1 shows "Room 1", since the player came from the tutorial. Starting straight
    // in room 1, with lastRoom still -1, shows nothing, and neither does room 0.
    if ((room != 0 && previous == 0) || room > 1)
        if (Q2DString* shown = showText("Room " + std::to_string(room))) shown->slamInScreenSmall();
}

void RoomText::createCarText(int current, int max) {
    if (Q2DString* shown = showText(std::to_string(current) + "/" + std::to_string(max))) shown->bounceOnceFast(0.f);
}

void RoomText::onGameEnded() {
    // An earlier fade is stopped first, so its delayed removal cannot cut this one short.
    stopAllRoutines();
    startRoutine(hideText(), "hideText");
}

void RoomText::onGameResume() {
    // Room 1 is not announced again after a pause, even when it was shown after the tutorial.
    if (lastRoom > 1)
        if (Q2DString* shown = showText("Room " + std::to_string(lastRoom))) shown->slamInScreenSmall();
}

std::string RoomText::shownText() const {
    Q2DString* shown = roomUiText.get();
    return shown ? shown->getText() : std::string();
}

eng::Routine RoomText::hideText() {
    if (Q2DString* fading = roomUiText.get()) fading->fadeOut(0.f);
    // The text is faded, not yet gone, so the handle stays set until the wait ends.
    co_await eng::WaitSeconds(HIDE_SECONDS);
    removeText();
}

Q2DString* RoomText::showText(const std::string& text) {
    // A resume right after a pause brings the label back: the pause's fade must not take the new one.
    stopRoutine("hideText");
    // The old label goes even when no camera exists and no new one can be made.
    removeText();
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    // The top edge of the text hangs TOP_MARGIN below the camera's orthographic size: a size of
    // 100 puts it at y = 90.
    Q2DString* shown = Q2DString::createString<Q2DString>(text, {0.f, cam->orthographicSize - TOP_MARGIN, 0.f},
                                                          TEXT_SIZE, FAlign::CENTER, FAlign::TOP, FontColor::Gold);
    roomUiText = shown;
    return shown;
}

void RoomText::removeText() {
    Q2DString* shown = roomUiText.get();
    Q2D::safeDestroy(shown);
    roomUiText.reset();
}

}  // namespace ruckmill
