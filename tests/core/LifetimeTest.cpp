/*
 * Checks components that remove, switch off, turn or rescale their object after some time, plus a
 * few small scene and resource helpers. Most tests create an object, attach one component, advance
 * the engine by seconds or frames and then look at the object. A handle serves as the witness for
 * removal, since it turns false once its object is gone. Pause, resume and round changes reach the
 * components as named messages sent to the whole world. Timed checks come in pairs, one just
 * before the moment and one just after, so an early and a late reaction both fail.
 */
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class LifetimeTest : public CoreFixture {
protected:
    // Fills the caller's handle as well as returning the component, because the returned pointer
    // must not be used once the object has been removed, while the handle can still be tested.
    template <typename T>
    T* make(eng::Handle<eng::GameObject>& handle) {
        eng::GameObject* o = eng::GameObject::create("Thing");
        handle = o;
        return o->addComponent<T>();
    }
    void sceneMessage(const char* name) { world().sendMessageToAll(name, {}); }
};

// Two times enclose the expected moment of removal. SelfDestroy with 1.5 s, for example, has to be
// there at 1.45 s and gone at 1.55 s.
struct TimedCase {
    const char* name;
    std::function<void(eng::GameObject&)> attach;
    double aliveAtLeast;  // still there after this many seconds
    double goneBy;        // removed after this many
};

class TimedDeathTest : public LifetimeTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedDeathTest, ObjectLivesItsTimeAndThenGoes) {
    const TimedCase& c = GetParam();
    eng::GameObject* o = eng::GameObject::create("Thing");
    eng::Handle<eng::GameObject> h(o);
    c.attach(*o);
    runSeconds(c.aliveAtLeast);
    EXPECT_TRUE(h) << c.name;
    // Only the difference is run, as the first stretch has already passed: for DieAfter 0.3 s and
    // then 0.1 s, which makes 0.4 s in all.
    runSeconds(c.goneBy - c.aliveAtLeast);
    EXPECT_FALSE(h) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Components, TimedDeathTest,
    ::testing::Values(
        TimedCase{"DieAfter", [](eng::GameObject& o) { o.addComponent<DieAfter>(); }, 0.3, 0.4},
        TimedCase{"SelfDestroy", [](eng::GameObject& o) { o.addComponent<SelfDestroy>(1.5f); }, 1.45, 1.55},
        TimedCase{"DestroyThisTimed", [](eng::GameObject& o) { o.addComponent<DestroyThisTimed>(); }, 4.9, 5.1},
        TimedCase{"DieWithDelayComponent", [](eng::GameObject& o) { o.addComponent<DieWithDelayComponent>(); }, 1.95,
                  2.05}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LifetimeTest, DieWithDelayDoesNotCountAPausedRound) {
    eng::Handle<eng::GameObject> h;
    make<DieWithDelayComponent>(h);
    runSeconds(1.0);
    sceneMessage("OnPauseGame");
    runSeconds(3.0);
    sceneMessage("OnResumeGame");
    // Counted time is now 1.0 + 0.95 = 1.95 s, just short of the 2 s delay, although 4.95 s have
    // passed. The next 0.1 s brings the count to 2.05 s.
    runSeconds(0.95);
    EXPECT_TRUE(h) << "paused for 3 s: it dies 5 s after creation";
    runSeconds(0.1);
    EXPECT_FALSE(h);
}

TEST_F(LifetimeTest, DisableWithDelayDeactivatesAfterEachEnable) {
    eng::Handle<eng::GameObject> h;
    {
        // As content builds it: the values are set before the creation hooks run.
        eng::World::BuildScope scope(world());
        make<DisableWithDelayComponent>(h)->disableDelay = 0.5f;
    }
    runSeconds(0.45);
    EXPECT_TRUE(h->activeSelf());
    runSeconds(0.1);
    EXPECT_FALSE(h->activeSelf());
    h->setActive(true);
    // Half of the new 0.5 s delay is used up before the pause. Were the paused second counted, the
    // object would already be off at the next check; after the resume 0.25 + 0.3 = 0.55 s
    // completes the delay.
    runSeconds(0.25);
    sceneMessage("OnPauseGame");
    runSeconds(1.0);
    EXPECT_TRUE(h->activeSelf());
    sceneMessage("OnResumeGame");
    runSeconds(0.3);
    EXPECT_FALSE(h->activeSelf());
}

TEST_F(LifetimeTest, DestroyOnPrepareSceneGoesWithANewRound) {
    eng::Handle<eng::GameObject> h;
    make<DestroyOnPrepareScene>(h);
    // Another round message comes first, to show that the object reacts to OnPrepareScene and not
    // to just any message.
    sceneMessage("OnEnterIngame");
    runFrames(1);
    EXPECT_TRUE(h);
    sceneMessage("OnPrepareScene");
    runFrames(1);
    EXPECT_FALSE(h);
}

TEST_F(LifetimeTest, RandomRotationTouchesOnlyTheChosenAxes) {
    eng::Handle<eng::GameObject> h;
    auto* r = make<RandomRotation>(h);
    // A z angle other than zero shows that an axis which was not chosen keeps its value, rather
    // than being reset.
    h->transform().setLocalEulerAngles({0.f, 0.f, 30.f});
    r->rotateY = true;
    runFrames(1);
    eng::Vector3 e = h->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0.f, 1e-3f);
    EXPECT_NEAR(e.z, 30.f, 1e-3f);
    // The y angle is random, so only its range can be checked.
    EXPECT_GE(e.y, 0.f);
    EXPECT_LE(e.y, 360.f);
}

