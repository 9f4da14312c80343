// Spark emitters for tests: one plain burst template per spark colour, and a count of the sprays a colour's
// emitters are showing, read from the pool's parked objects.
#pragma once

#include <string>
#include <string_view>

#include "pickups/DamageParticlePool.h"
#include "platform/particles/particles.h"
#include "platform/resources/Resources.h"

namespace ruckmill::test {

inline void registerTestSparks(int burst = 5) {
    for (std::string_view name : DamageParticlePool::itemList)
        eng::Resources::registry().registerTemplate(std::string(DamageParticlePool::poolsPath) + std::string(name),
                                                    [burst](eng::GameObject& root) {
                                                        eng::ParticleSettings s;
                                                        s.maxParticles = 16;
                                                        s.looping = false;
                                                        s.playOnAwake = false;
                                                        s.duration = 0.5f;
                                                        s.emissionRate = 0.f;
                                                        s.bursts = {{0.f, burst}};
                                                        s.startLifetime = {0.4f, 0.4f};
                                                        s.worldSpace = true;
                                                        root.addComponent<eng::ParticleSystem>(s);
                                                    });
}

// Emitters of that colour that are out and playing.
inline int activeSprays(const DamageParticlePool& pool, std::string_view name) {
    int n = 0;
    for (eng::Transform* child : pool.poolParent()->transform().children())
        if (child->gameObject().name() == name && child->gameObject().activeSelf())
            if (auto* ps = child->gameObject().getComponent<eng::ParticleSystem>()) n += ps->isPlaying();
    return n;
}

}  // namespace ruckmill::test
