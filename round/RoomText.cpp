#include "round/RoomText.h"

#include "core/Hubward.h"
#include "platform/render/Camera.h"
#include "pickups/PropBreakPools.h"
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
        GameModule::exitGame.add(this, &RoomText::onGameEnded);
    }
}

void RoomText::onRoomChanged(int room) {
    int previous = lastRoom;
    lastRoom = room;
    if ((room != 0 && previous == 0) || room > 1) showText("Room " + std::to_string(room));
}

void RoomText::createCarText(int current, int max) { showText(std::to_string(current) + "/" + std::to_string(max)); }

void RoomText::onGameEnded() {
    stopAllRoutines();
    startRoutine(hideText(), "hideText");
}

void RoomText::onGameResume() {
    if (lastRoom > 1) showText("Room " + std::to_string(lastRoom));
}

eng::Routine RoomText::hideText() {
    // The text widget's fade comes with it; until then the label just goes after the fade's time.
    co_await eng::WaitSeconds(0.25f);
    removeText();
}

void RoomText::showText(const std::string& text) {
    removeText();
    shownText = text;
    FontEngine* font = Q2D::fontEngine();
    eng::Camera* cam = eng::Camera::main();
    if (!font || !cam) return;
    float h = cam->orthographicSize;
    roomUiText =
        font->createString(text, {0.f, h - TOP_MARGIN, 0.f}, TEXT_SIZE, FAlign::CENTER, FAlign::TOP, FontColor::Gold);
}

void RoomText::removeText() {
    shownText.clear();
    if (roomUiText >= 0)
        if (FontEngine* font = Q2D::fontEngine()) font->removeStringWithAnchor(roomUiText);
    roomUiText = -1;
}

}  // namespace ruckmill
