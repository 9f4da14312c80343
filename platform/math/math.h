// Public face of the engine's math.
#pragma once

#include "platform/math/Math.h"
