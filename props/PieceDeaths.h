// The death reactions that throw single pieces from marked spots, the water cooler's top and its cork flight.
#pragma once

#include <vector>

#include "pickups/Break.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "props/AbstractDeathPiece.h"

namespace ruckmill {

// A marker inside a prop: where one piece of its kind comes from.
class PropBreakEffectTarget : public eng::Component {
public:
    Break target = Break::none;
};

// A spot in the prop's own frame.
struct RandomPositionSpawn {
    eng::Vector3 localPosition;
    eng::Quaternion localRotation = eng::Quaternion::identity();
};

// One piece at its own pose, a frame later.
class PropBreakItem : public AbstractDeathPiece {
public:
    Break _target = Break::none;
    void die() override;
};

// A random few of its markers fire, each at most once.
class RandomItemDeath : public AbstractDeathPiece {
public:
    std::vector<eng::Handle<PropBreakEffectTarget>> targets;
    int min = 1;
    int max = 1;
    void die() override;
};

// One marker moved to a random few of the spots in turn, firing at each.
class SpawnRandomFromPoints : public AbstractDeathPiece {
public:
    std::vector<RandomPositionSpawn> randomEffectTargets;
    eng::Handle<PropBreakEffectTarget> effectComponent;
    int min = 1;
    int max = 1;
    int count = 0;
    void die() override;
};

// The extinguisher bursts into shards blown away from its valve.
class ExtinguisherDeat : public AbstractDeathPiece {
public:
    eng::Handle<eng::GameObject> explosionPosition;
    std::vector<RandomPositionSpawn> randomEffectTargets;
    void die() override;
};

class WaterCoolerTopDeath : public AbstractDeathPiece {
public:
    eng::Handle<eng::GameObject> spawnTarget;
    void die() override;
};

// On the cooler's top piece: a pop on every loan, then two seconds of thrust along its own up.
class CoolerTopEffect : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> body;
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

private:
    float flightTime_ = 0.f;
    bool popped_ = false;
};

}  // namespace ruckmill
