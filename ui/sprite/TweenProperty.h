// What a sprite or entity tween drives.
#pragma once

namespace ruckmill {

enum class TweenProperty : int {
    position = 0,
    additivePosition = 1,
    scale = 2,
    child_rot = 3,
    rgb = 4,
    alpha = 5,
    child_scale = 6,
    local_rot = 7,
    child_and_local_rot = 8,
    child_and_local_scale = 9,
};

}  // namespace ruckmill
