// The screen UI drawn for real (Mesa's software OpenGL, no display): the menu atlas logo and one line of text
// in each colour row land where the UI camera puts them, in their colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/Hubward.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/PngPicture.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

using Picture = eng::test::PngPicture;

// Pixels of a band around a screen point that pass a colour test.
template <typename Test>
int countAround(const Picture& p, eng::Vector3 centre, int halfW, int halfH, Test&& test) {
    int n = 0;
    for (int y = static_cast<int>(centre.y) - halfH; y <= static_cast<int>(centre.y) + halfH; ++y)
        for (int x = static_cast<int>(centre.x) - halfW; x <= static_cast<int>(centre.x) + halfW; ++x)
            n += test(p.at(x, y));
    return n;
}

TEST(ScreenUiDrawing, SplashLogoAndTheThreeColourRows) {
    eng::test::useOffscreenGl();
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-screen-ui.png").string();
    std::filesystem::remove(path);
    eng::HeadlessOptions o;
    o.frames = 4;
    o.framesGiven = true;
    o.screenshot = path;
    eng::Vector3 logoAt, textAt[3];
    const eng::Vector3 logo{0, 150, 0};
    const eng::Vector3 lines[3] = {{0, -40, 0}, {0, -140, 0}, {0, -240, 0}};
    std::ostringstream out;
    int rc = eng::runWindow(
        o,
        [&](eng::Engine& engine) {
            content::registerContent(engine.resources());
            eng::GameObject* camObject = eng::GameObject::create("Main Camera");
            camObject->setTag("MainCamera");
            eng::Camera* cam = camObject->addComponent<eng::Camera>();
            cam->orthographic = true;
            cam->farClipPlane = 10000.f;
            cam->cullingMask = layerMask(GameLayer::Ui2D);
            Hubward::resetStatics();
            makeTestCore({}, true);
            // The camera's size is set before the first frame; place everything in UI units now.
            cam->orthographicSize = Hubward::uiHeight / 2.f * 1024.f / std::max(Hubward::uiWidth, Hubward::uiHeight);
            Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MenuLogo), logo, 0.f, 10);
            const FontColor colours[3] = {FontColor::Silver, FontColor::Gold, FontColor::Epic};
            for (int i = 0; i < 3; ++i)
                Q2D::fontEngine()->createString("RUCKMILL 123", lines[i], 1.f, FAlign::CENTER, FAlign::CENTER,
                                                colours[i]);
            logoAt = cam->worldToScreenPoint(logo);
            for (int i = 0; i < 3; ++i) textAt[i] = cam->worldToScreenPoint(lines[i]);
        },
        out);
    Q2D::reset();
    ASSERT_EQ(rc, 0) << out.str();
    Picture p = Picture::load(path);
    ASSERT_EQ(p.w, 1280) << out.str();

    auto orange = [](eng::Color c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.7f && c.b < 0.3f; };
    EXPECT_GT(countAround(p, logoAt, 200, 50, orange), 10000) << "the logo's orange panel";
    auto silver = [](eng::Color c) {
        return c.r > 0.65f && std::fabs(c.r - c.b) < 0.12f && std::fabs(c.r - c.g) < 0.12f;
    };
    auto gold = [](eng::Color c) { return c.r > 0.8f && c.g > 0.45f && c.b < 0.4f; };
    auto epic = [](eng::Color c) { return c.b > 0.7f && c.r > 0.45f && c.g < 0.55f; };
    // Each line shows its own colour and none of the others'.
    EXPECT_GT(countAround(p, textAt[0], 200, 45, silver), 800);
    EXPECT_GT(countAround(p, textAt[1], 200, 45, gold), 800);
    EXPECT_GT(countAround(p, textAt[2], 200, 45, epic), 800);
    EXPECT_LT(countAround(p, textAt[0], 200, 45, gold), 50);
    EXPECT_LT(countAround(p, textAt[1], 200, 45, epic), 50);
    EXPECT_LT(countAround(p, textAt[2], 200, 45, silver), 50);
}

}  // namespace
}  // namespace ruckmill::test
