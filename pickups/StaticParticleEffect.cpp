/*
 * Fires a burst from a reused emitter: emit activates the object if needed, moves it to the
 * requested pose, then passes a random count to the particle system, if there is one.
 */
#include "pickups/StaticParticleEffect.h"

#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void StaticParticleEffect::awake() {
    if (!m_system) m_system = getComponent<eng::ParticleSystem>();
}

void StaticParticleEffect::emit(eng::Vector3 position, eng::Quaternion rotation) {
    eng::GameObject& g = gameObject();
    if (!g.activeSelf()) g.setActive(true);
    g.transform().setPositionAndRotation(position, rotation);
    int count = eng::Random::range(minParticleSpawnCount, maxParticleSpawnCount);
    if (eng::ParticleSystem* ps = m_system.get()) ps->emit(count);
}

}  // namespace ruckmill
