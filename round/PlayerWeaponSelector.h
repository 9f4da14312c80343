// Mounts a weapon from "MeleeWeapons/" on the character's weapon bone.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class Weapon;

class PlayerWeaponSelector : public eng::Component {
public:
    static constexpr const char* GOLF_CLUB = "GolfClub";
    static constexpr const char* HAMMER = "Hammer";
    static constexpr const char* BAT = "Bat";
    static constexpr const char* HAMMER_LARGE = "HammerLarge";
    static constexpr const char* INFLATABLE_BAT = "InflatableBat";
    static constexpr const char* FIREAXE = "FireAxe";
    static constexpr const char* BASTARD_SWORD = "BastardSword";
    static constexpr const char* KATANA = "Katana";
    static constexpr const char* LIGHTBLADE = "LightBlade";
    static constexpr const char* CHAINSAW = "ChainSaw";
    static constexpr const char* MINIGUN = "MiniGun";
    static constexpr const char* SHOTGUN = "Shotgun";
    static constexpr const char* FOLDER = "MeleeWeapons/";

    eng::Handle<eng::GameObject> weaponBone;
    eng::Handle<eng::GameObject> weaponObject;

    // The mounted weapon, or none (nothing mounted: no bone, no name, no template or no weapon on it).
    Weapon* addWeapon(const std::string& name);
};

}  // namespace ruckmill