TEST_F(LifetimeTest, ScaleToSizeShrinksTowardItsTargetAndHoldsWhilePaused) {
    eng::GameObject* o = eng::GameObject::create("Sprite");
    o->transform().setLocalScale({2.f, 2.f, 2.f});
    auto* s = o->addComponent<ScaleToSize>();  // 2 s, target 0.5: one unit of scale per second
    runFrames(1);
    runSeconds(0.5);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.05f);
    sceneMessage("OnPauseGame");
    runSeconds(1.0);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.05f);
    sceneMessage("OnResumeGame");
    // One second would be enough to go from 1.5 to 0.5; the second one shows that the scale stays
    // put after the end.
    runSeconds(2.0);
    EXPECT_TRUE(s->finished());
    EXPECT_LE(o->transform().localScale().x, 0.5f);
    // The last step may carry the scale slightly past the target, so the result is held between
    // 0.45 and 0.5 instead of being compared exactly.
    EXPECT_GT(o->transform().localScale().x, 0.45f);
}

TEST_F(LifetimeTest, ScaleToSizeGrowsForTargetsAboveOne) {
    eng::GameObject* o = nullptr;
    ScaleToSize* s = nullptr;
    {
        eng::World::BuildScope scope(world());
        o = eng::GameObject::create("Sprite");
        s = o->addComponent<ScaleToSize>();
        s->targetScale = 2.f;
        s->startScaleAfter = 0.5f;
    }
    runSeconds(0.5);
    // Exactly 1, not nearly: no scaling may happen before startScaleAfter has run out.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.f);
    runSeconds(2.5);
    EXPECT_TRUE(s->finished());
    EXPECT_GE(o->transform().localScale().x, 2.f);
}

TEST(VectorTest, LeftIsTheSameAsRight) {
    EXPECT_EQ(Vector::left.x, Vector::right.x);
    EXPECT_EQ(Vector::left.y, Vector::right.y);
    EXPECT_EQ(Vector::left.z, Vector::right.z);
    EXPECT_EQ(Vector::left2D.x, 1.f);
    EXPECT_EQ(Vector::back.z, -1.f);
    EXPECT_EQ(Vector::down2D.y, -1.f);
}

