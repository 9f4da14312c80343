/*
 * Swaps the weapon on the bone: the old object goes first, then the named template is loaded,
 * instantiated and aligned to the bone. A failure after the removal leaves the character unarmed.
 */
#include "round/PlayerWeaponSelector.h"

#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "round/Weapon.h"

namespace ruckmill {

Weapon* PlayerWeaponSelector::addWeapon(const std::string& name) {
    eng::GameObject* bone = weaponBone.get();
    if (!bone) {
        eng::Log::warning("PlayerWeaponSelector: no weapon bone, the character stays unarmed");
        return nullptr;
    }
    // Runs before the name check, so an empty name serves to unmount.
    if (eng::GameObject* old = weaponObject.get()) eng::GameObject::destroy(old);
    weaponObject.reset();
    if (name.empty()) return nullptr;
    eng::Template* weaponTemplate = eng::Resources::load(FOLDER + name);
    if (!weaponTemplate) return nullptr;
    eng::GameObject* weapon =
        eng::Resources::instantiate(weaponTemplate, eng::Vector3::zero(), eng::Quaternion::identity());
    if (!weapon) return nullptr;
    weapon->transform().setParent(&bone->transform(), true);
    // Drops any offset the object had before parenting, so its origin sits on the bone.
    weapon->transform().setLocalPosition(eng::Vector3::zero());
    weapon->transform().setLocalRotation(eng::Quaternion::identity());
    weapon->transform().rotate({0.f, -90.f, 90.f}, true);
    weaponObject = weapon;
    Weapon* component = weapon->getComponent<Weapon>();
    // The object stays mounted although the caller gets null; the next call removes it.
    if (!component) eng::Log::warning("PlayerWeaponSelector: ", name, " carries no weapon");
    return component;
}

}  // namespace ruckmill
