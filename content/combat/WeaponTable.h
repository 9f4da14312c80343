// The weapon table: one row per weapon of the shop, its look, its speed factors and its attack list.
#pragma once

#include <array>

#include "platform/math/Vector.h"
#include "round/FallofType.h"

namespace ruckmill::content {

enum class WeaponKind { Melee, Minigun, ChainSaw };

struct AttackRow {
    const char* clip;
    int hitFrame;  // at 60 frames per second of clip
    const char* shape;
    int damage;
    FallofType fallof;
    bool canMove;
};

struct WeaponRow {
    const char* name;
    WeaponKind kind;
    eng::Color handle;
    eng::Color head;
    float length;           // handle, from the hand forward
    eng::Vector3 headSize;  // the business end
    float swingSpeed;
    float walkSpeed;
    const char* walkOverride;  // empty: the plain walk
    int attackCount;
    std::array<AttackRow, 3> attacks;
};

const std::array<WeaponRow, 12>& weaponTable();

}  // namespace ruckmill::content
