// The archetype table: what each prop type gets when a template is built from it.
#pragma once

#include <array>

#include "pickups/DamageParticles.h"
#include "props/PropType.h"

namespace ruckmill {

enum class DeathKind { None, Explosive, Smoky, Nuke };

struct PropArchetype {
    PropType type;
    int layer;      // -1: the template keeps its own
    bool baseProp;  // scores
    int hitPoints;  // 0: no health
    DeathKind death;
    bool boxCollider;
    bool body;
    float drag;
    float angularDrag;
    float mass;      // 0: the body's default
    bool kinematic;  // also ignores gravity
    bool isStatic;   // never moves
    int scoreValue;  // 0: no value component
    bool sparks;
    ParticleType sparkType;
    bool sparkFromCenter;
};

class PropArchetypes {
public:
    static const PropArchetype& of(PropType type);
    static const std::array<PropArchetype, PROP_TYPE_COUNT>& table();
};

}  // namespace ruckmill
