// The menu character at rest allocates nothing per frame: its clips, its accessories and the step that waits
// for the next idle pick all work in place; only the picks themselves (bus messages) allocate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/AvatarAccessoryModule.h"
#include "menus/AvatarModule.h"
#include "platform/os/AllocationCounter.h"
#include "platform/render/render.h"
#include "platform/resources/Resources.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/time/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill {
namespace {

class AvatarAllocation : public eng::test::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::AllocationCounter::enabled());
        if (!eng::RoutineFramePool::pooled())
            GTEST_SKIP() << "routine frames go to the heap under the address sanitizer";
        content::registerContent(eng::Resources::registry());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        eng::Camera* cam3D = eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
        cam3D->cullingMask = layerMask(GameLayer::Ui3D);
        test::makeTestCore(
            [this](Hubward& hub) {
                hub.add<AvatarAccessoryModule>();
                avatar = hub.add<AvatarModule>();
            },
            true);
        runFrames(1);
    }
    void TearDown() override {
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    AvatarModule* avatar = nullptr;
};

TEST_F(AvatarAllocation, TheIdlingCharacterInItsHatAllocatesNothingPerFrame) {
    SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string("Viking"));
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::EnterMenu));
    // The welcome is over and the first idle clip faded in.
    runSeconds(3.0);
    ASSERT_EQ(avatar->currentIdleAnimation, "menuIdleLoop1");
    // The next pick is not due in the window measured.
    avatar->nextIdleAnimationTime = eng::Time::time() + 10.f;
    uint64_t before = eng::AllocationCounter::count();
    runFrames(120);
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
}

}  // namespace
}  // namespace ruckmill
