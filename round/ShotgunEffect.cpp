/*
 * The effect subscribes to its weapon's attack event on awake, and each attack emits a fixed
 * number of particles.
 */
#include "round/ShotgunEffect.h"

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "round/Weapon.h"

namespace ruckmill {

void ShotgunEffect::awake() {
    Weapon* w = weapon.get();
    if (!w) {
        eng::Log::warning("'", gameObject().name(), "': a shotgun effect without a weapon; it stays quiet");
        return;
    }
    w->attackEvent.removeThenAdd(this, &ShotgunEffect::onAttack);
}

void ShotgunEffect::onDestroy() {
    // The handle is looked up again because the weapon may have been destroyed before this effect.
    if (Weapon* w = weapon.get()) w->attackEvent.remove(this, &ShotgunEffect::onAttack);
}

void ShotgunEffect::onAttack() {
    if (eng::ParticleSystem* ps = particles.get()) ps->emit(emissionCount);
}

}  // namespace ruckmill
