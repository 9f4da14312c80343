// Every template the game's code loads by path exists and builds, and every room folder holds rooms of
// different layouts that furnish themselves completely.
#include <gtest/gtest.h>

#include <set>

#include "content/combat/ImpactContent.h"
#include "content/content.h"
#include "core/GameLayers.h"
#include "platform/particles/particles.h"
#include "props/props.h"
#include "round/round.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

// Instantiates the game's templates from their paths and inspects what comes out: rooms and their
// props, the nuke's impact, and the car room with its car and vending machine. The fixture
// registers the content with the engine's resources before each test body, since the lookups by
// path depend on it. It also resets the template replacers and Room's statics before and after, so
// that a test neither inherits that state nor leaves it behind. Where an object's removal matters,
// the tests run time forward for the engine to act on it.
class WorldContentTest : public CoreFixture {
protected:
    WorldContentTest() {
        content::registerContent(engine().resources());
        SaveManager::saveValue(DataKeys::ROUND_COUNT, 4);
        TheDevice::performanceTier = 3;
        resetTemplateReplacers();
        Room::resetStatics();
    }
    ~WorldContentTest() override {
        resetTemplateReplacers();
        Room::resetStatics();
    }
};

TEST_F(WorldContentTest, EveryPathTheCodeLoadsBuilds) {
    for (const char* path :
         {"--Wreck", "OfficePermanent/ob_room_first", "Characters/PlayerCharacter", "TutorialLoaders/TutorialLoader01",
          "NewRoomLoaderFolder/Modes/JamLoader", "NewRoomLoaderFolder/Modes/RoomLoader_CarMode",
          "TutorialArrow/TutorialArrow", "OfficeProps/ob_keyboard", "OfficeProps/ob_mouse_highquality",
          "OfficeProps/ob_mousemat_highquality", "OfficeProps/ob_monitor_on", "OfficeProps/ob_monitor_off",
          "OfficeProps/ob_window_highquality", "OfficeProps/ob_window_lowquality",
          "OfficeProps/ob_window_super_lowquality"}) {
        EXPECT_TRUE(eng::Resources::instantiate(path)) << path;
    }
}

TEST_F(WorldContentTest, RoomFoldersHoldDifferentRoomsThatFurnishThemselves) {
    for (const char* folder : {"NewRoomLoaderFolder/Level1", "NewRoomLoaderFolder/Level2", "NewRoomLoaderFolder/Level3",
                               "NewRoomLoaderFolder/Specials"}) {
        std::vector<eng::Template*> rooms = eng::Resources::loadAll(folder);
        EXPECT_GE(rooms.size(), 3u) << folder;
        // One entry per distinct number of props in this folder. Rooms with 9, 9 and 12 props give
        // {9, 12} and pass the check for two; 9, 9 and 9 give {9} and fail.
        std::set<int> propCounts;
        for (eng::Template* t : rooms) {
            SCOPED_TRACE(t->path());
            eng::GameObject* g = eng::Resources::instantiate(t);
            Room* room = g->getComponent<Room>();
            // These stop the whole test, not just this room, because the lines below go through
            // the room, its door and its loader without a check.
            ASSERT_TRUE(room);
            ASSERT_TRUE(room->myDoor);
            ASSERT_TRUE(room->loader);
            EXPECT_TRUE(g->getComponentInChildren<PlayerSpawnPoint>(true));
            // Two coin points, and a third the door coin never uses in the layouts that have one.
            bool third = t->path() == "NewRoomLoaderFolder/Level1/RoomLoader_Rows" ||
                         t->path() == "NewRoomLoaderFolder/Level2/RoomLoader_Bullpen";
            EXPECT_EQ(room->getCoinLocations().size(), third ? 3u : 2u);
            room->loader->activateNow();
            // Each prop's check compares two truths, being hidden and being the door, so it fails
            // both for a hidden desk and for a door already on show.
            std::vector<PropTypeComponent*> props;
            g->getComponentsInChildren(props, true);
            EXPECT_GE(props.size(), 8u);
            // All shown, but the door: the room shows it when it opens.
            for (PropTypeComponent* p : props)
                EXPECT_EQ(p->gameObject().layer() == layerNumber(GameLayer::Hidden),
                          &p->gameObject() == &room->myDoor->gameObject());
            // The area impact knows the door by its colliders' object name.
            std::vector<eng::Collider*> doorColliders;
            room->myDoor->gameObject().getComponentsInChildren(doorColliders, true);
            // Without this an empty list would pass, as the loop below would have nothing to
            // compare.
            ASSERT_FALSE(doorColliders.empty());
            for (eng::Collider* c : doorColliders) EXPECT_EQ(c->gameObject().name(), NukeImpact1::DOOR_NAME);
            propCounts.insert(static_cast<int>(props.size()));
            eng::GameObject::destroy(g);
            runFrames(1);
        }
        EXPECT_GE(propCounts.size(), 2u) << folder << ": the rooms look alike";
    }
}

