// Components that follow what the cameras see: removal once unseen, and a tracked visible flag with its event.
#include <gtest/gtest.h>

#include "core/lifetime/DestroyOnBecameHidden.h"
#include "core/lifetime/VisibilityTracking.h"
#include "platform/os/Log.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;
using eng::Handle;
using eng::Vector3;

constexpr Vector3 IN_VIEW{0, 0, 10};
constexpr Vector3 BEHIND{0, 0, -10};

class VisibilityLifetimeTest : public eng::test::EngineFixture {
protected:
    VisibilityLifetimeTest() { GameObject::create("Camera")->addComponent<eng::Camera>(); }
    // A box at the place, drawn on the object itself or on a child of it.
    GameObject* box(Vector3 at, bool onChild = false) {
        GameObject* g = GameObject::create("Box");
        g->transform().setPosition(at);
        GameObject* holder = onChild ? g->createChild("Look") : g;
        holder->addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), std::make_shared<eng::Material>());
        return g;
    }
};

TEST_F(VisibilityLifetimeTest, DestroyOnBecameHiddenKeepsWhatIsSeenAtItsFirstFrameAndRemovesItOnceUnseen) {
    // Made before any frame has been drawn: its first visibility pass decides, not the unknown state before it.
    GameObject* g = box(IN_VIEW);
    g->addComponent<DestroyOnBecameHidden>();
    Handle<GameObject> h(g);
    runFrames(5);
    ASSERT_TRUE(h);
    g->transform().setPosition(BEHIND);
    runFrames(1);
    EXPECT_FALSE(h);
}

TEST_F(VisibilityLifetimeTest, DestroyOnBecameHiddenRemovesWhatIsUnseenAtItsFirstFrame) {
    for (bool onChild : {false, true}) {
        SCOPED_TRACE(onChild);
        GameObject* g = box(BEHIND, onChild);
        g->addComponent<DestroyOnBecameHidden>();
        Handle<GameObject> h(g);
        runFrames(1);
        EXPECT_FALSE(h);
    }
}

TEST_F(VisibilityLifetimeTest, DestroyOnBecameHiddenWithoutARendererWarnsAndKeepsTheObject) {
    eng::LogCapture log;
    GameObject* g = GameObject::create("Empty");
    g->addComponent<DestroyOnBecameHidden>();
    Handle<GameObject> h(g);
    runFrames(3);
    EXPECT_TRUE(h);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

class Listener : public eng::Component {
public:
    void onChanged(bool visible) { seen.push_back(visible); }
    std::vector<bool> seen;
};

TEST_F(VisibilityLifetimeTest, VisibilityTrackingRaisesOnlyChanges) {
    GameObject* g = box(BEHIND);
    auto* tracking = g->addComponent<VisibilityTracking>();
    auto* listener = GameObject::create("Listener")->addComponent<Listener>();
    tracking->isVisibleChangedEvent.add(listener, &Listener::onChanged);
    runFrames(2);
    EXPECT_FALSE(tracking->isVisible);
    EXPECT_TRUE(listener->seen.empty());
    g->transform().setPosition(IN_VIEW);
    runFrames(3);
    EXPECT_TRUE(tracking->isVisible);
    // Told visible again without going unseen in between: no second event.
    tracking->onBecameVisible();
    g->transform().setPosition(BEHIND);
    runFrames(2);
    tracking->onBecameInvisible();
    EXPECT_FALSE(tracking->isVisible);
    EXPECT_EQ(listener->seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace ruckmill
