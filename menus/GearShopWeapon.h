// The weapon item that the weapon payload points at lives with the other shop items.
#pragma once

#include "menus/GearShopItems.h"
