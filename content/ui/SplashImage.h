// The boot splash pictures, painted by code: the game's name on a dark field, full size and low.
#pragma once

#include "content/paint/Canvas.h"

namespace ruckmill::content {

Canvas paintSplash(int width, int height);

}  // namespace ruckmill::content
