// The small components content puts on 3D UI objects: fitting to the view, shrinking away from the centre,
// switching the 2D UI off, spinning and bobbing, and the popup trees' teardown helpers.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "tests/ui/WidgetFixture.h"

namespace ruckmill::test {
namespace {

using eng::Vector3;

class ScreenFit : public WidgetFixture {};

TEST_F(ScreenFit, BackdropsFitTheMainCameraView) {
    auto* full = eng::GameObject::create("Backdrop")->addComponent<FitToScreen>();
    auto* wide = eng::GameObject::create("Wide")->addComponent<FitToScreenWidth>();
    runFrames(1);
    // The orthographic size is half the view height. With 360, h is 720 and w is 1280, so the full
    // backdrop is scaled to about 1094 by 615. The wide one takes its height from its width at
    // 4:3, about 820, and so ignores the height of the view.
    float h = 2.f * camera->orthographicSize, w = h * 1280.f / 720.f;
    EXPECT_NEAR(full->transform().localScale().x, w / 1.17f, 0.01f);
    EXPECT_NEAR(full->transform().localScale().y, h / 1.17f, 0.01f);
    EXPECT_NEAR(full->transform().position().z, camera->transform().position().z + 450.f, 1e-3f);
    EXPECT_NEAR(wide->transform().localScale().y, w / 1.17f / 1.3333334f, 0.01f);
}

TEST_F(ScreenFit, ShrinksTowardsTheSideEdge) {
    eng::GameObject* g = eng::GameObject::create("Card");
    // The scale set before the component is added counts as full size. It shrinks linearly to a
    // tenth at the side edge: 2 in the centre, 1.1 half way and 0.2 at the edge, and no smaller
    // beyond it.
    g->transform().setLocalScale({2, 2, 2});
    g->addComponent<ScaleByDiffFromX>();
    runFrames(2);
    EXPECT_NEAR(g->transform().localScale().x, 2.f, 1e-4f);
    float edge = camera->orthographicSize * 1280.f / 720.f;
    g->transform().setPosition({edge / 2.f, 0, 0});  // half way to the side edge
    runFrames(1);
    EXPECT_NEAR(g->transform().localScale().x, 1.1f, 1e-3f);
    g->transform().setPosition({5000, 0, 0});
    runFrames(1);
    EXPECT_NEAR(g->transform().localScale().x, 0.2f, 1e-4f);
}

// Menu sprites and text are drawn by two separate meshes, and both renderers have to be switched
// off.
TEST_F(ScreenFit, DisableUiSwitchesTheSpriteMeshesOff) {
    ASSERT_NE(se->meshObject(), nullptr);
    eng::Renderer* menu = se->meshObject()->getComponent<eng::Renderer>();
    eng::Renderer* text = Q2D::fontEngine()->m_spriteEngine->meshObject()->getComponent<eng::Renderer>();
    ASSERT_TRUE(menu && text);
    eng::GameObject::create("Off")->addComponent<DisableUI>();
    runFrames(1);
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(text->enabled());
}

TEST_F(ScreenFit, SpinBobAndFollow) {
    eng::GameObject* g = eng::GameObject::create("Prize");
    Q3D::makeRotating(g, {0, 90, 0});
    runSeconds(1.0);
    // One frame turns it by about 1.4 degrees, so the tolerance allows for one frame more or less.
    EXPECT_NEAR(g->transform().eulerAngles().y, 90.f, 1.5f);
    eng::GameObject* target = eng::GameObject::create("Target");
    target->transform().setPosition({3, 4, 5});
    auto* follow = eng::GameObject::create("Follower")->addComponent<RepositionToTarget>();
    follow->target = target;
    // The position is taken over inside the call, without waiting for a frame.
    follow->repositionNow();
    EXPECT_EQ(follow->transform().position(), Vector3(3, 4, 5));
    eng::GameObject* bob = eng::GameObject::create("Bob");
    Q3D::makeFloating(bob, {0, 1, 0}, 2.f);
    // Ten frames, about 0.16 s, fall in the first rise, so y must be above its start. The other
    // axes have no amplitude, and x stays exactly 0.
    runFrames(10);
    EXPECT_GT(bob->transform().localPosition().y, 0.f);
    EXPECT_EQ(bob->transform().localPosition().x, 0.f);
}

TEST_F(ScreenFit, PopupTreeHelpers) {
    eng::GameObject* root = eng::GameObject::create("Clippy");
    eng::GameObject* child = root->createChild("Bubble");
    child->transform().setPosition({7, 1, 2});
    child->addComponent<MoveRootToChildsPosition>();
    eng::GameObject* ref = root;
    Q3D::safeDestroy(ref);
    // The root moves to the child's place during safeDestroy itself, and it can still be read here
    // because no frame has run since.
    EXPECT_EQ(root->transform().position(), Vector3(7, 1, 2));

    eng::GameObject* popup = eng::GameObject::create("Popup");
    eng::Handle<eng::GameObject> popupHandle(popup);
    eng::GameObject* part = popup->createChild("Part");
    part->addComponent<ClippyParentDestoyer>();
    // Only the part is destroyed, but its component takes the parent with it. The two frames give
    // both removals time to happen.
    eng::GameObject::destroy(part);
    runFrames(2);
    EXPECT_FALSE(popupHandle);
}

}  // namespace
}  // namespace ruckmill::test
