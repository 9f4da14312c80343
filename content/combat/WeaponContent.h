// The weapons under "MeleeWeapons/": a handle and a head of the row's colours, the attack list, the
// frenzy whirlwind, the melee weapons' trail points, and the minigun's tracer launcher (with the tracer
// template) or the chain saw's blade.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerWeapons(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
