// The game's shared direction constants. `left` holds the same value as `right` on purpose: the character
// is placed facing Vector.left, world +X.
#pragma once

#include "platform/math/Vector.h"

namespace ruckmill {

struct Vector {
    static constexpr eng::Vector3 zero{0.f, 0.f, 0.f};
    static constexpr eng::Vector3 one{1.f, 1.f, 1.f};
    static constexpr eng::Vector3 right{1.f, 0.f, 0.f};
    static constexpr eng::Vector3 left{1.f, 0.f, 0.f};
    static constexpr eng::Vector3 up{0.f, 1.f, 0.f};
    static constexpr eng::Vector3 down{0.f, -1.f, 0.f};
    static constexpr eng::Vector3 forward{0.f, 0.f, 1.f};
    static constexpr eng::Vector3 back{0.f, 0.f, -1.f};
    static constexpr eng::Vector2 zero2D{0.f, 0.f};
    static constexpr eng::Vector2 one2D{1.f, 1.f};
    static constexpr eng::Vector2 right2D{1.f, 0.f};
    static constexpr eng::Vector2 left2D{1.f, 0.f};
    static constexpr eng::Vector2 up2D{0.f, 1.f};
    static constexpr eng::Vector2 down2D{0.f, -1.f};
};

}  // namespace ruckmill
