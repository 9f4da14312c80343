// The particle death reactions: each bursts one or more of the pre-placed emitters, or the effect library's
// smoke and explosions, where the prop died.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "props/AbstractDeathPiece.h"
#include "props/PieceDeaths.h"

namespace ruckmill {

class SmokyDeath : public AbstractDeathPiece {
public:
    eng::Vector3 offset;
    void die() override;
};

class ExplosiveDeath : public AbstractDeathPiece {
public:
    eng::Vector3 effectOffset;
    void die() override;
};

class ExlposiveDeathSmall : public AbstractDeathPiece {
public:
    eng::Vector3 offset;
    void die() override;
};

// Shock wave and dark cloud on the floor, then the "Nuke2" blast, which the library's limits never refuse.
class NukeDeath : public AbstractDeathPiece {
public:
    void die() override;
};

class MonitorDeath : public AbstractDeathPiece {
public:
    static constexpr eng::Vector3 offset{0.f, 0.5f, 0.f};
    void die() override;
};

class PaperDeath : public AbstractDeathPiece {
public:
    void die() override;
};

class PlantDeath : public AbstractDeathPiece {
public:
    void die() override;
};

class ChairDeath : public AbstractDeathPiece {
public:
    void die() override;
};

class ChairWheelDeath : public AbstractDeathPiece {
public:
    std::vector<RandomPositionSpawn> randomEffectTargets;
    void die() override;
};

class DarkWoodDeath : public AbstractDeathPiece {
public:
    void die() override;
};

class ServerParticlesDeath : public AbstractDeathPiece {
public:
    void die() override;
};

class TableMeshDeath : public AbstractDeathPiece {
public:
    bool smallTable = false;
    void die() override;
};

enum class particleType : int32_t { white = 0, black = 1, red = 2 };

class SingleColorMeshParticleDeath : public AbstractDeathPiece {
public:
    particleType m_type = particleType::white;
    eng::Vector3 localSpawnPoint;
    void die() override;
};

class WhiteMeshParticleDeath : public AbstractDeathPiece {
public:
    eng::Vector3 localPosition;
    void die() override;
};

// Does nothing on death; kept for templates that name it.
class EffectObjectDeath : public AbstractDeathPiece {};

}  // namespace ruckmill
