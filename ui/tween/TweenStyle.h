// The easing curves of the screen-UI tweens.
#pragma once

namespace ruckmill {

enum class TweenStyle : int {
    linear = 0,
    in_out_quad = 1,
    in_quad = 2,
    out_quad = 3,
    in_out_cubic = 4,
    out_bounce = 5,
    ease_in_back = 6,
    ease_out_back = 7,
    ease_in_out_back = 8,
    out_elastic = 9,
};

}  // namespace ruckmill
