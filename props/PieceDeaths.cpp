/*
 * Turns a prop's death into thrown pieces, by way of PropBreakSpawner or a loan from
 * PropBreakPool. The two random reactions avoid repeats by erasing each pick from their own list,
 * so that list shrinks with every death they handle. CoolerTopEffect works on the thrown piece
 * instead: onEnable resets its flight, and the physics steps that follow pop it and push it.
 */
#include "props/PieceDeaths.h"

#include <algorithm>

#include "pickups/PropBreakPool.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "props/PropBreakSpawner.h"

namespace ruckmill {

void PropBreakItem::die() { PropBreakSpawner::createEffect(this); }

void RandomItemDeath::die() {
    // Capped by the list, so a draw of 3 with two markers fires both and stops.
    int n = std::min(eng::Random::range(min, max), static_cast<int>(targets.size()));
    for (int i = 0; i < n; ++i) {
        int pick = eng::Random::range(0, static_cast<int>(targets.size()));
        PropBreakSpawner::createEffect(targets[static_cast<size_t>(pick)].get());
        targets.erase(targets.begin() + pick);
    }
}

void SpawnRandomFromPoints::die() {
    // Equal limits are used as they are. Otherwise the integer draw leaves out max: 2 and 5 give 2
    // to 4.
    count = std::min(min == max ? min : eng::Random::range(min, max), static_cast<int>(randomEffectTargets.size()));
    if (count <= 0) return;
    PropBreakEffectTarget* marker = effectComponent.get();
    for (int i = 0; i < count; ++i) {
        int pick = eng::Random::range(0, static_cast<int>(randomEffectTargets.size()));
        const RandomPositionSpawn& spot = randomEffectTargets[static_cast<size_t>(pick)];
        if (marker) {
            marker->transform().setLocalPosition(spot.localPosition);
            marker->transform().setLocalRotation(spot.localRotation);
            PropBreakSpawner::createEffect(marker);
        }
        // Erased last, because spot refers to an element of this list.
        randomEffectTargets.erase(randomEffectTargets.begin() + pick);
    }
}

void ExtinguisherDeat::die() {
    eng::GameObject* valve = explosionPosition.get();
    // Without a valve the shards are blown away from the prop's own position.
    eng::Vector3 centre = valve ? valve->transform().position() : transform().position();
    for (const RandomPositionSpawn& spot : randomEffectTargets) {
        eng::Vector3 at = transform().transformPoint(spot.localPosition);
        eng::Quaternion turn = eng::Random::rotation();
        float force = eng::Random::range(200.f, 400.f);
        PropBreakSpawner::explode(Break::breakExtinguisher, at, turn, force, centre, 1.5f, 0.5f,
                                  eng::ForceMode::Impulse);
    }
}

void WaterCoolerTopDeath::die() {
    eng::GameObject* spot = spawnTarget.get();
    eng::Transform& t = spot ? spot->transform() : transform();
    PropBreakPool::borrow(Break::break_cooler_top, t.position(), t.rotation());
}

void CoolerTopEffect::awake() {
    if (!body) body = getComponent<eng::Rigidbody>();
}

void CoolerTopEffect::onEnable() {
    // Reset on every enable, so a copy used again pops and flies again.
    flightTime_ = 0.f;
    popped_ = false;
}

// The pop waits for the first physics step out: a copy woken and parked while the pool loads never pops.
void CoolerTopEffect::fixedUpdate() {
    eng::Rigidbody* b = body.get();
    if (!popped_ && b) {
        popped_ = true;
        // The blast centre is a random point within one unit of the body, which keeps the body
        // inside the 1.2 radius while the direction varies.
        b->addExplosionForce(50.f, b->transform().position() + eng::Random::insideUnitSphere(), 1.2f, 0.5f,
                             eng::ForceMode::Impulse);
    }
    // With a fixed step of 0.02 seconds the thrust lasts about 100 steps.
    if (flightTime_ >= 2.f) return;
    flightTime_ += eng::Time::fixedDeltaTime();
    if (b) b->addForce(transform().up() * 100.f);
}

}  // namespace ruckmill
