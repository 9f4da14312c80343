/*
 * awake fills the ring once with inactive tracers, and shootProjectile then only reuses them,
 * moving head_ one slot per shot. Tracers return to the ring by switching themselves off, so
 * nothing is handed back.
 */
#include "round/ProjectilePool.h"

#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "round/Projectile.h"

namespace ruckmill {

void ProjectilePool::awake() {
    eng::Template* tracer = eng::Resources::load(TEMPLATE);
    eng::GameObject* holder = eng::GameObject::create(HOLDER);
    holder->transform().setPosition(HOLDER_POSITION);
    projectileParent = holder;
    // Without a template the ring stays empty and shots return null.
    if (!tracer) return;
    projectiles_.reserve(projektileCount);
    for (int i = 0; i < projektileCount; ++i) {
        eng::GameObject* g = eng::Resources::instantiate(tracer, &holder->transform(), true);
        Projectile* p = g ? g->getComponent<Projectile>() : nullptr;
        if (!p) {
            eng::Log::warning("ProjectilePool: the tracer template \"", TEMPLATE, "\" has no Projectile; no tracers");
            // Emptying the ring turns later shots into no-ops; copies already made stay under the
            // holder.
            projectiles_.clear();
            return;
        }
        // Parked until fired: a tracer shows only while it flies.
        g->setActive(false);
        projectiles_.emplace_back(p);
    }
}

void ProjectilePool::onDestroy() {
    if (eng::GameObject* holder = projectileParent.get()) eng::GameObject::destroy(holder);
    projectileParent.reset();
}

Projectile* ProjectilePool::at(int index) const {
    // The index is a fixed slot in the ring, not a distance from head_.
    if (index < 0 || index >= queuelength()) return nullptr;
    return projectiles_[static_cast<size_t>(index)].get();
}

Projectile* ProjectilePool::shootProjectile(eng::Vector3 from, eng::Vector3 to, float time) {
    // Also keeps the modulo below from dividing by zero.
    if (projectiles_.empty()) return nullptr;
    Projectile* p = projectiles_[head_].get();
    // With 30 tracers, slot 29 is followed by slot 0. The head moves on even if the tracer is
    // gone.
    head_ = (head_ + 1) % projectiles_.size();
    if (p) p->shoot(from, to, time);
    return p;
}

}  // namespace ruckmill
