// The tutorial module: it keeps the round counter "RoundCount" and runs the lesson of the very first round.
// Every round entered adds one to the counter; the first goes into the lesson (walk, swing, wreck the
// workspace, break the door), every other one straight into the countdown.
#pragma once

#include <optional>
#include <string>

#include "core/FontEnums.h"
#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"

namespace ruckmill {

class BaseProp;
class ControllerGroup;
class NextRoomDoor;
class PlayerCharacter;
class PlayerMovement;
class PropHealth;
class Q2DString;
class Timer;

class TutorialModule : public AbstractModule {
public:
    static constexpr float TEXT_LIFETIME_DEFAULT = 2.5f;
    static constexpr float MOVEMENT_TIMEOUT = 2.f;
    static constexpr int DOOR_HEALTH = 50;
    static constexpr const char* TIMER_NAME = "TutorialTimer";

    // The instruction on screen now; a new one replaces it.
    eng::Handle<Q2DString> tutorialText;
    std::string previousInstruction;
    // What the lesson's play starts with; set by the first lesson only.
    void (TutorialModule::*onStartTutorial)() = nullptr;
    eng::Handle<Timer> movementSubLessonTimer;

    void handleEvent(const PEventPtr& thisEvent) override;
    void onDestroy() override;

    // Shows a centred text after a delay (game time) for `lifeTime` seconds; at the screen centre without a
    // position. A managed text replaces the current instruction; any other one just removes itself.
    void tweenTutorialText(std::string text, float delayBefore, float size, FontColor color, float lifeTime,
                           std::optional<eng::Vector3> position, bool isManagedTextInstance);
    void repeatLastInstruction();

    void timeoutMovementSubLesson();
    void onMovementLearned();
    void onAttackLearned();
    void onAllTasksCompleteSetDoorAsTarget();
    // A lesson step no lesson uses yet: the fire extinguisher opens the door instead of the workspace.
    void onAllTasksCompleteSetFireExtinguisherAsTarget();
    void signalTutorialCompletion(NextRoomDoor* door);

private:
    eng::Routine lessonEntry(int lesson);
    eng::Routine lessonCompleted();
    eng::Routine tutorialTextRoutine(std::string text, float delayBefore, float size, FontColor color, float lifeTime,
                                     eng::Vector3 position, bool isManagedTextInstance);
    void walkingStep();
    void onFireExtinguisherDestroyed(BaseProp* prop);
    void clearMovementTimer();
    void leaveStaticEvents();

    // Each writes one log line naming the step when what it looks for is missing, and answers none.
    ControllerGroup* controller(const char* step);
    PlayerCharacter* character(const char* step);
    PlayerMovement* movement(const char* step);
    PropHealth* latestDoorHealth(const char* step);
};

}  // namespace ruckmill
