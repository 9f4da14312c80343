/*
 * Instantiates the sparkle template above an object and makes it a child of that object. Both
 * components do this once, in awake, through the same static helper: one with fixed numbers, the
 * other with its own fields and not at all on performance tier 1.
 */
#include "pickups/CoinEffects.h"

#include "core/boot/TheDevice.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

eng::GameObject* CoinEffects::addSparkle(eng::GameObject& owner, float height, float startSize) {
    // The registry keeps the template: asking again is a look-up, and never one of an earlier engine.
    eng::Template* t = eng::Resources::load(SPARKLE_PATH);
    if (!t) return nullptr;
    eng::GameObject* sparkle = eng::Resources::instantiate(
        t, owner.transform().position() + eng::Vector3::up() * height, t->prototype().transform().rotation());
    if (!sparkle) return nullptr;
    sparkle->transform().setParent(&owner.transform(), true);
    // A template with no particle system on its root still gives a sparkle, only without the size
    // applied.
    if (auto* particles = sparkle->getComponent<eng::ParticleSystem>()) particles->setStartSize(startSize);
    return sparkle;
}

void CoinEffects::awake() { addSparkle(gameObject(), HEIGHT, START_SIZE); }

void SparkleEffect::awake() {
    if (TheDevice::performanceTier == 1) return;
    CoinEffects::addSparkle(gameObject(), upwardsModifier, startSize);
}

}  // namespace ruckmill
