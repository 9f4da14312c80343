/*
 * Starts the stopwatch in awake, before start launches the waiting routine, so the measured time
 * includes the waits. The build needs a scene after the active one.
 */
#include "core/boot/SceneLoader.h"

#include "core/boot/BootupTimer.h"
#include "platform/app/Engine.h"
#include "platform/routine/RoutineTypes.h"
#include "platform/scene/SceneManager.h"

namespace ruckmill {

void SceneLoader::awake() { BootupTimer::start(); }

void SceneLoader::start() { startRoutine(loadNext(), "loadNext"); }

eng::Routine SceneLoader::loadNext() {
    co_await eng::WaitFrames(1);
    co_await eng::WaitFrames(1);
    co_await eng::WaitSeconds(1.f);
    eng::SceneManager::loadScene(eng::Engine::current().scenes().activeSceneIndex() + 1);
}

}  // namespace ruckmill
