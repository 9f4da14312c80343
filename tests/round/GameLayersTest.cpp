// The game's layer masks keep the numbers content and the damage shapes were made with, and the collision
// matrix built from the layer enum lets everything touch but the UI layers and the hidden one.
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "platform/physics/Physics.h"
#include "round/CollisionLayers.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

TEST(GameLayers, TheNamedMasksKeepTheirBits) {
    struct Case {
        const char* name;
        uint32_t mask;
        uint32_t bits;
    } cases[] = {
        {"damage shapes' query", IMPACT_LAYERS, 0x106000u},
        {"damage layer", DAMAGE_LAYERS, 8192u},
        {"pickups", layerMask(GameLayer::Pickups), 1u << 16},
        {"coin collector", layerMask(GameLayer::Collector), 1u << 17},
        {"3D UI touches", layerMask(GameLayer::Ui3D), 512u},
        {"2D UI camera", layerMask(GameLayer::Ui2D), 256u},
        {"boot splash camera", layerMask(GameLayer::BootSplash), 1u << 30},
        {"world camera", WORLD_CAMERA_LAYERS, ~((1u << 8) | (1u << 9) | (1u << 31))},
        {"touching nothing", NON_COLLIDING_LAYERS, (1u << 8) | (1u << 9) | (1u << 31)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.mask, c.bits) << c.name;
    EXPECT_EQ(layerNumber(GameLayer::Hidden), eng::HIDDEN_LAYER);
}

class CollisionMatrix : public eng::test::EngineFixture {};

TEST_F(CollisionMatrix, OnlyTheUiAndHiddenLayersTouchNothingDebrisTouchesTheRoomAndItselfAndPickupsOnlyTheCollector) {
    eng::Physics::ignoreLayerCollision(12, 14, true);  // left over from before: the matrix is rebuilt whole
    CollisionLayers::apply();
    auto quiet = [](int layer) { return layer == 8 || layer == 9 || layer == 31; };
    auto debrisApart = [](int a, int b) {
        return (a == 15 || b == 15) && !((a == 15 || a == 12) && (b == 15 || b == 12));
    };
    // Pickups meet the collector alone, and the collector meets pickups alone.
    auto pickupsApart = [](int a, int b) {
        bool pickup = a == 16 || a == 17 || b == 16 || b == 17;
        return pickup && !((a == 16 && b == 17) || (a == 17 && b == 16));
    };
    for (int a = 0; a < eng::LAYER_COUNT; ++a)
        for (int b = 0; b < eng::LAYER_COUNT; ++b)
            EXPECT_EQ(eng::Physics::getIgnoreLayerCollision(a, b),
                      quiet(a) || quiet(b) || debrisApart(a, b) || pickupsApart(a, b))
                << a << " with " << b;
}

}  // namespace
}  // namespace ruckmill::test
