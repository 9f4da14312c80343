// The in-round room label, "Room N" at the top of the screen when a deeper room opens, and the car
// mode's part count in the same place.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class RoomText : public eng::Component {
public:
    static constexpr float TEXT_SIZE = 0.8f;
    static constexpr float TOP_MARGIN = 10.f;
    static constexpr float HIDE_SECONDS = 0.25f;

    // The shown label, or none.
    eng::Handle<Q2DString> roomUiText;
    int lastRoom = -1;

    // The label's text, empty when none is shown.
    std::string shownText() const;

    void awake() override;
    void onDestroy() override;

    void onEnterGame();
    void onRoomChanged(int room);
    void onGameEnded();
    void onGameResume();
    void createCarText(int current, int max);

private:
    Q2DString* showText(const std::string& text);
    void removeText();
    eng::Routine hideText();
};

}  // namespace ruckmill
