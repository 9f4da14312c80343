// What the weapons show beside their meshes: the melee weapons' trail points, the minigun's tracer launcher
// with its muzzle flash and shell emitter, and the tracer template its pool loads.
#pragma once

#include "platform/math/Vector.h"

namespace eng {
class GameObject;
class ResourceRegistry;
}  // namespace eng

namespace ruckmill::content {

struct WeaponRow;

// A trail point at the head's centre, switched off until the character swings.
void addTrailPoint(eng::GameObject& weapon, const WeaponRow& row, eng::Vector3 head);
// The launcher at the barrel's end, facing out along it.
void addLauncher(eng::GameObject& weapon, eng::Vector3 muzzle);
void registerTracer(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
