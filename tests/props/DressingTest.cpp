// The staged room dressing: which frame each placeholder is made in, the randomized counts, a forced show in
// the middle of loading, variants by tier, props hidden until shown, the water-cooler rule and the tutorial
// targets.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/boot/TheDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "props/props.h"
#include "round/round.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

// Remembers the frame it was made in.
class MadeIn : public eng::Component {
public:
    // Stays at -1 until the component wakes. Tests subtract the frame in which loading began, so
    // what they compare are offsets from 0 up.
    int64_t frame = -1;
    void awake() override { frame = eng::Time::frameCount(); }
};

// Sets up a room with a master loader and one plain test prop. Tests add loaders under the room
// and then hand them to the master with rewake().
class DressingTest : public CoreFixture {
protected:
    DressingTest() {
        resetTemplateReplacers();
        Room::resetStatics();
        engine().resources().registerTemplate("Test/prop", [](eng::GameObject& g) {
            g.addComponent<MadeIn>();
            g.addComponent<eng::BoxCollider>();
            g.addComponent<eng::Rigidbody>()->setKinematic(true);
            // The layer has to be set before readLayer() runs, so that Props is what it finds.
            g.setLayer(layerNumber(GameLayer::Props));
            g.addComponent<PropLayeringObject>()->readLayer();
        });
        room = eng::GameObject::create("room");
        master = room->addComponent<MasterLoader>();
    }
    // The tutorial handlers write through static pointers to locals of a test. Left in the event,
    // they would write to dead stack memory in the next test that raises it.
    ~DressingTest() override {
        resetTemplateReplacers();
        Room::resetStatics();
        PropTutorialTargetable::clearTargets();
        PropTutorialTargetable::targetSelectedEvent.clear();
    }

    // A loader of n placeholders of the test prop, added to the master's list (call before it wakes).
    template <typename L = TemplateLoader>
    L* loader(int n, const char* link = "Test/prop", std::function<void(L&)> setUp = {}) {
        // Holds back waking until the scope closes, so the loader wakes with its placeholders and
        // settings in place. Without it a randomized loader would choose from an empty list.
        eng::World::BuildScope scope(engine().world());
        eng::GameObject* g = room->createChild("loader");
        L* l = g->addComponent<L>();
        std::vector<eng::Handle<TemplateTransform>> data;
        for (int i = 0; i < n; ++i) {
            auto* t = g->createChild("spot")->addComponent<TemplateTransform>();
            // The index is stored as the x position, which is how made() later tells which
            // placeholder a prop came from.
            t->transform().setLocalPosition({static_cast<float>(i), 0, 0});
            t->setTemplateLink(eng::Resources::load(link));
            data.emplace_back(t);
        }
        l->setTemplateTransformArray(std::move(data));
        // Must stay inside the scope: item counts set after the loader has woken would come too
        // late for its choice.
        if (setUp) setUp(*l);
        return l;
    }
    // The props made under a loader, by their placeholder's x.
    std::map<int, eng::GameObject*> made(TemplateLoader* l) const {
        // Placeholders and props are children of the same loader, so placeholders are left out by
        // their component, and objects about to be destroyed are skipped too. Rounding x keeps a
        // small float error from changing the key.
        std::map<int, eng::GameObject*> out;
        for (eng::Transform* c : l->transform().children())
            if (!c->gameObject().getComponent<TemplateTransform>() && !c->gameObject().isMarkedForDestroy())
                out[static_cast<int>(std::lround(c->localPosition().x))] = &c->gameObject();
        return out;
    }
    // The master was added in the constructor, before there were loaders. This collects those
    // directly under the room, in child order, and wakes the master again by hand with the full
    // list.
    void rewake() {
        std::vector<eng::Handle<TemplateLoader>> list;
        for (eng::Transform* c : room->transform().children())
            if (auto* l = c->gameObject().getComponent<TemplateLoader>()) list.emplace_back(l);
        master->setLoaders(list);
        master->awake();
    }

