#include "menus/LessonBoardModule.h"

#include "platform/routine/RoutineTypes.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

void LessonBoardModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterTutorial:
            if (eng::GameObject* board = lessonBoard.get()) {
                board->transform().setPosition(SHOWN_POSITION);
            } else if (!templateMissing_) {
                // The 3D UI says in one line when the template is missing; after that the board is left out.
                lessonBoard = Q3D::instantiate(BOARD_TEMPLATE, SHOWN_POSITION);
                templateMissing_ = !lessonBoard;
            }
            break;
        case PEvent::TutorialDone:
            if (lessonBoard) startRoutine(parkLater(), "parkLater");
            break;
        default:
            break;
    }
}

eng::Routine LessonBoardModule::parkLater() {
    co_await eng::WaitSeconds(PARK_DELAY);
    if (eng::GameObject* board = lessonBoard.get()) board->transform().setPosition(PARKED_POSITION);
}

}  // namespace ruckmill
