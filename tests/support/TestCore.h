// The one core the tests build: the game's own core object with the game's steps, on a new object named
// "Hubward", but with the test's module list in place of the game's (none when no list is given).
#pragma once

#include <functional>

#include "core/Hubward.h"
#include "game/GameWiring.h"
#include "platform/scene/GameObject.h"

namespace ruckmill::test {

// On an existing object, for tests that put the core where they want it. `started` skips the core's own
// first entry into Splash, so only the test's events reach its modules.
inline Hubward* addTestCore(eng::GameObject* object, std::function<void(Hubward&)> addModules = {},
                            bool started = false) {
    HubwardSteps steps = gameCoreSteps();
    steps.addModules = std::move(addModules);
    Hubward::handSteps(std::move(steps));
    Hubward* core = object->addComponent<Hubward>();
    core->started = started;
    return core;
}

inline Hubward* makeTestCore(std::function<void(Hubward&)> addModules = {}, bool started = false) {
    return addTestCore(eng::GameObject::create("Hubward"), std::move(addModules), started);
}

}  // namespace ruckmill::test
