// The in-round room label, "Room N" at the top of the screen when a deeper room opens, and the car
// mode's part count in the same place.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace ruckmill {

class RoomText : public eng::Component {
public:
    static constexpr float TEXT_SIZE = 0.8f;
    static constexpr float TOP_MARGIN = 10.f;

    // The font engine's anchor of the shown text, or -1.
    int roomUiText = -1;
    int lastRoom = -1;
    std::string shownText;

    void awake() override;
    void onDestroy() override;

    void onEnterGame();
    void onRoomChanged(int room);
    void onGameEnded();
    void onGameResume();
    void createCarText(int current, int max);

private:
    void showText(const std::string& text);
    void removeText();
    eng::Routine hideText();
};

}  // namespace ruckmill
