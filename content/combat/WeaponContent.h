// The weapons under "MeleeWeapons/": a handle and a head of the row's colours, the attack list, the
// frenzy whirlwind, and the minigun's tracer launcher or the chain saw's blade.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerWeapons(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
