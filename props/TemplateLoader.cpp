/*
 * Works through a room's placeholders from the end of a list of indices to its start, either a few
 * per frame or all at once, and raises loadingComplete when the pass is done. The awake() methods
 * build that list from templateData, so the placeholders must be in place before they run. The
 * staged pass only makes props; activation shows them and makes those still lacking, so it can
 * come before the staged pass has finished.
 */
#include "props/TemplateLoader.h"

#include <algorithm>

#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "platform/app/FrameActivity.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void TemplateLoader::awake() {
    order_.clear();
    for (int i = 0; i < static_cast<int>(templateData.size()); ++i) order_.push_back(i);
    lastLoadedIndex = static_cast<int>(order_.size());
}

void TemplateLoader::loadAt(int index, bool isFirstRoom) {
    eng::FrameActivity::note();
    if (TemplateTransform* t = templateData[static_cast<size_t>(index)].get()) t->load(isFirstRoom);
}

void TemplateLoader::activateAt(int index) {
    if (TemplateTransform* t = templateData[static_cast<size_t>(index)].get()) t->activate();
}

void TemplateLoader::startDelayedLoading() { startRoutine(loadOneByOne(), "loadOneByOne"); }

eng::Routine TemplateLoader::loadOneByOne() {
    int n = static_cast<int>(order_.size());
    for (int pos = n - 1; pos >= 0; --pos) {
        // With 10 entries the plain loader makes 9 at once, then 8 to 5, then 4 to 1, then 0, each
        // batch a frame later. The first entry never waits, even at a multiple of 4.
        if (pos != n - 1 && waitsBefore(pos)) co_await eng::WaitFrames(1);
        loadAt(order_[static_cast<size_t>(pos)], false);
        lastLoadedIndex = pos;
    }
    loadingComplete.raise(this);
}

void TemplateLoader::activateAllLoaded() {
    eng::FrameActivity::note();
    for (size_t pos = order_.size(); pos-- > 0;) activateAt(order_[pos]);
    eng::GameObject::destroy(this);
}

void TemplateLoader::forceInstantLoad() {
    // Stopped first, or the routine would go on and raise loadingComplete a second time.
    stopRoutine("loadOneByOne");
    int n = static_cast<int>(order_.size());
    lastLoadedIndex = std::min(lastLoadedIndex, n - 1);
    // Made ones are shown, the rest are made shown; activate() does either.
    for (int pos = n - 1; pos >= 0; --pos) {
        activateAt(order_[static_cast<size_t>(pos)]);
        if (pos <= lastLoadedIndex) lastLoadedIndex = pos;
    }
    loadingComplete.raise(this);
}

void RandomizedTemplateLoader::awake() {
    int n = static_cast<int>(templateData.size());
    // Lifting each upper bound to its lower one keeps the std::clamp ranges valid. With 3
    // placeholders and counts 2 and 10, the maximum becomes 3 and keep is 2, as the draw excludes
    // its upper end.
    minItemCount = std::clamp(minItemCount, 0, std::max(maxItemCount, 0));
    maxItemCount = std::clamp(maxItemCount, minItemCount, std::max(n, minItemCount));
    order_.clear();
    for (int i = 0; i < n; ++i) order_.push_back(i);
    int keep = minItemCount == maxItemCount ? minItemCount : eng::Random::range(minItemCount, maxItemCount);
    while (static_cast<int>(order_.size()) > keep && !order_.empty())
        order_.erase(order_.begin() + eng::Random::range(0, static_cast<int>(order_.size())));
    lastLoadedIndex = static_cast<int>(order_.size());
}

// The thresholds are strict and the rules add up: 300 is kept, 310 skipped, 603 kept, but 606 is
// skipped as even although it divides by 3.
bool WaterCoolerTemplateLoader::skipsInRoom(int n) {
    return (n > 600 && n % 3 != 0) || (n > 500 && n % 2 == 0) || (n > 450 && n % 5 == 0) || (n > 300 && n % 10 == 0);
}

bool WaterCoolerTemplateLoader::decideSkip() {
    if (Hubward::gameMode() == GameMode::Pointless) return skipThis = true;
    // The room is judged once, so loading and activation agree even if the latest room number
    // changes between them.
    if (!checkedWaterCoolerAllowance) {
        checkedWaterCoolerAllowance = true;
        int latest = RoundLink::latestRoomNumber;
        skipThis = latest >= 0 && skipsInRoom(latest);
    }
    return skipThis;
}

void WaterCoolerTemplateLoader::startDelayedLoading() {
    // Listeners still get their completion, though no placeholder is touched.
    if (decideSkip())
        loadingComplete.raise(this);
    else
        RandomizedTemplateLoader::startDelayedLoading();
}

void WaterCoolerTemplateLoader::forceInstantLoad() {
    if (decideSkip())
        loadingComplete.raise(this);
    else
        RandomizedTemplateLoader::forceInstantLoad();
}

void WaterCoolerTemplateLoader::activateAllLoaded() {
    if (decideSkip())
        eng::GameObject::destroy(this);
    else
        RandomizedTemplateLoader::activateAllLoaded();
}

}  // namespace ruckmill
