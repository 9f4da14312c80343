// The typed and bulk loaders, the texture and material helpers, the small object and string helpers, and
// the shared curve table.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/ResourcesHelper.h"
#include "core/util/SceneObjectTools.h"
#include "core/util/StringTools.h"
#include "core/util/VemoraCurves.h"
#include "platform/os/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

using ::testing::ElementsAre;

// A component that carries only a number, so a test can tell by its value which template a loaded
// component came from.
class Price : public eng::Component {
public:
    int value = 0;
};

// The prefetched textures are kept outside the fixture and would outlive a test, so they are
// cleared on both sides. The texture test relies on this, because it expects its first prefetch to
// get index 0.
class ObjectHelpers : public eng::test::EngineFixture {
protected:
    ObjectHelpers() { SceneObjectExtensions::clearPrefetched(); }
    ~ObjectHelpers() override { SceneObjectExtensions::clearPrefetched(); }

    eng::ResourceRegistry& registry() { return engine().resources(); }
    // The value is captured by copy, since the builder can run after this call has returned.
    void registerPriced(const std::string& path, int value) {
        registry().registerTemplate(path,
                                    [value](eng::GameObject& root) { root.addComponent<Price>()->value = value; });
    }
    // Turns the components into their numbers, so that content and order can be checked in one
    // comparison.
    static std::vector<int> values(const std::vector<Price*>& prices) {
        std::vector<int> out;
        for (const Price* p : prices) out.push_back(p->value);
        return out;
    }
    // The mesh may stay null because these tests look only at the material of the renderer.
    eng::GameObject* drawn(const std::string& name, std::shared_ptr<eng::Material> material) {
        eng::GameObject* g = eng::GameObject::create(name);
        g->addComponent<eng::MeshRenderer>(nullptr, std::move(material));
        return g;
    }
};

