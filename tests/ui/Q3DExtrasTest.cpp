// The 3D UI's dormant parts: the camera switch for rounds and the one-time pointer action on a collider.
#include <gmock/gmock.h>

#include "platform/physics/physics.h"
#include "tests/ui/WidgetFixture.h"

namespace ruckmill::test {
namespace {

using Q3DExtras = WidgetFixture;

// The steps share one module and run in order. Entering the shop must leave the camera off as the
// round start put it, and the pause must leave it on after the round has ended. handleEvent is
// called directly, so no frame is needed in between.
TEST_F(Q3DExtras, TheRoundSwitchesThe3DCameraOffAndBack) {
    auto* module = coreObject->addComponent<DisableUi3DOnInGameModule>();
    ASSERT_EQ(module->camera3d.get(), camera3d);
    const std::pair<PEvent, bool> steps[] = {
        {PEvent::StartGame, false}, {PEvent::EnterShop, false}, {PEvent::ExitGame, true}, {PEvent::Pause, true}};
    for (auto [e, on] : steps) {
        module->handleEvent(std::make_shared<PEventObject>(e));
        EXPECT_EQ(camera3d->enabled(), on) << static_cast<int>(e);
    }
}

TEST_F(Q3DExtras, APointerPressOnTheColliderRunsTheActionOnce) {
    const eng::Vector3 at{0, 0, 50};
    eng::GameObject* box = eng::GameObject::create("box");
    box->transform().setPosition(at);
    box->addComponent<eng::BoxCollider>()->setSize({40, 40, 1});
    auto* touchable = box->addComponent<TouchableCollider>();
    int calls = 0;
    touchable->onTouchOneTimeCallback = [&calls] { ++calls; };
    runFrames(1);
    // The box is 40 wide, so a point 200 to the side misses it clearly.
    const eng::Vector3 beside = at + eng::Vector3{200, 0, 0};
    for (eng::Vector3 p : {beside, at, at}) {
        // Press and lift each get a frame of their own, so that each is handled before the next
        // one.
        press(0, p);
        runFrames(1);
        lift(0, p);
        runFrames(1);
    }
    EXPECT_EQ(calls, 1) << "nothing beside it, once on it, and the action is gone after";
    EXPECT_FALSE(touchable->onTouchOneTimeCallback);
}

}  // namespace
}  // namespace ruckmill::test
