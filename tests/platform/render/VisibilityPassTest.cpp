// Renderers learn when any camera starts or stops seeing them, from the cameras' frusta, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/os/Log.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// Drives the render system's visibility pass through whole frames and checks what renderers and
// their sibling components are told. A test places cameras and boxes through the fixture's
// helpers, calls runFrames so the pass runs, then reads isVisible() on the renderer and the counts
// kept by a component on the same object. State changes made between frames show up only after the
// next runFrames. The last two tests need no frame: they ask renderers for worldBounds() directly,
// the box that culling depends on.
class VisibilityCounter : public Component {
public:
    void onBecameVisible() override { ++visible; }
    void onBecameInvisible() override { ++invisible; }
    int visible = 0;
    int invisible = 0;
};

class VisibilityPassTest : public test::EngineFixture {
protected:
    // Bit n of the mask lets the camera draw layer n, so the default asks for all 32 layers and 1u
    // << 8 asks for layer 8 alone.
    Camera* makeCamera(Vector3 position, uint32_t mask = 0xFFFFFFFFu) {
        GameObject* go = GameObject::create("Camera");
        go->transform().setPosition(position);
        Camera* cam = go->addComponent<Camera>();
        cam->cullingMask = mask;
        return cam;
    }
    // A unit box with a counter, in front of a camera at the origin when z > 0.
    MeshRenderer* makeBox(Vector3 position, int layer = 0) {
        GameObject* go = GameObject::create("Box");
        go->setLayer(layer);
        go->transform().setPosition(position);
        auto* r = go->addComponent<MeshRenderer>(MeshBuilder::box({1, 1, 1}), std::make_shared<Material>());
        counter = go->addComponent<VisibilityCounter>();
        return r;
    }
    // Holds the counter of the latest makeBox call only. A test that makes a second box, or wants
    // the first one's counts later, must copy this pointer before calling makeBox again.
    VisibilityCounter* counter = nullptr;
};

TEST_F(VisibilityPassTest, EnteringAndLeavingTheFrustumIsToldOnceEach) {
    makeCamera({0, 0, 0});
    MeshRenderer* box = makeBox({0, 0, 10});
    VisibilityCounter* c = counter;
    // Three frames rather than one, so a hook fired per visible frame instead of per change would
    // give a count of 3 and fail.
    runFrames(3);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(c->visible, 1);
    EXPECT_EQ(c->invisible, 0);

    box->transform().setPosition({0, 0, -10});  // behind the camera
    runFrames(2);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(c->invisible, 1);

    // Far beyond the side plane, then just touching it: the box's corner still counts.
    box->transform().setPosition({40, 0, 10});
    runFrames(1);
    EXPECT_FALSE(box->isVisible());
    // Half the view's width at depth 10 for a 60 degree vertical field of view on a 1280 by 720
    // screen: 0.577 * 10 * 1.778 is about 10.26. The box centred 0.4 further out, at 10.66, still
    // reaches in to 10.16, so its centre is outside the frustum while its edge is inside.
    float halfWidth = std::tan(30.f * DEG2RAD) * 10.f * (1280.f / 720.f);
    box->transform().setPosition({halfWidth + 0.4f, 0, 10});
    runFrames(1);
    EXPECT_TRUE(box->isVisible());
    // The second entry counts again; the move from behind the camera to x = 40 was from unseen to
    // unseen and adds nothing.
    EXPECT_EQ(c->visible, 2);
}

TEST_F(VisibilityPassTest, BeyondTheFarPlaneOrOnTheHiddenLayerIsNeverVisible) {
    Camera* cam = makeCamera({0, 0, 0});
    cam->farClipPlane = 50.f;
    // The near face is at z = 59.5, past the far plane at 50, so no part of the box reaches into
    // the frustum.
    MeshRenderer* far = makeBox({0, 0, 60});
    VisibilityCounter* farCounter = counter;
    makeBox({0, 0, 10}, HIDDEN_LAYER);
    VisibilityCounter* hiddenCounter = counter;
    runFrames(2);
    EXPECT_FALSE(far->isVisible());
    EXPECT_EQ(farCounter->visible, 0);
    EXPECT_EQ(hiddenCounter->visible, 0);
    // Even a camera that asks for every layer draws nothing of layer 31.
    EXPECT_TRUE(RenderSystem::get().buildDrawList(*cam).empty());
}

