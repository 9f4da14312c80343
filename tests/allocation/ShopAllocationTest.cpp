// An open gear shop at rest allocates nothing per frame, on each of its tabs: its items, tags and tab
// buttons are made when a tab opens, and the chosen item's sparkles reuse their particles.
#include <gtest/gtest.h>

#include <memory>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "menus/GearShopModule.h"
#include "platform/os/AllocationCounter.h"
#include "platform/render/render.h"
#include "platform/resources/Resources.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill {
namespace {

class ShopAllocation : public eng::test::EngineFixture {
protected:
    void SetUp() override {
        // A failed assertion or a skip here keeps the test body from running, but TearDown still
        // runs, with core and shop null.
        ASSERT_TRUE(eng::AllocationCounter::enabled());
        if (!eng::RoutineFramePool::pooled())
            GTEST_SKIP() << "routine frames go to the heap under the address sanitizer";
        content::registerContent(eng::Resources::registry());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        eng::Camera* cam3D = eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
        cam3D->orthographic = true;
        // The second camera draws the Ui3D layer alone.
        cam3D->cullingMask = layerMask(GameLayer::Ui3D);
        core = test::makeTestCore(
            [this](Hubward& hub) {
                hub.add<CoinModule>();
                // Borrowed from the hub while it is being built, so that the test can look at the
                // shop's state and item lists directly.
                shop = hub.add<GearShopModule>();
            },
            true);
        runFrames(1);
    }
    void TearDown() override {
        // These are static and outlive the fixture; left as they are, they would carry over into
        // the next test in the same process.
        CoinModule::spentMoney = 0;
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    Hubward* core = nullptr;
    GearShopModule* shop = nullptr;
};

TEST_F(ShopAllocation, AnOpenShopAtRestAllocatesNothingPerFrame) {
    // The second key is the very name stored under the first, so the two must change together.
    // Both are saved before the shop is entered.
    SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string("Viking"));
    SaveManager::saveValue("Viking", int32_t{1});
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::EnterShop));
    runSeconds(1.5);
    // One shop goes through all three tabs without being reopened, so each tab after the first is
    // also measured after a switch.
    for (ShopState tab : {ShopState::Weapons, ShopState::Upgrades, ShopState::Accessories}) {
        SCOPED_TRACE(static_cast<int>(tab));
        Hubward::dispatchEvent(std::make_shared<ShopStatePEventObject>(PEvent::ShopStateChanged, tab));
        // The tags, tweens and the title's reset are done by then.
        runSeconds(3.0);
        ASSERT_EQ(shop->currentState, tab);
        // The sum over all three lists must equal the open tab's own number, which also catches a
        // tab that was not cleared: 12 weapons left behind under 5 upgrades would give 17.
        ASSERT_EQ(shop->weaponObjects.size() + shop->upgradeObjectsObjects.size() + shop->accessoryObjects.size(),
                  tab == ShopState::Weapons    ? 12u
                  : tab == ShopState::Upgrades ? 5u
                                               : 10u);
        // Taken afresh for each tab once it has settled, so what opening the tab allocates is not
        // counted.
        uint64_t before = eng::AllocationCounter::count();
        runFrames(120);
        EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
    }
}

}  // namespace
}  // namespace ruckmill
