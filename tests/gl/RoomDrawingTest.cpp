// The first furnished room drawn for real (Mesa's software OpenGL, no display), from the game camera's player
// point: the floor fills the middle, the furniture and the door stand out from it, and the shot is kept for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "content/content.h"
#include "game/boot/GameBoot.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "props/props.h"
#include "round/round.h"
#include "stb_image.h"
#include "tests/support/OffscreenGl.h"

namespace ruckmill::test {
namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    eng::Color at(int x, int yFromTop) const {
        const uint8_t* q = &rgba[(static_cast<size_t>(yFromTop) * w + x) * 4];
        return {q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, 1.f};
    }
};

TEST(RoomDrawing, TheFirstRoomFromThePlayerPoint) {
    eng::test::useOffscreenGl();
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-first-room.png").string();
    std::filesystem::remove(path);
    eng::HeadlessOptions o;
    o.frames = 90;
    o.framesGiven = true;
    o.screenshot = path;
    std::ostringstream out;
    int rc = eng::runWindow(
        o,
        [&](eng::Engine& engine) {
            content::registerContent(engine.resources());
            Room::resetStatics();
            resetTemplateReplacers();
            {
                eng::World::BuildScope scope(engine.world());
                buildWorldCameraAndRig();
            }
            auto* rig = eng::GameObject::find("Game")->getComponent<GameCamera>();
            Room::shuffleRoomOrder();
            Room* room =
                eng::Resources::instantiate("NewRoomLoaderFolder/Level1/RoomLoader_Rows")->getComponent<Room>();
            room->activate();
            room->addFirstWall();
            rig->zoomToPlayer();      // the player point's view down the room...
            rig->zoomToSpawnPoint();  // ...over the spawn, where a round begins
            // Right at that point: left to ease in real time, how close the rig came hung on how long the set-up
            // took (its first frame's step), and it rests up to a unit short of it.
            if (eng::Camera* camera = GameCamera::cam.get()) {
                camera->transform().setPositionAndRotation(rig->cameraTargetPosition, rig->cameraTargetRotation);
                rig->isInterpolatingMovement = rig->isInterpolatingRotation = false;
            }
        },
        out);
    ASSERT_EQ(rc, 0) << out.str();
    Shot s;
    int comp = 0;
    unsigned char* data = stbi_load(path.c_str(), &s.w, &s.h, &comp, 4);
    ASSERT_TRUE(data) << path;
    s.rgba.assign(data, data + static_cast<size_t>(s.w) * s.h * 4);
    stbi_image_free(data);

    // The warm floor fills the middle of the picture; the clear colour shows nowhere there.
    int floor = 0, other = 0;
    for (int y = s.h / 3; y < s.h * 2 / 3; y += 4)
        for (int x = s.w / 4; x < s.w * 3 / 4; x += 4) {
            eng::Color c = s.at(x, y);
            bool warm = c.r > c.b + 0.15f && c.g > c.b;
            floor += warm;
            other += !warm;
        }
    EXPECT_GT(floor, other) << "floor " << floor << " other " << other;
    EXPECT_GT(other, 50) << "no furniture in the middle of the room";
    // Hardly any background colour in the middle (a few shaded dark plastics come close): the room closes the view.
    int background = 0;
    for (int y = s.h / 3; y < s.h * 2 / 3; y += 8)
        for (int x = s.w / 4; x < s.w * 3 / 4; x += 8) {
            eng::Color c = s.at(x, y);
            background +=
                std::fabs(c.r - 0.12f) < 0.02f && std::fabs(c.g - 0.13f) < 0.02f && std::fabs(c.b - 0.16f) < 0.02f;
        }
    EXPECT_LT(background, 30);
}

}  // namespace
}  // namespace ruckmill::test
