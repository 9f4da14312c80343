// Spins its object about its own axes, the same as RotateThis (content names either).
#pragma once

#include "ui/q3d/RotateThis.h"

namespace ruckmill {

class RotateThisLocal : public RotateThis {};

}  // namespace ruckmill
