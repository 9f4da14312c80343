/*
 * Chooses at each EnterGame between the lesson and the countdown, then drives the lesson as a
 * chain of listeners. lessonEntry locks the door and stores walkingStep, which StartTutorial
 * calls. From there control passes from event to event: moving, attacking, the TutorialSmashDesk
 * task, then the broken door. signalTutorialCompletion sends TutorialDone, lessonCompleted waits
 * and sends ExitTutorial, and that leads to the countdown. The steps share previousInstruction and
 * two handles, tutorialText and movementSubLessonTimer, whose objects can vanish on their own and
 * are therefore read through get().
 */
#include "menus/TutorialModule.h"

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "core/util/Timer.h"
#include "menus/TutorialSmashDesk.h"
#include "platform/os/Log.h"
#include "platform/routine/RoutineTypes.h"
#include "platform/scene/GameObject.h"
#include "props/BaseProp.h"
#include "props/PropHealth.h"
#include "props/PropTutorialTargetable.h"
#include "props/PropType.h"
#include "round/GameModule.h"
#include "round/NextRoomDoor.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerMovement.h"
#include "round/Room.h"
#include "ui/controller/ControllerGroup.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {
namespace {
constexpr float AUDIO_LEAD = 0.5f;
constexpr float DOOR_TEXT_DELAY = 0.75f;
// These delays fit together, counted from TutorialDone: the text appears at 1.1 s, ExitTutorial
// goes out at 1.6 s and StartCountdown at 2.6 s. With its lifetime of 1.3 s the text ends at about
// 2.4 s, just before the countdown, so changing one value means checking the others.
constexpr float COMPLETED_TEXT_DELAY = 1.1f;
constexpr float COMPLETED_TEXT_LIFETIME = 1.3f;
constexpr float EXIT_DELAY = 1.6f;
constexpr float COUNTDOWN_DELAY = 1.f;
constexpr eng::Vector3 TUTORIAL_LABEL_POSITION{0.f, 60.f, 0.f};
}  // namespace

void TutorialModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterGame:
            // The add comes before the read: a stored 0 becomes 1 and starts the lesson, a stored
            // 1 becomes 2 and goes to the countdown.
            SaveManager::addToValue(DataKeys::ROUND_COUNT, 1);
            if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) == 1)
                Hubward::dispatchEvent(
                    std::make_shared<IntPEventObject>(PEvent::EnterTutorial, Constants::TUTORIAL_FIRST));
            else
                Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartCountdown));
            break;
        case PEvent::EnterTutorial: {
            auto p = payloadAs<IntPEventObject>(e);
            startRoutine(lessonEntry(p ? p->m_int : Constants::TUTORIAL_FIRST), "lessonEntry");
            break;
        }
        case PEvent::StartTutorial:
            // The pointer is cleared after one call, so a repeated StartTutorial does nothing
            // until lessonEntry sets it again. lessonEntry sets it only after its 0.5 s wait, so
            // the event has to come later than that to start the walking step.
            if (onStartTutorial) {
                (this->*onStartTutorial)();
                onStartTutorial = nullptr;
            }
            break;
        case PEvent::TutorialDone:
            startRoutine(lessonCompleted(), "lessonCompleted");
            break;
        case PEvent::ExitTutorial:
            PropTutorialTargetable::clearTargets();
            dispatchDelayedEvent(COUNTDOWN_DELAY, std::make_shared<PEventObject>(PEvent::StartCountdown));
            break;
        default:
            break;
    }
}

// The events are static and do not end with this module, so its handlers are taken off here, along
// with the timer that would call back into it.
void TutorialModule::onDestroy() {
    clearMovementTimer();
    leaveStaticEvents();
    AbstractModule::onDestroy();
}

// Runs at whatever step the lesson has reached, so either handler may not be subscribed; remove
// has to accept that, as it does before the first add in lessonEntry.
void TutorialModule::leaveStaticEvents() {
    NextRoomDoor::doorBroken.remove(this, &TutorialModule::signalTutorialCompletion);
    BaseProp::PropDestroyed.remove(this, &TutorialModule::onFireExtinguisherDestroyed);
}

