// Stand-in until the shop's items are built: the weapon item component that the weapon payload points at.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class GearShopWeapon : public eng::Component {};

}  // namespace ruckmill
