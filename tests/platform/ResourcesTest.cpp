/*
 * Templates are registered as builder callbacks under slash-separated paths, then loaded, listed
 * and instantiated through the static calls. Tagged components write their hooks into a vector
 * owned by the fixture, which makes the order of hooks checkable. Failures are observed through a
 * log capture and a null or partly built result. The last test covers scene loading, where the
 * switch waits for the end of the frame.
 */
#include <gmock/gmock.h>

#include "platform/os/Log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Components are built deep inside the engine and have no path to the fixture, so they reach its
// vector through this pointer. It is null outside a test, and the hooks check for that.
std::vector<std::string>* g_order = nullptr;

class Tagged : public Component {
public:
    explicit Tagged(std::string tag) : label(std::move(tag)) {}
    void awake() override {
        // The suffix appears if awake runs while the object is inactive, so the plain desk:awake
        // expected below also proves that the clone was active by then.
        if (g_order) g_order->push_back(label + ":awake" + (gameObject().activeInHierarchy() ? "" : "(inactive)"));
    }
    void onEnable() override {
        if (g_order) g_order->push_back(label + ":enable");
    }
    std::string label;
};

class ResourcesTestBase : public EngineFixture {
protected:
    ResourcesTestBase() {
        g_order = &order;
        auto& r = engine().resources();
        // The leg is added between the two root components on purpose. Build order is desk, leg,
        // desk2, while hook order must be desk, desk2, leg, so the two cannot be confused.
        r.registerTemplate("Props/desk", [](GameObject& root) {
            root.transform().setPosition({1, 2, 3});
            root.addComponent<Tagged>("desk");
            GameObject* leg = root.createChild("leg");
            leg->addComponent<Tagged>("leg");
            leg->transform().setLocalPosition({0, -1, 0});
            root.addComponent<Tagged>("desk2");
        });
        r.registerTemplate("Props/chair", [](GameObject& root) { root.addComponent<Tagged>("chair"); });
        // One folder deeper than the others, so a listing of Props must leave it out.
        r.registerTemplate("Props/Big/cabinet", [](GameObject&) {});
        r.registerTemplate("Props/Armchair", [](GameObject&) {});
        r.registerText("Font/properties", "size=32");
    }
    ~ResourcesTestBase() override {
        // The engine belongs to the base class and would otherwise outlive the order vector, which
        // is destroyed with this class. Resetting it here lets teardown finish while the pointer
        // is still valid.
        engine_.reset();
        g_order = nullptr;
    }
    std::vector<std::string> order;
};

using Resources_ = ResourcesTestBase;

TEST_F(Resources_, InstantiateRunsHooksParentsFirstAfterTheWholeTreeIsBuilt) {
    GameObject* desk = Resources::instantiate("Props/desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->name(), "desk(Clone)");
    EXPECT_THAT(order, ::testing::ElementsAre("desk:awake", "desk:enable", "desk2:awake", "desk2:enable", "leg:awake",
                                              "leg:enable"));
    EXPECT_EQ(desk->transform().position(), Vector3(1, 2, 3));
    // The leg's local offset (0, -1, 0) is added to the desk's (1, 2, 3).
    EXPECT_EQ(desk->transform().find("leg")->position(), Vector3(1, 1, 3));
}

TEST_F(Resources_, InstantiateAtAPoseAndUnderAParent) {
    Template* t = Resources::load("Props/desk");
    GameObject* moved = Resources::instantiate(t, Vector3(10, 0, 0), Quaternion::identity());
    // The given position replaces the one set by the builder and is not added to it.
    EXPECT_EQ(moved->transform().position(), Vector3(10, 0, 0));

    GameObject* parent = GameObject::create("room");
    parent->transform().setPosition({0, 0, 24});
    // Without the third argument the clone keeps the template's pose as a world pose, so the
    // parent's z of 24 has no effect. With true, the pose is read as local to the parent and z
    // becomes 3 + 24 = 27.
    GameObject* keepsWorld = Resources::instantiate(t, &parent->transform());
    EXPECT_EQ(keepsWorld->transform().position(), Vector3(1, 2, 3));
    GameObject* local = Resources::instantiate(t, &parent->transform(), true);
    EXPECT_EQ(local->transform().position(), Vector3(1, 2, 27));
    EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST_F(Resources_, PrototypeIsBuiltOnceInactiveOutsideTheSceneWithoutHooks) {
    Template* t = Resources::load("Props/desk");
    ASSERT_NE(t, nullptr);
    Tagged* onPrototype = t->getComponent<Tagged>();
    ASSERT_NE(onPrototype, nullptr);
    EXPECT_EQ(onPrototype->label, "desk");
    // The same address twice shows that the prototype is kept and not rebuilt on each call.
    EXPECT_EQ(&t->prototype(), &t->prototype());
    EXPECT_FALSE(t->prototype().activeInHierarchy());
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(world().objectCount(), 0);
    EXPECT_EQ(GameObject::find("desk"), nullptr);
}

TEST_F(Resources_, FolderListingIsDirectChildrenSortedByteWise) {
    std::vector<std::string> names;
    for (Template* t : Resources::loadAll("Props")) names.push_back(t->name());
    EXPECT_THAT(names, ::testing::ElementsAre("Armchair", "chair", "desk"));
}

TEST_F(Resources_, MissingPathsAnswerNoneWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Resources::load("Props/sofa"), nullptr);
    EXPECT_EQ(Resources::instantiate("Props/sofa"), nullptr);
    EXPECT_EQ(Resources::loadText("Font/missing"), nullptr);
    EXPECT_TRUE(Resources::loadAll("Nowhere").empty());
    EXPECT_EQ(Resources::registry().loadAsset<int>("Textures/none"), nullptr);
    // Five failed lookups, five warnings: instantiate with a missing path must not warn once for
    // the lookup and again for the instantiation.
    EXPECT_EQ(log.count(LogLevel::Warning), 5);
    ASSERT_NE(Resources::loadText("Font/properties"), nullptr);
    EXPECT_EQ(*Resources::loadText("Font/properties"), "size=32");
}

TEST_F(Resources_, AFailingBuilderLeavesAnObjectAndALogLine) {
    engine().resources().registerTemplate("Broken/thing", [](GameObject& root) {
        root.addComponent<Tagged>("half");
        throw std::runtime_error("builder broke");
    });
    LogCapture log;
    GameObject* g = Resources::instantiate("Broken/thing");
    // An exception in a builder does not reach the caller. The object comes back with whatever was
    // added before the throw, and the hooks of those components still run.
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(log.contains("builder broke"));
    EXPECT_THAT(order, ::testing::ElementsAre("half:awake", "half:enable"));
}

TEST_F(Resources_, ScenesLoadByIndexKeepingObjectsMarkedToStay) {
    engine().scenes().registerScene(1, [] { GameObject::create("scene1 object"); });
    GameObject* kept = GameObject::create("kept");
    kept->dontDestroyOnLoad();
    GameObject::create("dropped");
    // The handle can be tested after the scene change without touching a pointer that might be
    // dangling.
    Handle<GameObject> hKept(kept);
    SceneManager::loadScene(1);
    EXPECT_NE(GameObject::find("dropped"), nullptr);  // replaced at the end of the frame
    runFrames(1);
    EXPECT_EQ(GameObject::find("dropped"), nullptr);
    EXPECT_TRUE(hKept);
    EXPECT_NE(GameObject::find("scene1 object"), nullptr);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
    LogCapture log;
    // No scene is registered under 9, so the request costs one warning and no exception.
    SceneManager::loadScene(9);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace eng::test