    eng::GameObject* room = nullptr;
    MasterLoader* master = nullptr;
};

// The wait comes before each index that divides by four, counting down: before 8, before 4 and
// before 0. That is why 9 stands alone in the first frame and 0 alone in the last.
TEST_F(DressingTest, PlaceholdersAreMadeFourPerFrameFromTheLast) {
    TemplateLoader* l = loader(10);
    rewake();
    // Taken before loading starts, because the first prop is made inside startLoading() itself and
    // must get offset 0.
    int64_t start = eng::Time::frameCount();
    master->startLoading();
    runFrames(5);
    auto props = made(l);
    ASSERT_EQ(props.size(), 10u);
    std::map<int, int64_t> frame;
    for (auto& [i, g] : props) frame[i] = g->getComponent<MadeIn>()->frame - start;
    // 9 at once; then 8 to 5, 4 to 1 and 0, a frame apart.
    EXPECT_EQ(frame,
              (std::map<int, int64_t>{{0, 3}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 0}}));
    for (auto& [i, g] : props) EXPECT_EQ(g->layer(), layerNumber(GameLayer::Hidden));  // hidden until the room opens
    EXPECT_TRUE(master->isCompletelyLoaded());
}

TEST_F(DressingTest, LoadersRunBackToBackAndTheRoomShowsInSlices) {
    TemplateLoader* first = loader(2);
    TemplateLoader* second = loader(3);
    rewake();
    int complete = 0;
    // The event takes plain functions, which cannot capture, so the handler reaches the local
    // counter through a static pointer. It is set again on each run of the test.
    static int* sink;
    sink = &complete;
    master->masterLoaderComplete.add(+[] { ++*sink; });
    master->startLoading();
    runFrames(4);
    // Two loaders finished, but the master reports once for the whole room.
    EXPECT_EQ(complete, 1);
    std::map<int, eng::GameObject*> a = made(first), b = made(second);
    master->activateNow();
    runFrames(2);
    int shown = 0;
    for (auto* m : {&a, &b})
        for (auto& [i, g] : *m) {
            // Adds 1 for each prop back on its own layer. The bodies must be in the physics world
            // as well, or a visible prop would not take part in collisions.
            shown += g->layer() == layerNumber(GameLayer::Props);
            EXPECT_TRUE(g->getComponent<eng::Rigidbody>()->inPhysicsWorld());
        }
    EXPECT_EQ(shown, 5);
    runFrames(1);
    EXPECT_FALSE(room->getComponent<MasterLoader>());  // removed once it has shown the room
    // Showing the room does not report completion a second time.
    EXPECT_EQ(complete, 1);
}

TEST_F(DressingTest, AForcedShowMidLoadShowsEverythingInThatFrame) {
    TemplateLoader* first = loader(9);
    TemplateLoader* second = loader(6);
    rewake();
    int complete = 0;
    static int* sink;
    sink = &complete;
    master->masterLoaderComplete.add(+[] { ++*sink; });
    master->startLoading();
    runFrames(1);
    // Of six placeholders, index 5 is made at once and 4 to 1 after the first wait, so at least
    // index 0 is still to come after one frame.
    EXPECT_LT(made(second).size(), 6u);  // the last loader works first, and is not done
    EXPECT_TRUE(made(first).empty());
    master->activateNow();
    // No frame runs between the forced show and this count, so whatever was left had to be made
    // and shown within the call.
    auto a = made(first), b = made(second);
    EXPECT_EQ(a.size(), 9u);
    EXPECT_EQ(b.size(), 6u);
    for (auto* m : {&a, &b})
        for (auto& [i, g] : *m) EXPECT_EQ(g->layer(), layerNumber(GameLayer::Props));
    runFrames(5);
    // A forced show ends the loading without reporting completion, even after the frames in which
    // the staged loading would have finished.
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(made(first).size(), 9u);  // nothing made twice
}

