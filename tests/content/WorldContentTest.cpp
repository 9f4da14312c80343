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
        std::set<int> propCounts;
        for (eng::Template* t : rooms) {
            SCOPED_TRACE(t->path());
            eng::GameObject* g = eng::Resources::instantiate(t);
            Room* room = g->getComponent<Room>();
            ASSERT_TRUE(room);
            ASSERT_TRUE(room->myDoor);
            ASSERT_TRUE(room->loader);
            EXPECT_TRUE(g->getComponentInChildren<PlayerSpawnPoint>(true));
            // Two coin points, and a third the door coin never uses in the layouts that have one.
            bool third = t->path() == "NewRoomLoaderFolder/Level1/RoomLoader_Rows" ||
                         t->path() == "NewRoomLoaderFolder/Level2/RoomLoader_Bullpen";
            EXPECT_EQ(room->getCoinLocations().size(), third ? 3u : 2u);
            room->loader->activateNow();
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
    eng::Handle<eng::GameObject> nuke = eng::Resources::instantiate(content::NUKE_IMPACT_PATH);
    ASSERT_TRUE(nuke);
    EXPECT_TRUE(nuke->getComponent<eng::ParticleSystem>()) << "the blast keeps its look";
    NukeImpact1* impact = nuke->getComponent<NukeImpact1>();
    ASSERT_TRUE(impact);
    EXPECT_TRUE(impact->hasImpacted());
    runSeconds(impact->maxTime + NukeImpact1::REMOVAL_EXTRA_DELAY + 0.1);
    EXPECT_FALSE(nuke);
}

}  // namespace
}  // namespace ruckmill::test
