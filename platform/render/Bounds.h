// Axis-aligned boxes: one type for drawing and physics, so a file may use both.
#pragma once

#include "platform/math/Bounds.h"
