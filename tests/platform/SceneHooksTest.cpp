/*
 * Runs small scenes frame by frame and compares the lifecycle hooks the engine calls, and their
 * order, with a written list. Recorder components append "label:hook" to the journal of the
 * running test, which they reach through a global pointer that the fixture sets and clears. take()
 * returns the journal and empties it, so a check sees only what happened since the last take(). On
 * the same fixture, further tests cover deferred destruction, component lookups and world poses
 * after changes to the hierarchy. The closing test builds an engine of its own to check the pause
 * hook.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/os/Log.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Not owned. It points to the journal of the running SceneHooks test and is null otherwise.
std::vector<std::string>* g_journal = nullptr;

// Writes down the hooks it receives and does nothing else, so the journal shows the engine's calls
// in their order. The label tells several recorders in one scene apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) {
        // Without a journal the call is dropped, so a Recorder may outlive the pointer or run
        // outside the fixture.
        if (g_journal) g_journal->push_back(label_ + ":" + hook);
    }
    std::string label_;
};

class SceneHooks : public EngineFixture {
protected:
    SceneHooks() { g_journal = &journal; }
    ~SceneHooks() override {
        // Tearing down the engine can still call hooks that write to the journal. The journal is a
        // member of this class and would be destroyed before the base class's engine_, so the
        // engine has to go here, while the journal still exists.
        engine_.reset();
        g_journal = nullptr;
    }
    // Moves the entries out and leaves an empty journal behind, so calling it without using the
    // result discards what the set-up has recorded.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

using ::testing::ElementsAre;

TEST_F(SceneHooks, CreationAndEnableRunInsideAddComponent) {
    GameObject* g = GameObject::create("a");
    g->addComponent<Recorder>("a");
    // No frame has run, so both hooks came from within addComponent, before it returned.
    EXPECT_THAT(take(), ElementsAre("a:awake", "a:enable"));
}

TEST_F(SceneHooks, AddingToAnInactiveObjectRunsOnlyCreation) {
    GameObject* g = GameObject::create("a");
    g->setActive(false);
    g->addComponent<Recorder>("a");
    // Two frames pass and nothing but awake is recorded: start is not lost or run early, it waits
    // for the first frame in which the object is active.
    runFrames(2);
    EXPECT_THAT(take(), ElementsAre("a:awake"));
    g->setActive(true);
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("a:enable", "a:start", "a:update", "a:late"));
}

TEST_F(SceneHooks, FirstFrameRunsStartBeforeUpdateAndLateInCreationOrder) {
    GameObject* root = GameObject::create("root");
    root->addComponent<Recorder>("root");
    GameObject* child = root->createChild("child");
    child->addComponent<Recorder>("child");
    take();
    // A phase runs over all objects before the next one begins, so the child's start comes before
    // the root's update. Code in update can therefore rely on every start of that frame being
    // done.
    runFrames(1);
    EXPECT_THAT(take(),
                ElementsAre("root:start", "child:start", "root:update", "child:update", "root:late", "child:late"));
}

TEST_F(SceneHooks, ComponentMadeDuringAFrameStartsInTheNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void update() override {
            // Spawns once only. Without the guard the second frame would create another recorder
            // and add its awake and enable to the expected list.
            if (done) return;
            done = true;
            GameObject::create("late")->addComponent<Recorder>("late");
        }
    };
    GameObject::create("s")->addComponent<Spawner>();
    runFrames(1);
    // The object is made in the middle of the update phase. It gets awake and enable at once, but
    // neither its start nor the late phase of the same frame.
    EXPECT_THAT(take(), ElementsAre("late:awake", "late:enable"));
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("late:start", "late:update", "late:late"));
}

TEST_F(SceneHooks, DeactivationDisablesParentsFirstAndReactivationEnables) {
    GameObject* root = GameObject::create("root");
    root->addComponent<Recorder>("root");
    GameObject* child = root->createChild("child");
    child->addComponent<Recorder>("child");
    runFrames(1);
    take();
    root->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own flag and is inactive only through its parent. That is why activating
    // the root alone brings it back below.
    EXPECT_TRUE(child->activeSelf());
    // This frame must add nothing: an object that is inactive through its parent gets no update
    // either.
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("root:disable", "child:disable"));
    root->setActive(true);
    EXPECT_THAT(take(), ElementsAre("root:enable", "child:enable"));
}

TEST_F(SceneHooks, DisabledComponentGetsNoPerFrameHooks) {
    GameObject* g = GameObject::create("a");
    auto* r = g->addComponent<Recorder>("a");
    runFrames(1);
    take();
    r->setEnabled(false);
    // Two frames after switching the component off, the disable is the only entry, although its
    // object is still active.
    runFrames(2);
    EXPECT_THAT(take(), ElementsAre("a:disable"));
}

TEST_F(SceneHooks, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
    GameObject* root = GameObject::create("root");
    root->addComponent<Recorder>("root");
    GameObject* child = root->createChild("child");
    child->addComponent<Recorder>("child");
    runFrames(1);
    take();
    Handle<GameObject> hRoot(root), hChild(child);
    // Marks the whole subtree and removes nothing yet. Until the frame ends, both objects can be
    // used and found by name, and they still get update and late. The second call must not bring a
    // second round of disable and destroy.
    GameObject::destroy(root);
    GameObject::destroy(root);  // idempotent
    EXPECT_TRUE(root->isMarkedForDestroy());
    EXPECT_TRUE(child->isMarkedForDestroy());
    EXPECT_TRUE(hRoot);  // still usable until the frame ends
    EXPECT_EQ(GameObject::find("child"), child);
    runFrames(1);
    // Disable and destroy come as a pair for one object before the next one's turn, and the child
    // goes first, so its parent still exists while the child's hooks run.
    EXPECT_THAT(take(), ElementsAre("root:update", "child:update", "root:late", "child:late", "child:disable",
                                    "child:destroy", "root:disable", "root:destroy"));
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hChild);
    EXPECT_EQ(GameObject::find("child"), nullptr);
    // The test's two objects were the only ones in the world, so 0 shows that nothing stays
    // behind.
    EXPECT_EQ(world().objectCount(), 0);
}

TEST_F(SceneHooks, ChildMovedAwayAfterMarkingIsStillRemoved) {
    GameObject* root = GameObject::create("root");
    GameObject* child = root->createChild("child");
    GameObject* other = GameObject::create("other");
    Handle<GameObject> hChild(child);
    GameObject::destroy(root);
    // The mark was put on the child itself when the root was destroyed, so a new parent does not
    // save it. The new parent must also lose it from its list of children.
    child->transform().setParent(&other->transform());
    runFrames(1);
    EXPECT_FALSE(hChild);
    EXPECT_EQ(other->transform().childCount(), 0);
}

TEST_F(SceneHooks, DelayedDestructionWaitsGameSeconds) {
    GameObject* g = GameObject::create("a");
    Handle<GameObject> h(g);
    GameObject::destroy(g, 0.5f);
    // One step short of the delay the object still lives, and the next frame completes the 0.5 s.
    // This pins the removal to the exact frame.
    runSeconds(0.5 - TEST_STEP);
    EXPECT_TRUE(h);
    runFrames(1);
    EXPECT_FALSE(h);
}

TEST_F(SceneHooks, SingleComponentCanBeDestroyed) {
    GameObject* g = GameObject::create("a");
    auto* r = g->addComponent<Recorder>("a");
    Handle<Recorder> hr(r);
    runFrames(1);
    take();
    GameObject::destroy(r);
    runFrames(1);
    // A marked component still gets the rest of its frame, like a marked object. Afterwards only
    // the component is gone; its object stays, with an empty list.
    EXPECT_THAT(take(), ElementsAre("a:update", "a:late", "a:disable", "a:destroy"));
    EXPECT_FALSE(hr);
    EXPECT_EQ(g->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(g->components().size(), 0u);
}

// Destroying g calls Tidy's hook while the engine is already removing things. The sibling is going
// down with g anyway and must not be destroyed twice, while the one on the other object must be
// removed as well.
TEST_F(SceneHooks, ADestroyHookMayDestroyComponentsOfItsOwnAndOtherObjects) {
    struct Tidy : Component {
        Component* sibling = nullptr;
        Component* elsewhere = nullptr;
        void onDestroy() override {
            GameObject::destroy(sibling);
            GameObject::destroy(elsewhere);
        }
    };
    GameObject* g = GameObject::create("a");
    auto* tidy = g->addComponent<Tidy>();
    tidy->sibling = g->addComponent<Recorder>("sibling");
    GameObject* other = GameObject::create("b");
    Handle<Recorder> far(other->addComponent<Recorder>("far"));
    tidy->elsewhere = far.get();
    runFrames(1);
    take();
    GameObject::destroy(g);
    // Two frames run, yet far:update appears once. So the component destroyed from within the hook
    // was gone before the second frame's updates.
    runFrames(2);
    EXPECT_THAT(take(), ElementsAre("sibling:update", "far:update", "sibling:late", "far:late", "sibling:disable",
                                    "sibling:destroy", "far:disable", "far:destroy"));
    EXPECT_FALSE(far);
    // Only its component was destroyed; the other object itself stays.
    EXPECT_TRUE(Handle<GameObject>(other));
}

TEST_F(SceneHooks, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    // Created before the good one, so the throwing update runs first and the recorder's update
    // proves that the frame went on after it. One frame gives one error line.
    GameObject::create("bad")->addComponent<Faulty>();
    GameObject::create("good")->addComponent<Recorder>("good");
    LogCapture log;
    runFrames(1);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_THAT(take(), ::testing::Contains("good:update"));
}

TEST_F(SceneHooks, ComponentQueries) {
    GameObject* root = GameObject::create("root");
    GameObject* mid = root->createChild("mid");
    GameObject* leaf = mid->createChild("leaf");
    auto* r = leaf->addComponent<Recorder>("leaf");
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), r);
    // The upward search starts at the object itself, which is why the leaf finds its own
    // component. It never looks down, so from the root there is no answer.
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), r);
    EXPECT_EQ(root->getComponentInParent<Recorder>(), nullptr);
    // The downward search skips inactive branches unless the argument is true. The leaf's own flag
    // is still set; its inactive parent is enough to hide it.
    mid->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), r);
    std::vector<Recorder*> all;
    root->getComponentsInChildren<Recorder>(all, true);
    EXPECT_EQ(all.size(), 1u);
    // The path starts below the object and names each level, so "leaf" alone finds nothing: it is
    // no direct child of the root.
    EXPECT_EQ(root->transform().find("mid/leaf"), &leaf->transform());
    EXPECT_EQ(root->transform().find("leaf"), nullptr);
}

// An interface that is not the first base: a cast to it moves the pointer, a cross cast from the component.
struct Tagged {
    virtual ~Tagged() = default;
    int tagValue = 7;
};
// Recorder comes first, so the Tagged part lies at another address inside the object. The lookup
// test needs exactly this layout.
class Labelled : public Recorder, public Tagged {
public:
    Labelled() : Recorder("labelled") {}
};
class Derived : public Labelled {};
class Unused : public Component {};

TEST_F(SceneHooks, TypeLookupsAnswerAsACastWouldEveryTime) {
    GameObject* g = GameObject::create("g");
    auto* plain = g->addComponent<Recorder>("plain");
    auto* labelled = g->addComponent<Labelled>();
    auto* derived = g->addComponent<Derived>();
    // Asked twice each: the first answer fills the table, the second comes from it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // All three components are Recorders; the first one added is the answer.
        EXPECT_EQ(g->getComponent<Recorder>(), plain);
        Tagged* t = g->getComponent<Tagged>();
        ASSERT_EQ(t, static_cast<Tagged*>(labelled));
        // Compared as void*, since comparing typed pointers would convert them first and hide the
        // difference. A lookup that returned the component's own address as a Tagged* would fail
        // here and read a wrong tagValue.
        EXPECT_NE(static_cast<void*>(t), static_cast<void*>(labelled));
        EXPECT_EQ(t->tagValue, 7);
        EXPECT_EQ(g->getComponent<Derived>(), derived);
        std::vector<Tagged*> tagged;
        g->getComponents<Tagged>(tagged);
        // Derived counts as Tagged through Labelled. The results keep the order in which the
        // components were added.
        EXPECT_THAT(tagged, ElementsAre(static_cast<Tagged*>(labelled), static_cast<Tagged*>(derived)));
        std::vector<Labelled*> all;
        g->getComponents<Labelled>(all);
        EXPECT_THAT(all, ElementsAre(labelled, derived));
    }
    // A type none of them is: no answer, from the table as from the cast.
    EXPECT_EQ(g->getComponent<Unused>(), nullptr);
    EXPECT_EQ(g->getComponent<Unused>(), nullptr);
}

TEST_F(SceneHooks, WorldPoseSurvivesReparenting) {
    GameObject* parent = GameObject::create("p");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setRotation(Quaternion::euler(0, 90, 0));
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* g = GameObject::create("g");
    g->transform().setPosition({10, 0, 5});
    // The true keeps the world pose and recomputes the local values. The world offset from the
    // parent is (0, 0, 5), and turned and halved it becomes (-2.5, 0, 0). The local scale has to
    // become 0.5 so that the world scale stays 1.
    g->transform().setParent(&parent->transform(), true);
    Vector3 p = g->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vector3 lp = g->transform().localPosition();
    // +Z in the world is -X in a frame turned 90 degrees about Y, scaled by a half.
    EXPECT_NEAR(lp.x, -2.5f, 1e-4);
    EXPECT_NEAR(lp.z, 0.f, 1e-4);
    EXPECT_NEAR(g->transform().lossyScale().x, 1.f, 1e-5);
    GameObject* h = GameObject::create("h");
    h->transform().setLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose changes. The local (1, 0, 0) is doubled
    // by the scale and turned from +X to -Z, which puts the object at (10, 0, -2).
    h->transform().setParent(&parent->transform(), false);
    EXPECT_NEAR(h->transform().position().z, -2.f, 1e-4);
}

TEST_F(SceneHooks, WorldQueriesFollowEveryChangeUpTheChain) {
    // World matrices are kept between queries: each kind of change, to the object or to any parent, must show.
    GameObject* top = GameObject::create("top");
    GameObject* mid = GameObject::create("mid");
    GameObject* leaf = GameObject::create("leaf");
    mid->transform().setParent(&top->transform(), false);
    leaf->transform().setParent(&mid->transform(), false);
    leaf->transform().setLocalPosition({1, 0, 0});
    // Kept for the whole test, so every query goes to the same transform, whose kept matrix must
    // follow each change. The first query fills it before the parents begin to move.
    Transform& t = leaf->transform();
    EXPECT_NEAR(t.position().x, 1.f, 1e-5);

    top->transform().setLocalPosition({0, 5, 0});
    EXPECT_NEAR(t.position().y, 5.f, 1e-5);
    // A scale on the middle object moves the leaf from x 1 to x 3; the turn of the top then
    // carries that 3 over to z -3. Position, transformPoint and the matrix are asked in turn, so
    // no single way of asking can stay behind.
    mid->transform().setLocalScale({3, 3, 3});
    EXPECT_NEAR(t.transformPoint({0, 0, 0}).x, 3.f, 1e-5);
    top->transform().setLocalRotation(Quaternion::euler(0, 90, 0));
    EXPECT_NEAR(t.localToWorldMatrix().multiplyPoint3x4({0, 0, 0}).z, -3.f, 1e-4);
    // Out of the chain, keeping the world pose: the same place, now from its own values alone.
    t.setParent(nullptr, true);
    top->transform().setLocalPosition({100, 0, 0});
    EXPECT_NEAR(t.position().z, -3.f, 1e-4);
    // The length 3 shows that the scale inherited from the middle object was taken into the leaf's
    // own values when it left the chain.
    EXPECT_NEAR(t.localToWorldMatrix().multiplyVector({1, 0, 0}).magnitude(), 3.f, 1e-4);
    // Into the chain again keeping its local values (0, 5, -3): turned with the top, which now stands at x 100.
    t.setParent(&top->transform(), false);
    // The turn takes z -3 to x -3, so the leaf stands at 100 - 3 = 97. The later move of the top
    // to 50 gives 47 in the same way.
    EXPECT_NEAR(t.position().x, 97.f, 1e-3);
    EXPECT_NEAR(t.position().y, 5.f, 1e-3);
    // A change elsewhere leaves the leaf's pose stamp (and its kept matrix) alone; one above it moves both.
    GameObject* other = GameObject::create("other");
    // The stamp tells whether a pose may have changed since it was last read. It must stay for an
    // unrelated object and grow for a parent; after the parent's move it equals the global count,
    // as that move was the latest change.
    uint64_t stamp = t.poseChangedAt();
    other->transform().setLocalPosition({7, 7, 7});
    EXPECT_EQ(t.poseChangedAt(), stamp);
    EXPECT_NEAR(t.position().x, 97.f, 1e-3);
    top->transform().setLocalPosition({50, 0, 0});
    EXPECT_GT(t.poseChangedAt(), stamp);
    EXPECT_EQ(t.poseChangedAt(), Transform::changeCount());
    EXPECT_NEAR(t.position().x, 47.f, 1e-3);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Keeps every value it is told, in order, so a missing, doubled or reversed call shows up in the
// comparison.
class PauseListener : public Component {
public:
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

// Uses its own engine so that it can be paused before any frame has run. The early component must
// hear this pause although its start has not come yet.
TEST(AppHooks, ComponentsHearPauseEvenBeforeTheirFirstFrame) {
    Engine engine(testSettings());
    auto* early = GameObject::create("early")->addComponent<PauseListener>();
    engine.setPaused(true);  // before any frame ran
    engine.runFrames(1);
    auto* inactive = GameObject::create("inactive")->addComponent<PauseListener>();
    // Made during the pause and switched off before it ends. It hears nothing: the pause came
    // before it existed, and the resume does not reach inactive objects.
    inactive->gameObject().setActive(false);
    engine.setPaused(false);
    EXPECT_EQ(early->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(inactive->pauses.empty());
}

}  // namespace
}  // namespace eng::test