TEST_F(ObjectHelpers, BulkLoadersGiveTheFolderBackwardsAndNameWhatWasMissing) {
    registerPriced("Shop/a", 1);
    registry().registerTemplate("Shop/b", [](eng::GameObject&) {});
    registerPriced("Shop/c", 3);
    registerPriced("Shop/Sub/d", 4);  // not directly in the folder
    {
        eng::LogCapture log;
        // The folder holds a, b and c; b has no Price and is left out, and the rest comes in
        // reverse, so the values are 3 and then 1. The item in Shop/Sub is neither returned nor
        // counted in the \"1 of 3\" of the warning.
        EXPECT_THAT(values(ResourcesHelper::LoadAllComponentsOfType<Price>("Shop")), ElementsAre(3, 1));
        ASSERT_EQ(log.count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains("1 of 3 items in 'Shop' are no Price"));
    }
    eng::GameObject* shelf = eng::GameObject::create("shelf");
    // Every item of the folder is copied under the shelf, but only copies with a Price are
    // returned: two components for three children.
    std::vector<Price*> copies = ResourcesHelper::InstantiateAllGetComponents<Price>("Shop", &shelf->transform());
    EXPECT_THAT(values(copies), ElementsAre(3, 1));
    for (Price* p : copies) {
        EXPECT_FALSE(p->gameObject().isPrototype());
        EXPECT_EQ(p->transform().parent(), &shelf->transform());
    }
    EXPECT_EQ(shelf->transform().childCount(), 3) << "the copy without a price stays with the others";

    auto red = std::make_shared<eng::Texture>(1, 1, eng::Color{1, 0, 0, 1});
    auto blue = std::make_shared<eng::Texture>(1, 1, eng::Color{0, 0, 1, 1});
    registry().registerAsset<eng::Texture>("Skins/red", red);
    registry().registerAsset<eng::Texture>("Skins/blue", blue);
    registry().registerAsset<eng::Texture>("Skins/Old/grey", std::make_shared<eng::Texture>(1, 1));
    // A material in the same folder must not turn up among the textures.
    registry().registerAsset<eng::Material>("Skins/shiny", std::make_shared<eng::Material>());
    // Descending by name, red before blue. The grey texture is missing because it lies in a
    // subfolder.
    EXPECT_THAT(ResourcesHelper::LoadAllAssetsOfType<eng::Texture>("Skins"), ElementsAre(red.get(), blue.get()));
    eng::LogCapture log;
    EXPECT_TRUE(ResourcesHelper::LoadAllAssetsOfType<eng::Texture>("Nowhere").empty());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

TEST_F(ObjectHelpers, TypedLoadsReadTheTemplateOrTheAssetWithoutACopy) {
    registerPriced("Shop/a", 7);
    auto red = std::make_shared<eng::Texture>(1, 1, eng::Color{1, 0, 0, 1});
    registry().registerAsset<eng::Texture>("Skins/red", red);
    Price* onTemplate = ResourcesHelper::Load<Price>("Shop/a");
    ASSERT_NE(onTemplate, nullptr);
    EXPECT_EQ(onTemplate->value, 7);
    // Load hands out the component on the template itself, so writing to it would change what
    // later copies start from. Both loading calls return the same pointer.
    EXPECT_TRUE(onTemplate->gameObject().isPrototype());
    EXPECT_EQ(ResourcesHelper::LoadGetComponent<Price>("Shop/a"), onTemplate);
    EXPECT_EQ(ResourcesHelper::Load<eng::Texture>("Skins/red"), red.get());

    // This overload takes a loaded template instead of a path and makes a real copy, whose
    // component is a different one from the template's.
    Price* copy = ResourcesHelper::InstantiateGetComponent<Price>(eng::Resources::load("Shop/a"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, onTemplate);
    EXPECT_FALSE(copy->gameObject().isPrototype());
    eng::LogCapture log;
    EXPECT_EQ(ResourcesHelper::Load<Price>("Shop/missing"), nullptr);
    EXPECT_EQ(ResourcesHelper::InstantiateGetComponent<Price>(static_cast<eng::Template*>(nullptr)), nullptr);
    // A missing path and a null template together produce just one warning.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

TEST_F(ObjectHelpers, TexturesComePrefetchedFirstAndLeaveSharedMaterialsAlone) {
    auto first = std::make_shared<eng::Texture>(1, 1, eng::Color{1, 0, 0, 1});
    auto later = std::make_shared<eng::Texture>(1, 1, eng::Color{0, 1, 0, 1});
    registry().registerAsset<eng::Texture>("Skins/coat", first);
    auto shared = std::make_shared<eng::Material>();
    eng::GameObject* a = drawn("a", shared);
    eng::GameObject* b = drawn("b", shared);
    {
        eng::LogCapture log;
        // A failed prefetch returns -1 and stores nothing, which is why the next successful one
        // still gets index 0.
        EXPECT_EQ(SceneObjectExtensions::PreFetchTexture("Skins/none"), -1);
        EXPECT_TRUE(log.contains("could not found texture"));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(SceneObjectExtensions::PreFetchTexture("Skins/coat"), 0);
    // The same path now leads to another texture in the registry, so the test can tell whether
    // setTexture took the prefetched one or loaded it again.
    registry().registerAsset<eng::Texture>("Skins/coat", later);
    SceneObjectExtensions::setTexture(a, "Skins/coat");
    eng::Renderer* ra = a->getComponent<eng::Renderer>();
    EXPECT_EQ(ra->material->mainTexture, first) << "the prefetched one wins over the resources";
    // Both objects started on one material. Object b still has no texture, so a must have been
    // given its own copy before the change.
    EXPECT_EQ(b->getComponent<eng::Renderer>()->material->mainTexture, nullptr);

    // This path was never prefetched, so the texture has to come from the registry.
    registry().registerAsset<eng::Texture>("Skins/fur", later);
    SceneObjectExtensions::setTexture(a, "Skins/fur");
    EXPECT_EQ(ra->material->mainTexture, later);
    SceneObjectExtensions::setPrefetchedTexture(a, 0);
    EXPECT_EQ(ra->material->mainTexture, first);

    // Calls that cannot succeed. Each has to log exactly one error containing the given text,
    // matched letter for letter, and leave the texture of object a as it was. The lambdas capture
    // nothing, which lets them be stored as plain function pointers.
    struct Fault {
        const char* name;
        void (*act)(eng::GameObject*);
        const char* line;
    } faults[] = {
        {"index past the list", [](eng::GameObject* g) { SceneObjectExtensions::setPrefetchedTexture(g, 1); },
         "invealid index"},
        {"unknown texture", [](eng::GameObject* g) { SceneObjectExtensions::setTexture(g, "Skins/none"); },
         "no texture"},
        {"unknown material", [](eng::GameObject* g) { SceneObjectExtensions::setMaterial(g, "Mats/none"); },
         "no material 'Mats/none'"},
        {"nothing drawn",
         [](eng::GameObject*) {
             SceneObjectExtensions::setMaterial(eng::GameObject::create("bare"), std::make_shared<eng::Material>());
         },
         "bare has no renderer"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        eng::LogCapture log;
        f.act(a);
        ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(f.line)) << log.lines().front().text;
        // The texture set just before the table must survive every row, including the ones that
        // name an unknown texture or material.
        EXPECT_EQ(ra->material->mainTexture, first);
    }
    auto gold = std::make_shared<eng::Material>();
    registry().registerAsset<eng::Material>("Mats/gold", gold);
    SceneObjectExtensions::setMaterial(b, "Mats/gold");
    // The pointers are equal: setMaterial assigns the registered material itself, so a later
    // change to that material would show on b too.
    EXPECT_EQ(b->getComponent<eng::Renderer>()->material, gold);
}

TEST_F(ObjectHelpers, NamesChildrenAndParentingHelpers) {
    // Two suffixes, as a copy of a copy gets, to check that both are removed and not just the
    // last.
    eng::GameObject* coin = eng::GameObject::create("Coin(Clone)(Clone)");
    SceneObjectExtensions::stripCloneFromName(*coin);
    EXPECT_EQ(coin->name(), "Coin");

    eng::GameObject* shelf = eng::GameObject::create("shelf");
    eng::GameObject* box = shelf->createChild("box");
    box->createChild("inner");
    shelf->createChild("lid");
    std::vector<std::string> names;
    // The inner object under the box must not appear, because only direct children count.
    for (eng::GameObject* g : SceneObjectTools::getFirstLevelChildren(*shelf)) names.push_back(g->name());
    EXPECT_THAT(names, ElementsAre("box", "lid"));

    eng::GameObject* room = eng::GameObject::create("room");
    shelf->transform().setParent(&room->transform());
    shelf->transform().setLocalRotation(eng::Quaternion::euler(0, 90, 0));
    shelf->transform().setLocalPosition({5, 0, 0});
    coin->transform().setPosition({1, 2, 3});
    coin->transform().setLocalScale({2, 2, 2});
    // Position and scale go back to 0 and 1, but the local rotation does not become identity: it
    // takes on the shelf's 90 degrees about y. Forward (0, 0, 1) turned that way is (1, 0, 0),
    // hence the check on x.
    TransformExtension::parentAndReset(coin->transform(), &shelf->transform());
    EXPECT_EQ(coin->transform().parent(), &shelf->transform());
    EXPECT_EQ(coin->transform().localPosition(), (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(coin->transform().localScale(), (eng::Vector3{1, 1, 1}));
    eng::Vector3 f = coin->transform().localRotation() * eng::Vector3::forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5f) << "turned as its parent is turned";

    EXPECT_EQ(SceneObjectExtensions::GetComponentsInChildrenFirstSingleFound<Price>(*room), nullptr);
    coin->addComponent<Price>();  // under the shelf after the box
    // The search goes depth first. The coin is two levels below the room and inner is three, yet
    // inner wins because the box is the shelf's first child and is searched to the bottom before
    // the coin.
    Price* inner = box->transform().find("inner")->gameObject().addComponent<Price>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentsInChildrenFirstSingleFound<Price>(*room), inner);
    // The name comes without its namespace.
    EXPECT_EQ(ObjectExtension::getClassName(*inner), "Price");
}

TEST(StringToolsWording, PicksByCount) {
    const std::string one = "coin", many = "coins", none = "no coins";
    // With two wordings only a count of exactly 1 takes the singular; zero and negative counts use
    // the plural.
    const std::pair<int, const std::string*> twoWay[] = {{1, &one}, {2, &many}, {0, &many}, {-1, &many}};
    for (auto [n, want] : twoWay) EXPECT_EQ(StringTools::selectStringBasedOnCount(n, one, many), *want) << n;
    // With a third wording, zero and everything below it select \"none\" instead.
    const std::pair<int, const std::string*> threeWay[] = {{1, &one}, {2, &many}, {0, &none}, {-3, &none}};
    for (auto [n, want] : threeWay) EXPECT_EQ(StringTools::selectStringBasedOnCount(n, one, many, none), *want) << n;
}

TEST_F(ObjectHelpers, CurvesComeFromTheTableByName) {
    {
        eng::LogCapture log;
        // Without a table the caller gets an empty curve, not a failure. The miss must not be
        // remembered either, as the lookups below have to find the table once it is registered.
        EXPECT_TRUE(VemoraCurves::getCurve(VemoraCurve::slamIn).empty());
        EXPECT_EQ(log.lines().size(), 1u) << "one line for a missing table";
    }
    // Counts how often the table is built. Several lookups follow, and all of them have to share
    // one build.
    int builds = 0;
    registry().registerTemplate(VemoraCurves::RESOURCE_PATH, [&builds](eng::GameObject& root) {
        ++builds;
        auto* table = root.addComponent<VemoraCurves>();
        table->curveData[static_cast<size_t>(VemoraCurve::punchCurve)].curve =
            eng::AnimationCurve({{0.f, {0, 0, 0, 0}}, {0.5f, {1, 0, 0, 0}}, {1.f, {0, 0, 0, 0}}});
        table->curveData[static_cast<size_t>(VemoraCurve::scoreSlamIn)].curve =
            eng::AnimationCurve({{0.f, {10, 0, 0, 0}}, {1.f, {1, 0, 0, 0}}});
    });
    // Halfway between the keys at 0 (value 0) and 0.5 (value 1), a straight line gives 0.5. In the
    // next check the value falls from 10 to 1, so the middle is 5.5.
    EXPECT_FLOAT_EQ(VemoraCurves::evaluate(VemoraCurve::punchCurve, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(VemoraCurves::evaluate(VemoraCurve::scoreSlamIn, 0.5f), 5.5f);
    // The table exists now, but this entry was never filled, so its curve is still empty.
    EXPECT_TRUE(VemoraCurves::getCurve(VemoraCurve::slamIn).empty());
    EXPECT_EQ(builds, 1);
    eng::LogCapture log;
    // The enum value is used as an index into the table, so a number without an entry has to be
    // caught, reported and answered with an empty curve.
    EXPECT_TRUE(VemoraCurves::getCurve(static_cast<VemoraCurve>(7)).empty());
    EXPECT_TRUE(log.contains("no curve 7"));
}

}  // namespace
}  // namespace ruckmill::test
