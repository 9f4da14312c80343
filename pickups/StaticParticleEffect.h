// Frequent small bursts (debris, sparks, paper, smoke, shock waves) come from one pre-placed emitter per kind,
// moved to where it is needed and told to emit; nothing is instantiated per burst.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class StaticParticleEffect : public eng::Component {
public:
    // Per request: a whole number from min up to, not including, max (equal bounds give that count).
    int minParticleSpawnCount = 1;
    int maxParticleSpawnCount = 2;
    eng::Handle<eng::ParticleSystem> m_system;

    void awake() override;
    void emit(eng::Vector3 position, eng::Quaternion rotation);
};

// The one emitter of kind T, recorded when it is created.
template <typename T>
class StaticParticleSingleton : public StaticParticleEffect {
public:
    static inline eng::Handle<T> Instance;

    void awake() override {
        Instance = static_cast<T*>(this);
        StaticParticleEffect::awake();
    }
    // Nothing when the kind's emitter was never made.
    static void emitParticle(eng::Vector3 position, eng::Quaternion rotation) {
        if (T* t = Instance.get()) t->emit(position, rotation);
    }
};

}  // namespace ruckmill