eng::Routine TutorialModule::lessonEntry(int lesson) {
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "CountdownTutorial"));
    co_await eng::WaitSeconds(AUDIO_LEAD);
    // Lessons count from 1 and the titles from 0: lesson 1 reads entry 0, while 0 or size + 1
    // takes the warning branch. The title is unmanaged, so the label and instructions that follow
    // do not replace it.
    if (lesson >= 1 && lesson <= static_cast<int>(Constants::TUTORIALTEXT.size()))
        tweenTutorialText(Constants::TUTORIALTEXT[static_cast<size_t>(lesson - 1)], 0.f, 1.f, FontColor::Gold,
                          TEXT_LIFETIME_DEFAULT, std::nullopt, false);
    else
        eng::Log::warning("tutorial lesson ", lesson, " has no title; it starts without one");
    // The label is managed, so the first instruction takes its place if it is still showing.
    tweenTutorialText("TUTORIAL", 0.f, 0.6f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, TUTORIAL_LABEL_POSITION, true);
    // The door holds until the lesson asks for it.
    if (PropHealth* door = latestDoorHealth("lesson entry")) {
        // Health is set here once; the later steps only lift the invulnerability, so the door
        // opens to damage with these 50 points.
        door->setHealth(DOOR_HEALTH);
        door->setInvulrable(true);
    }
    NextRoomDoor::doorBroken.remove(this, &TutorialModule::signalTutorialCompletion);
    NextRoomDoor::doorBroken.add(this, &TutorialModule::signalTutorialCompletion);
    // Any other lesson number leaves the pointer as it was, so it brings no steps of its own.
    if (lesson == Constants::TUTORIAL_FIRST) onStartTutorial = &TutorialModule::walkingStep;
}

// Attacking stays locked until onMovementLearned unlocks it, which keeps the player on walking
// first.
void TutorialModule::walkingStep() {
    if (ControllerGroup* c = controller("walking step")) {
        c->lockAttack();
        c->attentionMove();
    }
    if (PlayerMovement* m = movement("walking step")) {
        // Removing before adding keeps one subscription per handler even if the step is run twice.
        m->stopMovingEvent.remove(this, &TutorialModule::onMovementLearned);
        m->stopMovingEvent.add(this, &TutorialModule::onMovementLearned);
        m->startMovingEvent.remove(this, &TutorialModule::timeoutMovementSubLesson);
        m->startMovingEvent.add(this, &TutorialModule::timeoutMovementSubLesson);
    }
    previousInstruction = "WALK";
    tweenTutorialText(previousInstruction, 0.f, 1.f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, std::nullopt, true);
}

// Runs on the first start of movement and gives the player 2 s. Someone who stops after 0.8 s
// finishes the step through stopMovingEvent; someone who keeps walking finishes it through the
// timer. The handler takes itself off first, so later starts do not begin the wait again.
void TutorialModule::timeoutMovementSubLesson() {
    if (PlayerMovement* m = movement("first step"))
        m->startMovingEvent.remove(this, &TutorialModule::timeoutMovementSubLesson);
    clearMovementTimer();
    Timer* timer = eng::GameObject::create(TIMER_NAME)->addComponent<Timer>();
    // A handle, not this: the timer may outlive the module.
    eng::Handle<TutorialModule> self(this);
    timer->setTimer(
        MOVEMENT_TIMEOUT,
        [self]() {
            if (TutorialModule* m = self.get()) m->onMovementLearned();
        },
        false);
    // Kept so that clearMovementTimer can cancel the wait when the player stops early.
    movementSubLessonTimer = timer;
}

// Destroys the timer's whole game object, which was created for this timer alone. With no timer
// running it only resets the handle, so callers need not check first.
void TutorialModule::clearMovementTimer() {
    if (Timer* timer = movementSubLessonTimer.get()) {
        timer->resetClear();
        eng::GameObject::destroy(&timer->gameObject());
    }
    movementSubLessonTimer.reset();
}