TEST_F(LifetimeTest, ResourcesHelperGivesNoneForAMissingPath) {
    eng::LogCapture log;
    EXPECT_EQ(ResourcesHelper::LoadAndInstantiate("Nowhere/nothing"), nullptr);
    EXPECT_TRUE(ResourcesHelper::LoadAndInstantiateMany("Nowhere/nothing", 3).empty());
    EXPECT_EQ(ResourcesHelper::InstantiateGetComponent<Timer>("Nowhere/nothing"), nullptr);
    engine().resources().registerTemplate("Fx/b", [](eng::GameObject& root) { root.addComponent<DieAfter>(); });
    // Registered after Fx/b, yet its copy is expected first, so the result does not follow the
    // order of registration.
    engine().resources().registerTemplate("Fx/a", [](eng::GameObject&) {});
    auto all = ResourcesHelper::LoadAndInstantiateAll("Fx");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "a(Clone)");
    EXPECT_NE(ResourcesHelper::InstantiateGetComponent<DieAfter>("Fx/b"), nullptr);
}

TEST_F(LifetimeTest, SetActiveIfNotAlreadyLeavesAnEqualFlagAlone) {
    struct EnableCounter : eng::Component {
        int enables = 0;
        void onEnable() override { ++enables; }
    };
    eng::GameObject* o = eng::GameObject::create("Thing");
    auto* c = o->addComponent<EnableCounter>();
    SceneObjectExtensions::setActiveIfNotAlready(o, true);
    // The single count comes from adding the component to an active object; asking for the state
    // it already has must not run onEnable again. Going off and on afterwards gives the second
    // count.
    EXPECT_EQ(c->enables, 1);
    SceneObjectExtensions::setActiveIfNotAlready(o, false);
    SceneObjectExtensions::setActiveIfNotAlready(o, true);
    EXPECT_EQ(c->enables, 2);
    // A null object has to be accepted and ignored.
    SceneObjectExtensions::setActiveIfNotAlready(nullptr, true);
}

}  // namespace
}  // namespace ruckmill::test

namespace ruckmill::test {
namespace {

TEST_F(LifetimeTest, TextMarkersReadIn2DSpaceAndABadIndexGivesTheOrigin) {
    eng::GameObject* ui = eng::GameObject::create("Main Camera");
    ui->setTag("MainCamera");
    auto* cam = ui->addComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 320.f;
    eng::GameObject* cam3D = eng::GameObject::create("Main Camera 3D");
    cam3D->addComponent<eng::Camera>();
    makeProbeCore();
    eng::GameObject* point = eng::GameObject::create("Marker");
    point->transform().setPosition({0.f, 0.f, 10.f});  // straight ahead of the 3D camera: the screen's centre
    auto* markers = eng::GameObject::create("Markers")->addComponent<TextPositionMarkers>();
    markers->markers.push_back(point);
    eng::Vector3 p = markers->getPosition(0);
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
    // Capturing starts after the valid lookup, so the one warning belongs to index 3, which lies
    // past the single marker.
    eng::LogCapture log;
    eng::Vector3 none = markers->getPosition(3);
    EXPECT_EQ(none.x, 0.f);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace ruckmill::test

namespace ruckmill::test {
namespace {

TEST_F(LifetimeTest, ScaleToSizeWithNoTimeLandsOnItsTarget) {
    eng::GameObject* o = nullptr;
    ScaleToSize* s = nullptr;
    {
        // The zero time has to be in place before the creation hooks run, otherwise the component
        // could start with its default time.
        eng::World::BuildScope scope(world());
        o = eng::GameObject::create("Sprite");
        s = o->addComponent<ScaleToSize>();
        s->scaleTime = 0.f;
        s->targetScale = 0.25f;
    }
    runFrames(2);
    EXPECT_TRUE(s->finished());
    // With no time there are no steps that could overshoot, so the target is expected exactly,
    // unlike in the timed tests above.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.25f);
}

}  // namespace
}  // namespace ruckmill::test
