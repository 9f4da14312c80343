/*
 * Builds a ring of emitters for each effect name in awake, then plays them in turn by moving the
 * front one to the hit and stepping the front on. Execute is static and reaches the pool through
 * the handle set in awake, so sparks asked for while no pool exists are dropped without a warning.
 */
#include "pickups/DamageParticlePool.h"

#include "platform/os/Log.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

void DamageParticlePool::awake() {
    eng::GameObject* parent = eng::GameObject::create("DamageParticles");
    parent->transform().setPosition(storagePosition);
    poolParent_ = parent;
    instance_ = this;
    pools_.clear();
    std::string path;
    for (std::string_view name : itemList) {
        path.assign(poolsPath).append(name);
        eng::Template* t = eng::Resources::load(path);
        // A name without a template gets no pool, and Execute then warns whenever it is asked for.
        if (!t) continue;
        Pool& pool = pools_.emplace_back();
        // The view points into the string literals of itemList, which last as long as the program.
        pool.name = name;
        for (int i = 0; i < poolSize; ++i) {
            eng::GameObject* g = eng::Resources::instantiate(t, storagePosition, eng::Quaternion::identity());
            if (!g) break;
            g->setName(std::string(name));
            g->transform().setParent(&parent->transform());
            if (auto* ps = g->getComponent<eng::ParticleSystem>()) {
                // Sizes the particle store now, while loading, rather than at the first hit.
                ps->emit(0);
                // Objects without a particle system are not listed, so a pool can be empty; next
                // and Execute check for that before indexing.
                pool.emitters.emplace_back(ps);
            }
            g->setActive(false);
        }
    }
}

void DamageParticlePool::onDestroy() {
    // If a newer pool has taken over the handle, the old one must leave it alone.
    if (instance_.get() == this) instance_.reset();
}

DamageParticlePool::Pool* DamageParticlePool::find(std::string_view name) {
    for (Pool& p : pools_)
        if (p.name == name) return &p;
    return nullptr;
}

const DamageParticlePool::Pool* DamageParticlePool::find(std::string_view name) const {
    for (const Pool& p : pools_)
        if (p.name == name) return &p;
    return nullptr;
}

eng::ParticleSystem* DamageParticlePool::next(std::string_view name) const {
    const Pool* p = find(name);
    return p && !p->emitters.empty() ? p->emitters[p->front].get() : nullptr;
}

void DamageParticlePool::Execute(std::string_view name, eng::Vector3 position) {
    DamageParticlePool* self = instance();
    if (!self) return;
    Pool* pool = self->find(name);
    if (!pool || pool->emitters.empty()) {
        eng::Log::warning("no such particles ", name);
        return;
    }
    eng::ParticleSystem* ps = pool->emitters[pool->front].get();
    // With three emitters the front runs 0, 1, 2, 0. It moves on before the null check, so an
    // emitter that is gone costs one spray and does not block the ring.
    pool->front = (pool->front + 1) % pool->emitters.size();
    if (!ps) return;
    eng::GameObject& g = ps->gameObject();
    g.transform().setPosition(position);
    // An emitter is switched off only when made, so on later turns it is usually still active and
    // has to be restarted to play from the beginning.
    if (g.activeSelf()) {
        ps->restart();
        ps->play();
    } else {
        g.setActive(true);
        ps->play();
    }
}

}  // namespace ruckmill