// Reached from stopMovingEvent or from the timer, whichever comes first. Clearing the timer and
// removing both movement listeners shuts the other way in, so the attack step is not set up a
// second time.
void TutorialModule::onMovementLearned() {
    clearMovementTimer();
    if (ControllerGroup* c = controller("movement learned")) {
        c->unlockAttack();
        c->attentionAttack();
    }
    if (PlayerMovement* m = movement("movement learned")) {
        m->startMovingEvent.remove(this, &TutorialModule::timeoutMovementSubLesson);
        m->stopMovingEvent.remove(this, &TutorialModule::onMovementLearned);
    }
    if (PlayerCharacter* pc = character("movement learned")) {
        pc->attackEvent.remove(this, &TutorialModule::onAttackLearned);
        pc->attackEvent.add(this, &TutorialModule::onAttackLearned);
    }
    previousInstruction = "SMASH";
    tweenTutorialText(previousInstruction, 0.f, 1.f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, std::nullopt, true);
}

void TutorialModule::onAttackLearned() {
    if (ControllerGroup* c = controller("attack learned")) c->hideAttack();
    // One swing is enough. Left subscribed, every further swing would add another
    // TutorialSmashDesk.
    if (PlayerCharacter* pc = character("attack learned"))
        pc->attackEvent.remove(this, &TutorialModule::onAttackLearned);
    PropTutorialTargetable::setTargeting(PropType::Monitor);
    PropTutorialTargetable::setTargeting(PropType::FileCabinet);
    // The task begins with both of its flags false and hears of wrecked props only once it exists,
    // so anything destroyed earlier does not count. It removes itself when done.
    auto* desk = gameObject().addComponent<TutorialSmashDesk>();
    desk->removeTaskCompletedListener(this, &TutorialModule::onAllTasksCompleteSetDoorAsTarget);
    desk->addTaskCompletedListener(this, &TutorialModule::onAllTasksCompleteSetDoorAsTarget);
    previousInstruction = "SMASH YOUR WORKSPACE";
    tweenTutorialText(previousInstruction, 0.f, 1.f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, std::nullopt, true);
}

// Called by the TutorialSmashDesk task. Only now can the door take damage, and breaking it ends
// the lesson through the subscription made in lessonEntry.
void TutorialModule::onAllTasksCompleteSetDoorAsTarget() {
    PropTutorialTargetable::setTargeting(PropType::DestroyableWall);
    if (PropHealth* door = latestDoorHealth("door step")) door->setInvulrable(false);
    previousInstruction = "SMASH THE DOOR";
    tweenTutorialText(previousInstruction, DOOR_TEXT_DELAY, 1.f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, std::nullopt,
                      true);
}

void TutorialModule::onAllTasksCompleteSetFireExtinguisherAsTarget() {
    PropTutorialTargetable::setTargeting(PropType::FireExtinguisher);
    // The handler stays on for each destroyed prop until one of them is a fire extinguisher.
    BaseProp::PropDestroyed.remove(this, &TutorialModule::onFireExtinguisherDestroyed);
    BaseProp::PropDestroyed.add(this, &TutorialModule::onFireExtinguisherDestroyed);
    previousInstruction = "SMASH THE\nFIRE EXTINGUISHER";
    tweenTutorialText(previousInstruction, DOOR_TEXT_DELAY, 1.f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, std::nullopt,
                      true);
}

// The event reports props of other kinds too, so a null prop, one without a type or one of another
// type is ignored and the wait goes on.
void TutorialModule::onFireExtinguisherDestroyed(BaseProp* prop) {
    PropTypeComponent* type = prop ? prop->getComponent<PropTypeComponent>() : nullptr;
    if (!type || type->myType != PropType::FireExtinguisher) return;
    BaseProp::PropDestroyed.remove(this, &TutorialModule::onFireExtinguisherDestroyed);
    if (PropHealth* door = latestDoorHealth("fire extinguisher step")) door->setInvulrable(false);
}

void TutorialModule::signalTutorialCompletion(NextRoomDoor*) {
    // Taken off before the dispatch, so doors broken later in the game do not send TutorialDone
    // again.
    NextRoomDoor::doorBroken.remove(this, &TutorialModule::signalTutorialCompletion);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::TutorialDone));
}

