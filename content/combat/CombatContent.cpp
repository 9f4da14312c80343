/*
 * Passes one registry to the damage shapes, the weapons and the character in turn, so combat
 * content needs a single call.
 */
#include "content/combat/CombatContent.h"

#include "content/combat/CharacterContent.h"
#include "content/combat/DamageShapeContent.h"
#include "content/combat/ImpactContent.h"
#include "content/combat/WeaponContent.h"

namespace ruckmill::content {

void registerCombatContent(eng::ResourceRegistry& registry) {
    registerDamageShapes(registry);
    registerWeapons(registry);
    registerCharacter(registry);
}

}  // namespace ruckmill::content
