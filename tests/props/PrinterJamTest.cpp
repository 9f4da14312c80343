// The printer mode's arena: which points of a carousel get a printer, when the next wave starts, a wave that
// dropped nothing, the carousel's turns and the arena's timed power-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "core/RoundLink.h"
#include "core/bus/GamePayloads.h"
#include "pickups/PowerupSpawner.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "props/props.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

using eng::GameObject;
using V = eng::Vector3;

// The folder that carousels are registered under and the arena loads from, unless a test names
// another.
constexpr const char* FOLDER = "TestCarousels";

class PrinterJamTest : public CoreFixture {
protected:
    // The printer template has to be registered before an arena is built, because the arena's own
    // template loads it. Gravity is off so that a printer keeps the speed of its push, which one
    // test reads half a second later.
    PrinterJamTest() {
        core = makeProbeCore();
        PowerupSpawner::resetStatics();
        eng::Resources::registry().registerTemplate("TestPrinter", [](GameObject& root) {
            root.addComponent<eng::BoxCollider>()->setSize({1.f, 1.f, 1.f});
            root.addComponent<eng::Rigidbody>()->setUseGravity(false);
            root.addComponent<PrinterJamItem>();
        });
    }
    // These statics outlive the test. In particular, exitGame may point at an event that is a
    // local of the power-up test.
    ~PrinterJamTest() override {
        PrinterJamItem::destroyedItem.clear();
        RoundLink::exitGame = nullptr;
        PowerupSpawner::resetStatics();
    }

    // A carousel template of the test folder: its points at floor level, as laid out.
    void carousel(const std::string& name, std::vector<V> points, int step = 90, const std::string& folder = FOLDER) {
        // The points and the step are captured by value, because the builder runs whenever the
        // template is instantiated, long after this call has returned.
        eng::Resources::registry().registerTemplate(folder + "/" + name, [points, step](GameObject& root) {
            root.addComponent<PrinterMachineItem>()->rotationAngleMode = step;
            for (V p : points) root.createChild("point")->transform().setLocalPosition(p);
        });
    }
    // A fixed thing on the layer the drops keep clear of.
    GameObject* blocker(V at) {
        GameObject* g = GameObject::create("blocker");
        g->setLayer(layerNumber(GameLayer::PrinterDrop));
        g->transform().setPosition(at);
        g->addComponent<eng::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        return g;
    }
    PrinterJamLoader* arena(const std::string& folder = FOLDER) {
        // The folder and the printer are filled in by the builder, so the loader has them by the
        // time the instance is returned.
        eng::Resources::registry().registerTemplate("TestArena", [folder](GameObject& root) {
            auto* l = root.addComponent<PrinterJamLoader>();
            l->loadPath = folder;
            l->printerTemplate = eng::Resources::load("TestPrinter");
        });
        // Blockers were moved just before this. Their colliders have to be at the new places in
        // the physics world before the arena looks for taken points.
        eng::Physics::syncTransforms();
        GameObject* g = eng::Resources::instantiate(eng::Resources::load("TestArena"));
        return g->getComponent<PrinterJamLoader>();
    }
    // Wrecks the standing printers of the arena, up to `n` of them, as their health would.
    static void wreck(PrinterJamLoader& l, size_t n) {
        // Works on a copy, because wrecking a printer shrinks the arena's own list during the
        // loop, and the last one can start a new wave on the spot. Asking for more printers than
        // are standing is fine.
        std::vector<eng::Handle<PrinterJamItem>> standing = l.itemsToDestroy;
        for (size_t i = 0; i < n && i < standing.size(); ++i)
            if (PrinterJamItem* item = standing[i].get()) {
                item->die();
                GameObject::destroy(&item->gameObject());
            }
    }

    Hubward* core = nullptr;
};