eng::Routine TutorialModule::lessonCompleted() {
    tweenTutorialText("LESSON COMPLETED", COMPLETED_TEXT_DELAY, 1.f, FontColor::Gold, COMPLETED_TEXT_LIFETIME,
                      std::nullopt, true);
    co_await eng::WaitSeconds(EXIT_DELAY);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ExitTutorial));
}

void TutorialModule::repeatLastInstruction() {
    // Nothing to repeat before walkingStep has set the first instruction; the title and the label
    // are not stored.
    if (previousInstruction.empty()) return;
    tweenTutorialText(previousInstruction, 0.f, 1.f, FontColor::Silver, TEXT_LIFETIME_DEFAULT, std::nullopt, true);
}

// Starts the routine and returns at once. A missing position becomes the zero vector, which is the
// screen centre.
void TutorialModule::tweenTutorialText(std::string text, float delayBefore, float size, FontColor color, float lifeTime,
                                       std::optional<eng::Vector3> position, bool isManagedTextInstance) {
    startRoutine(tutorialTextRoutine(std::move(text), delayBefore, size, color, lifeTime,
                                     position.value_or(eng::Vector3{}), isManagedTextInstance),
                 "tutorialText");
}

// The text is taken by value because the routine may suspend before using it; a reference could
// point at a string that is gone by then.
eng::Routine TutorialModule::tutorialTextRoutine(std::string text, float delayBefore, float size, FontColor color,
                                                 float lifeTime, eng::Vector3 position, bool isManagedTextInstance) {
    // Without a delay the text shows in this frame, so an instruction answers the player's action at once.
    if (delayBefore > 0.f) co_await eng::WaitSeconds(delayBefore);
    // The old instruction is removed only after the delay, so it can stay up until its successor
    // is due. It may have removed itself already, in which case the handle gives null.
    if (isManagedTextInstance) {
        Q2DString* current = tutorialText.get();
        Q2D::safeDestroy(current);
        tutorialText.reset();
    }
    Q2DString* shown = Q2DString::createString<Q2DString>(text, position, size, FAlign::CENTER, FAlign::CENTER, color);
    if (!shown) {
        eng::Log::warning("no 2D text engine; the tutorial text \"", text, "\" is not shown");
        co_return;
    }
    shown->tweenAnnouncementAndRemoval(position, lifeTime);
    if (isManagedTextInstance) tutorialText = shown;
}

// Looks only at the first player. A missing game, an empty player list and a missing control group
// all end in the same warning and null, so each caller must test the result.
ControllerGroup* TutorialModule::controller(const char* step) {
    GameModule* game = GameModule::instance.get();
    ControllerGroup* c = game && !game->players.empty() ? game->players[0].controllerGroup.get() : nullptr;
    if (!c) eng::Log::warning("tutorial ", step, ": the player has no controls; skipped");
    return c;
}

PlayerCharacter* TutorialModule::character(const char* step) {
    GameModule* game = GameModule::instance.get();
    eng::GameObject* c = game && !game->players.empty() ? game->players[0].character.get() : nullptr;
    PlayerCharacter* pc = c ? c->getComponent<PlayerCharacter>() : nullptr;
    if (!pc) eng::Log::warning("tutorial ", step, ": there is no player character; skipped");
    return pc;
}

PlayerMovement* TutorialModule::movement(const char* step) {
    PlayerCharacter* pc = character(step);
    PlayerMovement* m = pc ? pc->movement.get() : nullptr;
    // Warns only when there is a character, because character() has already logged its absence;
    // otherwise one gap would give two lines.
    if (pc && !m) eng::Log::warning("tutorial ", step, ": the character cannot move; skipped");
    return m;
}

// Looks up the latest room on every call and caches nothing. Locking and unlocking reach the same
// door only while that room stays the latest.
PropHealth* TutorialModule::latestDoorHealth(const char* step) {
    Room* room = Room::getLatestRoom();
    if (!room) {
        eng::Log::warning("tutorial ", step, ": there is no room; its door is left as it is");
        return nullptr;
    }
    NextRoomDoor* door = room->myDoor.get();
    PropHealth* health = door ? door->getComponent<PropHealth>() : nullptr;
    if (!health) eng::Log::warning("tutorial ", step, ": room '", room->gameObject().name(), "' has no breakable door");
    return health;
}

}  // namespace ruckmill