// The maximum is exclusive: 2 to 4 keeps 2 or 3. Equal limits give that number, 5 to 9 is cut to
// the three placeholders there are, 0 to 1 keeps none, and a minimum above the maximum, 4 and 2,
// gives 2.
TEST_F(DressingTest, RandomizedLoadersKeepASubset) {
    struct Case {
        int placeholders, minCount, maxCount;
        std::set<int> counts;
    } cases[] = {{6, 2, 4, {2, 3}}, {6, 3, 3, {3}}, {3, 5, 9, {3}}, {4, 0, 1, {0}}, {5, 4, 2, {2}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // Repeated so that both possible counts get ample chance to turn up; a single loader would
        // show just one of them.
        for (int i = 0; i < 40; ++i) {
            auto* l = loader<RandomizedTemplateLoader>(c.placeholders, "Test/prop", [&](RandomizedTemplateLoader& r) {
                r.setItemCounts(c.minCount, c.maxCount);
            });
            // The choice is made on waking, so its size can be read without loading a prop.
            seen.insert(static_cast<int>(l->activationList().size()));
            eng::GameObject::destroy(&l->gameObject());
        }
        runFrames(1);
        EXPECT_EQ(seen, c.counts) << c.placeholders << " " << c.minCount << " " << c.maxCount;
    }
}

TEST_F(DressingTest, RandomizedLoadersWaitBeforeEveryEvenEntry) {
    auto* l =
        loader<RandomizedTemplateLoader>(6, "Test/prop", [](RandomizedTemplateLoader& r) { r.setItemCounts(6, 6); });
    rewake();
    int64_t start = eng::Time::frameCount();
    master->startLoading();
    runFrames(5);
    std::map<int, int64_t> frame;
    for (auto& [i, g] : made(l)) frame[i] = g->getComponent<MadeIn>()->frame - start;
    // Counting down, 5 is made at once, then 4 and 3, then 2 and 1, then 0, with a frame's wait
    // before 4, 2 and 0.
    EXPECT_EQ(frame, (std::map<int, int64_t>{{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 0}}));
}

// A room that waits for a loader with nothing to load would otherwise stay shut. Here the master
// wakes with an empty list and must already count as complete when the room is set up.
TEST_F(DressingTest, AMasterWithoutLoadersCountsAsCompleteAndItsRoomOpens) {
    auto* r = room->addComponent<Room>();
    r->loader = master;
    master->awake();
    r->silentSetup(true);
    EXPECT_TRUE(master->isCompletelyLoaded());
    EXPECT_TRUE(r->isActivated());
}

TEST_F(DressingTest, VariantsByTier) {
    content::registerContent(engine().resources());
    struct Case {
        int tier;
        const char* link;
        const char* expected;  // empty: the spot stays empty
    } cases[] = {
        {1, "OfficeProps/ob_keyboard_loader", ""},
        {1, "OfficeProps/ob_mouse_loader", ""},
        {1, "OfficeProps/ob_mousemat_loader", ""},
        {1, "OfficeProps/ob_window_loader", "ob_window_super_lowquality(Clone)"},
        {2, "OfficeProps/ob_keyboard_loader", "ob_keyboard(Clone)"},
        {3, "OfficeProps/ob_mouse_loader", "ob_mouse_highquality(Clone)"},
        {3, "OfficeProps/ob_mousemat_loader", "ob_mousemat_highquality(Clone)"},
        {3, "OfficeProps/ob_window_loader", "ob_window_highquality(Clone)"},
    };
    for (const Case& c : cases) {
        // Starts each case with fresh replacers, so that nothing picked for the previous tier
        // carries over into this one.
        resetTemplateReplacers();
        TheDevice::performanceTier = c.tier;
        TemplateLoader* l = loader(1, c.link);
        l->forceInstantLoad();
        auto m = made(l);
        // An empty map stands for a spot left empty and is compared as an empty string, which also
        // avoids reading begin() of an empty map.
        EXPECT_EQ(m.empty() ? std::string() : m.begin()->second->name(), c.expected) << c.tier << " " << c.link;
    }
    resetTemplateReplacers();
    std::set<std::string> monitors;
    // Forty spots in one loader: getting both names shows that on or off is drawn per spot and not
    // once for the loader.
    TemplateLoader* l = loader(40, "OfficeProps/ob_monitor_loader");
    l->forceInstantLoad();
    for (auto& [i, g] : made(l)) monitors.insert(g->name());
    EXPECT_EQ(monitors, (std::set<std::string>{"ob_monitor_on(Clone)", "ob_monitor_off(Clone)"}));
    // The tier is a static that the fixture does not reset, so it is set back by hand for the
    // tests that follow.
    TheDevice::performanceTier = 3;
}

// The table checks the rule by itself. The loaders below then use 320 as a room without coolers
// and 321 as one with them.
TEST_F(DressingTest, WaterCoolersThinOutDeepInTheChain) {
    struct Case {
        int room;
        bool skipped;
    } cases[] = {{610, true}, {612, true},  {615, true},  {603, false},
                 {320, true}, {321, false}, {300, false}, {1, false}};
    for (const Case& c : cases) EXPECT_EQ(WaterCoolerTemplateLoader::skipsInRoom(c.room), c.skipped) << c.room;

    eng::GameObject* latest = eng::GameObject::create("latest");
    auto* r = latest->addComponent<Room>();
    r->roomNumber = 320;
    Room::setLatestRoom(r);
    auto* skipped =
        loader<WaterCoolerTemplateLoader>(2, "Test/prop", [](WaterCoolerTemplateLoader& w) { w.setItemCounts(2, 3); });
    int reported = 0;
    static int* sink;
    sink = &reported;
    skipped->loadingComplete.add(+[](TemplateLoader*) { ++*sink; });
    skipped->startDelayedLoading();
    // A skipped loader still reports completion, at once and inside the call, so a master waiting
    // for it can move on.
    EXPECT_EQ(reported, 1);
    r->roomNumber = 321;  // decided once, at the first call
    skipped->forceInstantLoad();
    EXPECT_TRUE(made(skipped).empty());

    r->roomNumber = 321;
    Room::setLatestRoom(r);
    // A new loader makes its own decision, now for room 321. Limits of 2 and 3 keep exactly two,
    // since the maximum is exclusive.
    auto* placed =
        loader<WaterCoolerTemplateLoader>(2, "Test/prop", [](WaterCoolerTemplateLoader& w) { w.setItemCounts(2, 3); });
    placed->forceInstantLoad();
    EXPECT_EQ(made(placed).size(), 2u);

    // Room 321 would have coolers in the normal mode, so the mode alone must be what removes them
    // here. It is static and is put back at the end.
    Hubward::setMode(GameMode::Pointless);
    auto* relaxed =
        loader<WaterCoolerTemplateLoader>(2, "Test/prop", [](WaterCoolerTemplateLoader& w) { w.setItemCounts(2, 3); });
    relaxed->forceInstantLoad();
    EXPECT_TRUE(made(relaxed).empty());
    Hubward::setMode(GameMode::Normal);
}

TEST_F(DressingTest, TutorialTargetsShowOneArrowPerPropInTheTutorialRoomOnly) {
    content::registerContent(engine().resources());
    int raisedFor[2] = {-1, -1};
    static int* sink;
    static int n;
    sink = raisedFor;
    n = 0;
    PropTutorialTargetable::targetSelectedEvent.add(+[](PropType t) {
        // The guard keeps the writes within the two slots, while n goes on counting so that extra
        // calls still show.
        if (n < 2) sink[n] = static_cast<int>(t);
        ++n;
    });
    PropTutorialTargetable::setTargeting(PropType::Table);
    PropTutorialTargetable::setTargeting(PropType::Table);
    // Setting a target that is already set raises nothing new.
    EXPECT_EQ(n, 1);
    n = 0;
    PropTutorialTargetable::setTargeting(PropType::Monitor);
    EXPECT_EQ(raisedFor[0], static_cast<int>(PropType::Monitor));
    // The new target is announced first, then the one set before it, which stays a target.
    EXPECT_EQ(raisedFor[1], static_cast<int>(PropType::Table));
    // The handler writes to raisedFor, so it goes before props with their own handlers join the
    // event. The targets are cleared too, or Table would still be set for the second half.
    PropTutorialTargetable::targetSelectedEvent.clear();
    PropTutorialTargetable::clearTargets();

    SaveManager::saveValue(DataKeys::ROUND_COUNT, 5);  // only the marked spots bring arrows
    // The name is what marks this as the tutorial room, so it must be set before the props are
    // made under it.
    room->setName("TutorialLoader01(Clone)");
    auto* l = loader(2, "OfficeProps/ob_woodchair");
    l->templateData[0]->isTutorialTargetable = true;
    auto* ext = loader(1, "OfficeProps/ob_fireextinguisher");
    ext->templateData[0]->isTutorialTargetable = true;
    l->forceInstantLoad();
    ext->forceInstantLoad();
    auto chairs = made(l);
    ASSERT_EQ(chairs.size(), 2u);
    auto* marked = chairs[0]->getComponent<PropTutorialTargetable>();
    ASSERT_TRUE(marked);
    // From the same loader but with an unmarked placeholder, so it gets no arrow component.
    EXPECT_FALSE(chairs[1]->getComponent<PropTutorialTargetable>());
    EXPECT_EQ(chairs[0]->getComponent<PropHealth>()->currentHealth, 42);  // 60 % of 70
    auto* extinguisher = made(ext).begin()->second;
    auto* eh = extinguisher->getComponent<PropHealth>();
    eh->changeHealthBy(-100);
    EXPECT_TRUE(eh->isAlive);  // cannot be broken until it is the target
    // Becoming the target shows the arrow and lifts the protection: the same hit of 100 that did
    // nothing above now breaks the extinguisher.
    PropTutorialTargetable::setTargeting(PropType::FireExtinguisher);
    EXPECT_TRUE(extinguisher->getComponent<PropTutorialTargetable>()->arrowShown);
    eh->changeHealthBy(-100);
    EXPECT_FALSE(eh->isAlive);
    PropTutorialTargetable::setTargeting(PropType::WoodChair);
    EXPECT_TRUE(marked->arrowShown);
    // A prop that goes leaves the static event.
    PropTutorialTargetable::clearTargets();
    // The marked chair and the extinguisher may still be listening, so the test compares with this
    // count instead of zero.
    int before = PropTutorialTargetable::targetSelectedEvent.count();
    eng::GameObject* third = eng::Resources::instantiate("OfficeProps/ob_woodchair");
    // Parented first, so that the component wakes with the prop already inside the tutorial room.
    third->transform().setParent(&room->transform());
    third->addComponent<PropTutorialTargetable>();
    EXPECT_EQ(PropTutorialTargetable::targetSelectedEvent.count(), before + 1);
    eng::GameObject::destroy(third);
    // Destruction is carried out with the frame, so the listener is not expected to be gone before
    // it has run.
    runFrames(1);
    EXPECT_EQ(PropTutorialTargetable::targetSelectedEvent.count(), before);
}

TEST_F(DressingTest, SmallPropParts) {
    // A prop of props shows and hides the ones below it.
    eng::GameObject* group = eng::GameObject::create("group");
    eng::GameObject* a = eng::Resources::instantiate("Test/prop");
    eng::GameObject* b = eng::Resources::instantiate("Test/prop");
    a->transform().setParent(&group->transform());
    // Nested two deep on purpose: collecting must find b below a, not just the direct children of
    // the group.
    b->transform().setParent(&a->transform());
    auto* sub = group->addComponent<PropSubLayeringObject>();
    sub->collectSubLayerers();
    EXPECT_EQ(sub->subLayerers.size(), 2u);
    sub->activate();
    EXPECT_EQ(a->layer(), layerNumber(GameLayer::Props));
    EXPECT_EQ(b->layer(), layerNumber(GameLayer::Props));
    sub->deactivate();
    EXPECT_EQ(b->layer(), layerNumber(GameLayer::Hidden));

    // The spawner puts its prop in its place and goes.
    eng::GameObject* spot = eng::GameObject::create("spot");
    spot->transform().setPosition({3, 0, 4});
    {
        // The spawner acts on waking, so its link has to be set while the scope holds that back.
        // The prop exists as soon as the scope closes.
        eng::World::BuildScope scope(engine().world());
        spot->addComponent<PropSpawner>()->templateLink = eng::Resources::load("Test/prop");
    }
    ASSERT_EQ(spot->transform().childCount(), 1);
    EXPECT_EQ(spot->transform().getChild(0)->position(), (eng::Vector3{3, 0, 4}));
    runFrames(1);
    EXPECT_FALSE(spot->getComponent<PropSpawner>());

    // A random centre of mass stays within half the variation on each axis.
    for (int i = 0; i < 20; ++i) {
        eng::GameObject* g = eng::GameObject::create("body");
        eng::World::BuildScope scope(engine().world());
        g->addComponent<eng::BoxCollider>();
        g->addComponent<eng::Rigidbody>();
        auto* r = g->addComponent<PropRandomCenterOfMass>();
        // A variation of 2 means at most 1 to either side, and 0 must leave the axis exactly at
        // zero. The values are set inside the scope because the component uses them on waking.
        r->maxVariationX = 2.f;
        r->maxVariationY = 0.f;
        r->maxVariationZ = 1.f;
    }
    for (eng::GameObject* g : engine().world().objects())
        if (g->name() == "body") {
            eng::Vector3 c = g->getComponent<eng::Rigidbody>()->centerOfMass();
            EXPECT_LE(std::fabs(c.x), 1.f);
            EXPECT_EQ(c.y, 0.f);
            EXPECT_LE(std::fabs(c.z), 0.5f);
        }

    // The camera mode keeps its half of a room part.
    for (bool fps : {false, true}) {
        // Must be set before the scope below closes, as the component picks the half to keep when
        // it wakes. Both modes are tried, and the static is put back after the loop.
        GameModule::fpsMode = fps;
        eng::GameObject* part = eng::GameObject::create("part");
        eng::GameObject* first = part->createChild("fps");
        eng::GameObject* third = part->createChild("nonFps");
        {
            eng::World::BuildScope scope(engine().world());
            auto* d = part->addComponent<DeativateNonFps>();
            d->fps = first;
            d->nonFps = third;
        }
        EXPECT_EQ(first->activeSelf(), fps);
        EXPECT_EQ(third->activeSelf(), !fps);
    }
    GameModule::fpsMode = false;

    // A cubicle tells when its last prop went.
    eng::GameObject* cubicle = eng::GameObject::create("cubicle");
    // The two children are there before the script is added and set how many props it expects.
    // They are never destroyed here: the calls to propDestroyed() do the counting, and the second
    // one raises the event.
    cubicle->createChild("a");
    cubicle->createChild("b");
    auto* script = cubicle->addComponent<CubicleScript>();
    int gone = 0;
    static int* sink;
    sink = &gone;
    script->Destroyed.add(+[](CubicleScript*) { ++*sink; });
    script->propDestroyed();
    EXPECT_EQ(gone, 0);
    script->propDestroyed();
    EXPECT_EQ(gone, 1);
}

}  // namespace
}  // namespace ruckmill::test
