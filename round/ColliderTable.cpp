/*
 * Runs sphere queries into one static array, gives the caller its own handles to the hits, and
 * empties the array later in a single end-of-frame routine. A shape queries, deals its hits, then
 * calls clear with its count; the first call starts the routine and later ones only raise
 * clearTarget.
 */
#include "round/ColliderTable.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/os/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

namespace {
bool warnedMissing = false;
}

int ColliderTable::overlapSphere(eng::Vector3 center, float radius, uint32_t layerMask, Results& out) {
    if (!eng::isFinite(center) || !std::isfinite(radius) || radius <= 0.f) return 0;
    int n = eng::Physics::overlapSphere(center, radius, std::span<eng::Collider*>(colliders), layerMask);
    n = std::clamp(n, 0, SIZE);
    for (int i = 0; i < n; ++i) out[i] = eng::Handle<eng::Collider>(colliders[i]);
    return n;
}

void ColliderTable::clear(int count) {
    clearTarget = std::clamp(std::max(count, clearTarget), 0, SIZE);
    // A pending cleaning reads clearTarget when it runs, so raising it is enough: counts of 12 and
    // then 30 empty slots 29 down to 0.
    if (isCleaning) return;
    ColliderTable* table = Instance.get();
    if (!table || !table->gameObject().activeInHierarchy()) {
        if (!warnedMissing)
            eng::Log::warning("ColliderTable: no collider table in the scene, results stay until the next query");
        warnedMissing = true;
        return;
    }
    isCleaning = true;
    // The flag comes back down when the routine could not start, or no later call would try again.
    if (!table->startRoutine(table->cleaning()).valid()) isCleaning = false;
}

void ColliderTable::awake() {
    Instance = this;
    warnedMissing = false;
}

// Routines stop with an inactive object: a pending cleaning must not block every later one.
void ColliderTable::onDisable() {
    if (Instance.get() == this) isCleaning = false;
}

void ColliderTable::onDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
        isCleaning = false;
    }
}

eng::Routine ColliderTable::cleaning() {
    co_await eng::WaitEndOfFrame{};
    for (int i = clearTarget - 1; i >= 0; --i) colliders[i] = nullptr;
    isCleaning = false;
}

}  // namespace ruckmill
