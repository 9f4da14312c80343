// Payloads of the gear shop: the tab to open and the weapon item that was touched.
#pragma once

#include "core/ShopState.h"
#include "core/bus/PEventObject.h"
#include "platform/scene/Object.h"

namespace ruckmill {

// The shop's weapon item component; the bus only points at it.
class GearShopWeapon;

class ShopStatePEventObject : public PEventObject {
public:
    ShopStatePEventObject(PEvent event, ShopState state) : PEventObject(event), shopState(state) {}
    ShopState shopState;
};

// A receiver may keep the payload after the shop has cleared its items, so it holds a checked handle that
// reads empty then, not a pointer that would dangle.
class WeaponPEventObject : public PEventObject {
public:
    WeaponPEventObject(PEvent event, eng::Handle<GearShopWeapon> weapon) : PEventObject(event), m_weapon(weapon) {}
    eng::Handle<GearShopWeapon> m_weapon;
};

}  // namespace ruckmill
