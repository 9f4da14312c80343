#include "round/CollisionLayers.h"

#include <array>

#include "platform/physics/Physics.h"

namespace ruckmill {
namespace {
constexpr std::array<int, 3> UI_AND_HIDDEN = {8, 9, 31};
}  // namespace

void CollisionLayers::apply() {
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) eng::Physics::ignoreLayerCollision(a, b, false);
    for (int quiet : UI_AND_HIDDEN)
        for (int other = 0; other < 32; ++other) eng::Physics::ignoreLayerCollision(quiet, other, true);
}

}  // namespace ruckmill