TEST_F(VisibilityPassTest, AnyCameraThatSeesTheLayerIsEnough) {
    // The two cameras differ in both place and mask, so the box on layer 8 is seen only where the
    // frustum and the mask of one and the same camera agree.
    Camera* front = makeCamera({0, 0, 0}, 1u << 0);
    Camera* back = makeCamera({0, 0, 20}, 1u << 8);
    back->transform().setEulerAngles({0, 180, 0});  // looks back along -Z
    MeshRenderer* box = makeBox({0, 0, -10}, 8);    // behind the front camera, before the back one
    VisibilityCounter* c = counter;
    runFrames(1);
    EXPECT_TRUE(box->isVisible());

    back->cullingMask = 1u << 0;  // the only camera in front of it no longer draws its layer
    runFrames(1);
    EXPECT_FALSE(box->isVisible());

    // Turned round, the front camera has the box 10 units ahead and now draws layer 8. That makes
    // the second entry, with one exit between the two.
    front->transform().setEulerAngles({0, 180, 0});
    front->cullingMask = 1u << 8;
    runFrames(1);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(c->visible, 2);
    EXPECT_EQ(c->invisible, 1);
}

TEST_F(VisibilityPassTest, DisabledRendererOrInactiveObjectBecomesInvisible) {
    makeCamera({0, 0, 0});
    MeshRenderer* box = makeBox({0, 0, 10});
    VisibilityCounter* c = counter;
    runFrames(1);
    // Switching the renderer off must reach the hooks like leaving the frustum does, though
    // neither box nor camera moved.
    box->setEnabled(false);
    runFrames(1);
    EXPECT_EQ(c->invisible, 1);
    box->setEnabled(true);
    runFrames(1);
    EXPECT_EQ(c->visible, 2);
    box->gameObject().setActive(false);
    runFrames(1);
    EXPECT_FALSE(box->isVisible());
    box->gameObject().setActive(true);
    runFrames(1);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(VisibilityPassTest, NoCameraMeansNothingIsVisibleAndDestroyedRenderersAreDropped) {
    MeshRenderer* box = makeBox({0, 0, 10});
    runFrames(1);
    EXPECT_FALSE(box->isVisible());
    // The count is compared with its own earlier value, so other live renderers don't matter. It
    // must be read before the destroy, and box must not be used after it.
    int before = RenderSystem::get().rendererCount();
    GameObject::destroy(&box->gameObject());
    runFrames(1);
    EXPECT_EQ(RenderSystem::get().rendererCount(), before - 1);
}

TEST_F(VisibilityPassTest, AFailingHookIsLoggedAndTheOthersStillRun) {
    struct Throws : Component {
        void onBecameVisible() override { throw std::runtime_error("boom"); }
    };
    makeCamera({0, 0, 0});
    GameObject* go = GameObject::create("Box");
    go->transform().setPosition({0, 0, 5});
    // Throws goes on before the counter, so if hooks run in the order of adding, an exception that
    // ended the round would leave the counter at 0.
    go->addComponent<Throws>();
    auto* r = go->addComponent<MeshRenderer>(MeshBuilder::box({1, 1, 1}), std::make_shared<Material>());
    auto* c = go->addComponent<VisibilityCounter>();
    // The capture has to exist before the frame runs, since the message is logged during it.
    LogCapture log;
    runFrames(1);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(c->visible, 1);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(VisibilityPassTest, OrthographicCameraCullsByItsBox) {
    Camera* cam = makeCamera({0, 0, 0});
    cam->orthographic = true;
    // The size is half the view's height, so the box spans y from -5 to 5 and x from -8.9 to 8.9
    // at any depth.
    cam->orthographicSize = 5.f;
    MeshRenderer* inside = makeBox({8, 4, 100});  // wide screen: half width 8.9
    // Its lower edge at y = 5.5 is just above the limit of 5. A 60 degree perspective view would
    // reach 5.77 at this depth and show it, so this box tells the two projections apart.
    MeshRenderer* above = makeBox({0, 6, 10});
    runFrames(1);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(above->isVisible());
}

TEST_F(VisibilityPassTest, BillboardsAreCulledByTheirQuads) {
    makeCamera({0, 0, 0});
    GameObject* go = GameObject::create("Sparks");
    auto* b = go->addComponent<BillboardRenderer>(std::make_shared<Material>(ShaderKind::Billboard));
    runFrames(1);
    EXPECT_FALSE(b->isVisible());  // no quads
    b->add({{0, 0, -5}, 1.f, 0.f, {1, 1, 1, 1}});
    runFrames(1);
    EXPECT_FALSE(b->isVisible());  // behind
    // The quad behind the camera is still there; one quad in front is enough to make the whole
    // renderer visible.
    b->add({{0, 0, 5}, 1.f, 0.f, {1, 1, 1, 1}});
    runFrames(1);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(VisibilityPassTest, BillboardBoundsHoldEveryQuadTurnedAnyWayAndSkipBrokenOnes) {
    GameObject* go = GameObject::create("Sparks");
    go->transform().setPosition({9, 9, 9});  // quads are in world space: the object's place does not count
    auto* b = go->addComponent<BillboardRenderer>(std::make_shared<Material>(ShaderKind::Billboard));
    b->add({{0, 0, 5}, 2.f, 0.f, {1, 1, 1, 1}});
    // A negative size counts by its magnitude, so this quad reaches 0.7072 from its centre, not
    // less than nothing.
    b->add({{3, -1, 7}, -1.f, 45.f, {1, 1, 1, 1}});
    // A quad with a NaN position must be left out, as it would otherwise spoil the min and max of
    // the good ones.
    b->add({{std::nanf(""), 0, 0}, 1.f, 0.f, {1, 1, 1, 1}});
    Bounds bounds = b->worldBounds();
    // Half the diagonal of each quad, which covers it at any angle. The factor is rounded up from
    // 0.70711; with size 2 the difference is about 0.0002, more than the 1e-5 tolerance below, so
    // it must match the renderer's own factor.
    const float r1 = 2.f * 0.7072f, r2 = 0.7072f;
    EXPECT_NEAR(bounds.min().x, -r1, 1e-5f);
    EXPECT_NEAR(bounds.max().x, 3.f + r2, 1e-5f);
    EXPECT_NEAR(bounds.min().y, -1.f - r2, 1e-5f);
    EXPECT_NEAR(bounds.max().y, r1, 1e-5f);
    EXPECT_NEAR(bounds.min().z, 5.f - r1, 1e-5f);
    EXPECT_NEAR(bounds.max().z, 7.f + r2, 1e-5f);
    b->clear();
    // With no usable quad left, the bounds shrink to a point at the object's position, the one
    // case here where that position matters.
    b->add({{std::nanf(""), 0, 0}, std::nanf(""), 0.f, {1, 1, 1, 1}});
    bounds = b->worldBounds();
    EXPECT_FLOAT_EQ(bounds.center.x, 9.f);
    EXPECT_FLOAT_EQ(bounds.extents.x, 0.f);
}

TEST_F(VisibilityPassTest, KeptWorldBoundsFollowEveryChangeToTheMeshOrThePose) {
    // The world bounds are kept between asks; each change here must show in the next answer, exactly as
    // worked out afresh.
    struct Case {
        const char* what;
        // Gets the parent as well, because a change further up the hierarchy moves the renderer
        // without touching its own transform.
        std::function<void(MeshRenderer&, Transform& parent)> change;
    };
    const Case cases[] = {
        {"moved",
         [](MeshRenderer& r, Transform&) {
             r.transform().setPosition({4, 0, 0});
         }},
        {"parent moved",
         [](MeshRenderer&, Transform& p) {
             p.setPosition({0, 7, 0});
         }},
        {"parent scaled",
         [](MeshRenderer&, Transform& p) {
             p.setLocalScale({2, 2, 2});
         }},
        {"rotated",
         [](MeshRenderer& r, Transform&) {
             r.transform().setEulerAngles({0, 45, 0});
         }},
        {"mesh replaced",
         [](MeshRenderer& r, Transform&) {
             r.mesh = MeshBuilder::box({3, 1, 1});
         }},
        {"vertices set",
         [](MeshRenderer& r, Transform&) {
             r.mesh->setVertices({{0, 0, 0}, {5, 5, 5}});
         }},
        {"vertices written in place",
         [](MeshRenderer& r, Transform&) {
             // Writing through the returned array is paired with markChanged, which tells the mesh
             // that its vertices differ; the case covers the two together.
             r.mesh->vertices()[0] = {-9, 0, 0};
             r.mesh->markChanged(MeshArray::Vertices);
         }},
        {"bounds fixed",
         [](MeshRenderer& r, Transform&) {
             r.mesh->setBounds(Bounds{{1, 2, 3}, {4, 4, 4}});
         }},
        {"mesh cleared", [](MeshRenderer& r, Transform&) { r.mesh->clear(); }},
        {"mesh swapped for a copy, then the copy changed",
         [](MeshRenderer& r, Transform&) {
             // The copy starts with equal contents, so the renderer must follow the new mesh
             // object and also notice a change made to it afterwards.
             r.mesh = std::make_shared<Mesh>(*r.mesh);
             r.mesh->setVertices({{0, 0, 0}, {0, 6, 0}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for each case keep one change from adding to the next.
        GameObject* parent = GameObject::create("Parent");
        GameObject* go = GameObject::create("Box");
        go->transform().setParent(&parent->transform());
        auto* r = go->addComponent<MeshRenderer>(MeshBuilder::box({1, 1, 1}), std::make_shared<Material>());
        // This first ask is what fills the kept value. Without it nothing could be stale and the
        // test would prove nothing.
        const Bounds before = r->worldBounds();
        c.change(*r, parent->transform());
        const Bounds now = r->worldBounds();
        const Bounds fresh = r->mesh->bounds().transformed(go->transform().localToWorldMatrix());
        // Compared exactly, without a tolerance, so the kept answer must come from the same
        // arithmetic as the fresh one.
        EXPECT_EQ(now.center, fresh.center);
        EXPECT_EQ(now.extents, fresh.extents);
        // Guards the table itself: a change that left the bounds as they were would pass the
        // checks above even with a stale value.
        EXPECT_FALSE(now.center == before.center && now.extents == before.extents);
    }
}

}  // namespace
}  // namespace eng