// A nuke's death spawns the impact by this path; once set off it strikes and then goes by itself.
TEST_F(WorldContentTest, TheNukesEffectCarriesAnImpactThatRemovesItself) {
    eng::Handle<eng::GameObject> low = eng::Resources::instantiate("EffectsLow/Nuke2");
    ASSERT_TRUE(low);
    EXPECT_TRUE(low->getComponent<NukeImpact1>()) << "the light version blasts too";
    // A handle, not a raw pointer: the last check relies on it turning false once the object has
    // removed itself.
    eng::Handle<eng::GameObject> nuke = eng::Resources::instantiate(content::NUKE_IMPACT_PATH);
    ASSERT_TRUE(nuke);
    EXPECT_TRUE(nuke->getComponent<eng::ParticleSystem>()) << "the blast keeps its look";
    NukeImpact1* impact = nuke->getComponent<NukeImpact1>();
    ASSERT_TRUE(impact);
    // No frame has run since the instantiate call, so the strike belongs to the creation itself.
    EXPECT_TRUE(impact->hasImpacted());
    // The wait is worked out from the impact's own figures before time moves, with 0.1 s to spare.
    // The raw impact pointer must not be used afterwards, as its object should be gone.
    runSeconds(impact->maxTime + NukeImpact1::REMOVAL_EXTRA_DELAY + 0.1);
    EXPECT_FALSE(nuke);
}

// The Car room's car: every part a body of its own on a joint to the chassis, with a material of its own,
// staying when it breaks; the vending machine's spouts pour while it stands.
TEST_F(WorldContentTest, TheCarRoomHoldsAJointedCarAndAPouringVendingMachine) {
    eng::GameObject* room = eng::Resources::instantiate("NewRoomLoaderFolder/Modes/RoomLoader_CarMode");
    ASSERT_TRUE(room);
    CarHealth* car = room->getComponentInChildren<CarHealth>(true);
    ASSERT_TRUE(car);
    std::vector<CarPartHealth*> parts;
    car->gameObject().getComponentsInChildren<CarPartHealth>(parts, true);
    ASSERT_GE(parts.size(), 5u);
    std::set<const eng::Material*> materials;
    int doors = 0, wheels = 0, roofs = 0, glass = 0;
    for (CarPartHealth* p : parts) {
        SCOPED_TRACE(p->gameObject().name());
        EXPECT_TRUE(p->gameObject().getComponent<eng::Rigidbody>());
        EXPECT_FALSE(p->destroyOnDie);
        EXPECT_EQ(p->gameObject().layer(), layerNumber(GameLayer::Props));
        // Stays null for a part that is none of the four kinds below, which the ASSERT after the
        // chain then reports. JointHealth is tried last: a kind derived from it and placed after
        // it would be taken by its branch and never counted.
        eng::Joint* joint = nullptr;
        if (auto* d = dynamic_cast<DoorHealth*>(p)) {
            joint = d->myJoint.get();
            ++doors;
            EXPECT_TRUE(d->myJoint->useSpring());
        } else if (auto* w = dynamic_cast<WheelDeath*>(p)) {
            joint = w->myJoint.get();
            ++wheels;
        } else if (auto* r = dynamic_cast<RoofDeath*>(p)) {
            joint = r->myJoint.get();
            ++roofs;
        } else if (auto* j = dynamic_cast<JointHealth*>(p)) {
            joint = j->myJoint.get();
        }
        ASSERT_TRUE(joint);
        EXPECT_EQ(&joint->gameObject(), &p->gameObject());
        EXPECT_TRUE(joint->connectedBody());
        // Separate from the chain above, so a part with this effect is counted here as well as
        // under its joint's kind.
        if (auto* g = p->gameObject().getComponent<CarGlassBreakEffect>()) {
            ++glass;
            ASSERT_TRUE(g->targetObject);
            EXPECT_FALSE(g->targetObject->activeSelf());
            EXPECT_EQ(p->deathComponents.size(), 1u);
        }
        auto* r = p->gameObject().getComponent<eng::MeshRenderer>();
        ASSERT_TRUE(r);
        materials.insert(r->material.get());
    }
    // The set keeps one entry per material, so sharing shows as a shortfall: seven parts with two
    // on one material give 6 against 7.
    EXPECT_EQ(materials.size(), parts.size());
    EXPECT_EQ(doors, 2);
    EXPECT_EQ(wheels, 4);
    EXPECT_EQ(roofs, 1);
    EXPECT_EQ(glass, 1);

    VendingMachineDeath* machine = room->getComponentInChildren<VendingMachineDeath>(true);
    ASSERT_TRUE(machine);
    EXPECT_FALSE(machine->myJoints.empty());
    ASSERT_FALSE(machine->coinsSpanwers.empty());
    for (const auto& s : machine->coinsSpanwers) {
        ASSERT_TRUE(s && s->targetTransform);
        // Measured on height alone: a spout at height 1 with a minMagnitude of 0.5 needs its
        // target above 1.5.
        EXPECT_GT(s->targetTransform->transform().position().y - s->transform().position().y, s->minMagnitude);
    }
}

}  // namespace
}  // namespace ruckmill::test
