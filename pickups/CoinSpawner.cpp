#include "pickups/CoinSpawner.h"

#include "pickups/CoinSpawnPoint.h"
#include "platform/os/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

void CoinSpawner::oneTimeInitialization() {
    doorHandlerAttached_ = false;
    areCoinsAllowed = false;
    // Warms the registry; each door coin asks it again, so a template of an earlier engine is never used.
    if (!eng::Resources::load(COIN_PATH))
        eng::Log::warning("no coin template \"", COIN_PATH, "\"; doors place no coins");
}

void CoinSpawner::setCoinsAllowed(bool allowed) {
    areCoinsAllowed = allowed;
    // Attached at most once, however often a round allows coins.
    doorHandlerAttached_ = allowed;
}

void CoinSpawner::onDoorBroken(int newestRoom, const std::vector<eng::Handle<CoinSpawnPoint>>& points) {
    if (!doorHandlerAttached_ || !isCoinRoom(newestRoom) || points.empty()) return;
    // The last point is never drawn (a room with one point always uses it).
    size_t last = points.size() > 1 ? points.size() - 1 : 1;
    CoinSpawnPoint* point = points[static_cast<size_t>(eng::Random::range(0, static_cast<int>(last)))].get();
    if (!point) return;
    eng::Template* t = eng::Resources::load(COIN_PATH);
    if (!t) return;
    eng::GameObject* coin = eng::Resources::instantiate(t, point->transform().position(), eng::Quaternion::identity());
    if (coin && point->transform().parent()) coin->transform().setParent(point->transform().parent(), true);
}

}  // namespace ruckmill
