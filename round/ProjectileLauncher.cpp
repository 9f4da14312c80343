/*
 * Each update checks a randomly redrawn delay, picks a scattered point ahead and passes a start,
 * an end and a flight time to the pool, which owns the tracers. The shell particles follow the
 * component's enabled state instead of single shots.
 */
#include "round/ProjectileLauncher.h"

#include "core/boot/TheDevice.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "round/ProjectilePool.h"

namespace ruckmill {

void ProjectileLauncher::awake() {
    m_pool = gameObject().addComponent<ProjectilePool>();
    // The lowest tier throws no shells.
    if (TheDevice::performanceTier > 1) shellEmiter = gameObject().getComponentInChildren<eng::ParticleSystem>(true);
}

void ProjectileLauncher::onEnable() {
    if (eng::ParticleSystem* shells = shellEmiter.get()) shells->play();
}

void ProjectileLauncher::onDisable() {
    if (eng::ParticleSystem* shells = shellEmiter.get()) shells->stop();
}

void ProjectileLauncher::update() {
    float now = eng::Time::time();
    // At most one shot per frame, so at 60 frames a second the shortest delays are stretched to
    // about 17 ms.
    if (!(now > lastTime + minDelay)) return;
    minDelay = eng::Random::range(0.01f, 0.04f);
    lastTime = now;
    shootFake();
}

void ProjectileLauncher::shootFake() {
    // The 4 units taken off make room for 2 of scatter here and the drop of 2 in shootProjectile.
    eng::Vector3 target =
        transform().position() + transform().forward() * (maxDistance - 4.f) + eng::Random::insideUnitSphere() * 2.f;
    shootProjectile(target, maxTime);
}

void ProjectileLauncher::shootProjectile(eng::Vector3 target, float time) {
    eng::Vector3 from = transform().position() + eng::Random::insideUnitSphere() * 0.4f;
    eng::Vector3 to = target - eng::Vector3{0.f, 2.f, 0.f};
    // If the random part brings this to zero or below, Projectile::shoot ignores the shot.
    float flight = time + eng::Random::range(-0.1f, 0.2f);
    if (ProjectilePool* pool = m_pool.get()) pool->shootProjectile(from, to, flight);
    // Switched on here and never off: the muzzle's own content decides how long a flash shows.
    if (eng::GameObject* flash = muzzle.get(); flash && !flash->activeSelf()) flash->setActive(true);
}

}  // namespace ruckmill
