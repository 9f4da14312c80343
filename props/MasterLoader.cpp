/*
 * Works the loaders from the highest index down to 0, one at a time: each completion lowers
 * currentLoaderIndex and starts the next, and -1 means none is left. The list must be filled
 * before awake, which takes the starting index from its size. activateNow then shows the room, in
 * slices if loading is done, otherwise by forcing what remains, and either way the master loader
 * destroys itself.
 */
#include "props/MasterLoader.h"

#include "platform/os/Log.h"

namespace ruckmill {

void MasterLoader::awake() { currentLoaderIndex = static_cast<int>(loaders.size()) - 1; }

TemplateLoader* MasterLoader::loaderAt(int index) const {
    return index >= 0 && index < static_cast<int>(loaders.size()) ? loaders[static_cast<size_t>(index)].get() : nullptr;
}

void MasterLoader::startLoading() {
    if (loaders.empty()) {
        currentLoaderIndex = -1;
        eng::Log::warning("master loader of '", gameObject().name(), "' has no loaders; the room stands empty");
        // Nothing to load is loaded: a room that waits for its dressing must still open.
        finished_ = true;
        masterLoaderComplete.raise();
        eng::GameObject::destroy(this);
        return;
    }
    TemplateLoader* current = loaderAt(currentLoaderIndex);
    if (!current) {
        onLoaderComplete(nullptr);
        return;
    }
    current->loadingComplete.removeThenAdd(this, &MasterLoader::onLoaderComplete);
    current->startDelayedLoading();
}

void MasterLoader::onLoaderComplete(TemplateLoader* loader) {
    // Unhooked first, so a loader that completes again cannot lower the index twice.
    if (loader) loader->loadingComplete.remove(this, &MasterLoader::onLoaderComplete);
    --currentLoaderIndex;
    if (currentLoaderIndex >= 0) {
        TemplateLoader* next = loaderAt(currentLoaderIndex);
        if (!next) {
            onLoaderComplete(nullptr);  // a loader gone from the list counts as done
            return;
        }
        next->loadingComplete.removeThenAdd(this, &MasterLoader::onLoaderComplete);
        next->startDelayedLoading();
    } else {
        // With three loaders the index goes 2, 1, 0, and the third completion brings it to -1 and
        // ends here.
        finished_ = true;
        masterLoaderComplete.raise();
    }
}

void MasterLoader::switchOnNonProps() {
    for (size_t i = nonPropObjectsToActivate.size(); i-- > 0;)
        if (eng::GameObject* g = nonPropObjectsToActivate[i].get()) g->setActive(true);
}

void MasterLoader::activateNow() {
    if (currentLoaderIndex == -1) {
        startRoutine(activateInSlices(), "activate");
        return;
    }
    stopAllRoutines();
    switchOnNonProps();
    // Loaders above the current index are already loaded and only need showing. With five loaders
    // and index 2, this loop shows 4 and 3, and the next one forces 2, 1 and 0.
    for (int i = static_cast<int>(loaders.size()) - 1; i > currentLoaderIndex; --i)
        if (TemplateLoader* l = loaderAt(i)) l->activateAllLoaded();
    for (int i = currentLoaderIndex; i >= 0; --i) {
        if (TemplateLoader* l = loaderAt(i)) {
            // Unhooked before the forced load, so a completion raised by it cannot start another
            // staged load. masterLoaderComplete is therefore not raised on this path.
            l->loadingComplete.remove(this, &MasterLoader::onLoaderComplete);
            l->forceInstantLoad();
        }
    }
    currentLoaderIndex = -1;
    eng::GameObject::destroy(this);
}

eng::Routine MasterLoader::activateInSlices() {
    switchOnNonProps();
    for (int i = static_cast<int>(loaders.size()) - 1; i >= 0; --i) {
        // Waits a frame before each index divisible by five: of twelve loaders, 11 is shown first,
        // then 10 to 6, then 5 to 1, then 0.
        if (i % 5 == 0) co_await eng::WaitFrames(1);
        if (TemplateLoader* l = loaderAt(i)) l->activateAllLoaded();
    }
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
