/*
 * Builds scenes by running registered functions. A request only notes an index, the latest one
 * winning, and processRequest() later hands it to loadNow(), which clears out the old scene before
 * building the new one.
 */
#include "platform/scene/SceneManager.h"

#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/os/Log.h"
#include "platform/scene/World.h"

namespace eng {

void SceneManager::registerScene(int index, Builder builder) { scenes_[index] = std::move(builder); }

void SceneManager::loadScene(int index) { Engine::current().scenes().requestLoad(index); }

void SceneManager::requestLoad(int index) {
    if (!hasScene(index)) {
        Log::warning("no scene with index ", index);
        return;
    }
    requested_ = index;
}

void SceneManager::processRequest() {
    if (requested_ < 0) return;
    int index = requested_;
    // Cleared before loading, so a request made while the scene builds is kept for the next call.
    requested_ = -1;
    loadNow(index);
}

void SceneManager::loadNow(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::warning("no scene with index ", index);
        return;
    }
    // A scene load builds a whole scene: never one of the benchmark's quiet frames.
    FrameActivity::note();
    World& world = Engine::current().world();
    world.markSceneForUnload();
    world.processRemovals();
    active_ = index;
    // A copy, so a builder that registers its own index again does not replace the function being
    // run.
    Builder build = it->second;
    World::BuildScope scope(world);
    try {
        build();
    } catch (const std::exception& e) {
        Log::error("building scene ", index, " failed: ", e.what());
    }
}

}  // namespace eng