TEST_F(PrinterJamTest, SkipsTakenPointsOnlyOnCarouselsOfMoreThanTwo) {
    struct Case {
        const char* name;
        std::vector<V> points;
        std::vector<V> taken;
        size_t dropped;
    };
    // With two points both printers drop although both spots are taken, while with three the taken
    // one is left out. The blocker at z 13.6 is 3.6 from the point at z 10, its near face 3.35
    // away, and that no longer counts as taken.
    const Case cases[] = {
        {"two, both taken", {{-10, 0, 0}, {10, 0, 0}}, {{-10, 0.5f, 0}, {10, 0.5f, 0}}, 2},
        {"three, one taken", {{-10, 0, 0}, {0, 0, 10}, {10, 0, 0}}, {{0, 0.5f, 10}}, 2},
        {"three, a blocker just out of reach", {{-10, 0, 0}, {0, 0, 10}, {10, 0, 0}}, {{0, 0.5f, 13.6f}}, 3},
        {"three, none taken", {{-10, 0, 0}, {0, 0, 10}, {10, 0, 0}}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own with a single carousel, so the arena cannot pick the
        // layout of an earlier case.
        std::string folder = std::string("Carousels ") + c.name;
        carousel("only", c.points, 90, folder);
        std::vector<GameObject*> blockers;
        for (V at : c.taken) blockers.push_back(blocker(at));
        PrinterJamLoader* l = arena(folder);
        runSeconds(0.5);
        EXPECT_EQ(l->itemsToDestroy.size(), c.dropped);
        EXPECT_EQ(l->wavesStarted(), 1);
        // Each printer falls where its point hangs, under the arena.
        for (const auto& h : l->itemsToDestroy) {
            ASSERT_TRUE(h.get());
            EXPECT_EQ(h->transform().parent(), &l->transform());
        }
        // The arena and the blockers must really be gone before the next case, or their colliders
        // would take its points. The frame completes the removal.
        GameObject::destroy(&l->gameObject());
        for (GameObject* b : blockers) GameObject::destroy(b);
        runFrames(1);
    }
}

TEST_F(PrinterJamTest, TheNextWaveWaitsForTheLastPrinterOfThisOne) {
    carousel("five", {{-8, 0, 0}, {-4, 0, 0}, {0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    PrinterJamLoader* l = arena();
    runSeconds(0.5);
    ASSERT_EQ(l->itemsToDestroy.size(), 5u);
    // Four of five wrecked and half a second of waiting start nothing. The fifth starts wave 2
    // within the wreck call itself, which is why no frame runs before the count is checked.
    wreck(*l, 4);
    runSeconds(0.5);
    EXPECT_EQ(l->wavesStarted(), 1);
    EXPECT_EQ(l->itemsToDestroy.size(), 1u);
    wreck(*l, 1);
    EXPECT_EQ(l->wavesStarted(), 2);
    runSeconds(0.5);
    EXPECT_EQ(l->itemsToDestroy.size(), 5u);
    // The printers fell with the drop's push.
    for (const auto& h : l->itemsToDestroy)
        EXPECT_NEAR(h->getComponent<eng::Rigidbody>()->velocity().y, -PrinterJamLoader::DROP_SPEED, 0.01f);
}

TEST_F(PrinterJamTest, PrintersWreckedWhileTheWaveDropsStartOneWaveWhenItIsDone) {
    carousel("five", {{-8, 0, 0}, {-4, 0, 0}, {0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    PrinterJamLoader* l = arena();
    runFrames(1);
    // Each printer is wrecked the frame it lands, so the list empties between drops.
    int framesDropping = 0;
    // Wrecking everything after each frame empties the list again and again while wave 1 is still
    // dropping. The limit of 100 keeps the loop from running forever if the next wave never
    // starts.
    while (l->dropping() && framesDropping < 100) {
        runFrames(1);
        wreck(*l, 5);
        if (l->dropping() && l->wavesStarted() == 1) ++framesDropping;
        if (l->wavesStarted() > 1) break;
    }
    // At least four frames passed with wave 1 still dropping, so the emptied list was really put
    // to the test.
    EXPECT_GE(framesDropping, 4);
    // Exactly one new wave follows, not one for each time the list ran empty, and it is already
    // dropping when the loop ends.
    EXPECT_EQ(l->wavesStarted(), 2);
    EXPECT_TRUE(l->dropping());
}

TEST_F(PrinterJamTest, AWaveThatDroppedNothingTriesAgainAfterAPause) {
    std::vector<V> points = {{-10, 0, 0}, {0, 0, 10}, {10, 0, 0}};
    carousel("three", points);
    std::vector<GameObject*> blockers;
    for (V p : points) blockers.push_back(blocker({p.x, 0.5f, p.z}));
    // Turned a quarter, the points swing onto each other's spots or onto open floor: block both ways.
    for (V p : points) blockers.push_back(blocker({p.z, 0.5f, -p.x}));
    for (V p : points) blockers.push_back(blocker({-p.x, 0.5f, -p.z}));
    for (V p : points) blockers.push_back(blocker({-p.z, 0.5f, p.x}));
    PrinterJamLoader* l = arena();
    runSeconds(0.5);
    EXPECT_TRUE(l->itemsToDestroy.empty());
    // An empty wave counts as started too.
    EXPECT_EQ(l->wavesStarted(), 1);
    // Wave 2 comes one pause after the first and finds the same blockers. They are removed only
    // after that, so wave 3, another pause later, is the first that can drop its three printers.
    runSeconds(PrinterJamLoader::EMPTY_WAVE_PAUSE);
    EXPECT_EQ(l->wavesStarted(), 2);
    for (GameObject* b : blockers) GameObject::destroy(b);
    runSeconds(PrinterJamLoader::EMPTY_WAVE_PAUSE + 0.5);
    EXPECT_EQ(l->itemsToDestroy.size(), 3u);
    EXPECT_EQ(l->wavesStarted(), 3);
}

TEST_F(PrinterJamTest, CarouselsTurnInWholeStepsOfTheirMode) {
    struct Case {
        int authored;
        int step;  // the step read at creation
        size_t atLeastDistinct;
    };
    // An authored 0 is read as steps of 1 degree. The others divide the circle evenly: 360 / 90
    // gives 4 positions and 360 / 72 gives 5, and all of them have to turn up.
    const Case cases[] = {{0, 1, 100}, {90, 90, 4}, {72, 72, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authored);
        std::string path = "Turning" + std::to_string(c.authored);
        eng::Resources::registry().registerTemplate(
            path, [c](GameObject& root) { root.addComponent<PrinterMachineItem>()->rotationAngleMode = c.authored; });
        auto* m = eng::Resources::instantiate(eng::Resources::load(path))->getComponent<PrinterMachineItem>();
        EXPECT_EQ(m->rotationAngleMode, c.step);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            m->rotateToNext();
            ASSERT_EQ(m->angle() % c.step, 0) << m->angle();
            ASSERT_GE(m->angle(), 0);
            ASSERT_LT(m->angle(), 360);
            // Compares on the circle: an angle of 0 may be read back from the transform as
            // 359.995, so a difference close to 360 is as good as one close to 0.
            float off =
                std::fmod(std::fabs(m->transform().localEulerAngles().y - static_cast<float>(m->angle())), 360.f);
            ASSERT_TRUE(off < 0.01f || off > 359.99f) << m->angle();
            seen.insert(m->angle());
        }
        EXPECT_GE(seen.size(), c.atLeastDistinct);
        if (c.step == 90) {
            EXPECT_EQ(seen, (std::set<int>{0, 90, 180, 270}));
        }
    }
}

TEST_F(PrinterJamTest, ArenaPowerUpsDropOnTheirTimerAtRandomSpots) {
    for (const char* path : PowerupSpawner::POWERUP_PATHS)
        eng::Resources::registry().registerTemplate(path, [](GameObject& root) { root.setTag("Powerup"); });
    eng::Event<> exit;
    // The exit event is in place before the spawner is added. Raising it at the end is what stops
    // the drops.
    RoundLink::exitGame = &exit;
    GameObject* room = GameObject::create("room");
    // The spawner hangs under a room because the power-ups appear as its siblings, and drops()
    // counts the room's children.
    GameObject* spot = room->createChild("spawner");
    auto* s = spot->addComponent<PrinterJamPowerUpSpawner>();
    // An unusual height, checked after every frame below: the spawner moves about in x and z but
    // has to keep this y.
    s->randomPositon.y = 0.75f;
    auto drops = [&] {
        int n = 0;
        for (eng::Transform* t : room->transform().children()) n += t->gameObject().tag() == "Powerup";
        return n;
    };
    auto sounds = [&] {
        int n = 0;
        for (const auto& e : probes.a->received)
            if (auto m = payloadAs<MessagePEventObject>(e); m && m->m_event == PEvent::EffectAudio)
                n += m->m_message == "PowerupAppear";
        return n;
    };
    std::vector<double> times;
    // Sixty-four frames a second for sixty seconds is the limit, so a spawner that never drops
    // fails the count below instead of hanging the test. Comparing before and after single frames
    // dates each drop to the frame.
    for (int f = 0; f < 64 * 60 && times.size() < 3; ++f) {
        int before = drops();
        runFrames(1);
        if (drops() > before) times.push_back(now());
        V at = spot->transform().localPosition();
        ASSERT_EQ(at.y, 0.75f);
        ASSERT_TRUE(at.x >= 0 && at.x <= 8 && at.z >= 0 && at.z <= 8 && at.x == std::floor(at.x)) << at.x;
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(sounds(), 3);
    EXPECT_GE(times[0], 5.0);
    EXPECT_LE(times[0], 14.1);
    // The later gaps lie between 15 and 19 seconds. The 0.05 on either side allows for times that
    // are read only once a frame.
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 14.95);
        EXPECT_LE(times[i] - times[i - 1], 19.05);
    }
    // Leaving the round ends the drops.
    exit.raise();
    // Longer than the longest gap of 19 seconds, so a timer still running would have dropped a
    // fourth by now.
    runSeconds(25.0);
    EXPECT_EQ(drops(), 3);
}

}  // namespace
}  // namespace ruckmill::test
