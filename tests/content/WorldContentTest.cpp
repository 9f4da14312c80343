// Every template the game's code loads by path exists and builds, and every room folder holds rooms of
// different layouts that furnish themselves completely.
#include <gtest/gtest.h>

#include <set>

#include "content/content.h"
#include "core/GameLayers.h"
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
            EXPECT_EQ(room->getCoinLocations().size(), 2u);
            room->loader->activateNow();
            std::vector<PropTypeComponent*> props;
            g->getComponentsInChildren(props, true);
            EXPECT_GE(props.size(), 8u);
            // All shown, but the door: the room shows it when it opens.
            for (PropTypeComponent* p : props)
                EXPECT_EQ(p->gameObject().layer() == layerNumber(GameLayer::Hidden),
                          &p->gameObject() == &room->myDoor->gameObject());
            propCounts.insert(static_cast<int>(props.size()));
            eng::GameObject::destroy(g);
            runFrames(1);
        }
        EXPECT_GE(propCounts.size(), 2u) << folder << ": the rooms look alike";
    }
}

}  // namespace
}  // namespace ruckmill::test
