// The lesson board: a 3D board shown over the room while a lesson runs and parked out of sight once it is
// done. Not in the core's module list, so it hears nothing until a lesson wants a board.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class LessonBoardModule : public AbstractModule {
public:
    static constexpr const char* BOARD_TEMPLATE = "LessonBoard";
    static constexpr eng::Vector3 SHOWN_POSITION{0.f, 2.183f, 2.029f};
    static constexpr eng::Vector3 PARKED_POSITION{0.f, 2.183f, -100.f};
    static constexpr float PARK_DELAY = 1.f;

    eng::Handle<eng::GameObject> lessonBoard;

    void handleEvent(const PEventPtr& thisEvent) override;

private:
    eng::Routine parkLater();
    // Set once the template was found missing, so the log says so only once.
    bool templateMissing_ = false;
};

}  // namespace ruckmill
