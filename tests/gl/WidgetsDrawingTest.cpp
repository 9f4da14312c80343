// The screen widgets drawn for real (Mesa's software OpenGL, no display): a row of buttons, a rolling
// number, and the joystick with its attack mark where the controller layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/Hubward.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "stb_image.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Keeps a copy of a text as it is drawn, for after the engine is gone.
class TextWatch : public eng::Component {
public:
    // A handle rather than a plain pointer: once the string is gone, get() gives null and the last
    // copied text stays.
    eng::Handle<Q2DString> watched;
    // Belongs to the test and has to outlive the engine, since lateUpdate writes through it until
    // the last frame.
    std::string* out = nullptr;
    void lateUpdate() override {
        if (Q2DString* s = watched.get()) *out = s->getText();
    }
};

// Holds the pixels with the top row first, as stb_image delivers them, and is read by screen
// points that count from the bottom.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    eng::Color at(int x, int yFromBottom) const {
        // In a picture 720 high, 0 from the bottom is row 719.
        int y = h - 1 - yFromBottom;
        // A square around a point may reach over the edge; those pixels read as a default colour
        // instead of memory outside the buffer.
        if (x < 0 || y < 0 || x >= w || y >= h) return {};
        const uint8_t* q = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, 1.f};
    }
};

// Pixels around a screen point that differ from the clear colour.
int drawnAround(const Picture& p, eng::Vector3 centre, int half, eng::Color clear) {
    // Walks a square of 2 * half + 1 pixels a side, so a half of 20 looks at 1681 pixels. The
    // differences of the three channels are added up: 0.1 in two of them counts as drawn, 0.1 in
    // one alone does not.
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            eng::Color c = p.at(x, y);
            n += std::fabs(c.r - clear.r) + std::fabs(c.g - clear.g) + std::fabs(c.b - clear.b) > 0.15f;
        }
    return n;
}

// The scene is built in the callback, and the screen points are worked out there too, while the
// camera exists. The picture is judged only after runWindow has returned, against those saved
// points.
TEST(WidgetsDrawing, ButtonRowRollingNumberAndTheController) {
    eng::test::useOffscreenGl();
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-widgets.png").string();
    // A picture left by an earlier run must not pass for this one.
    std::filesystem::remove(path);
    eng::HeadlessOptions o;
    o.frames = 8;
    o.framesGiven = true;
    o.screenshot = path;
    const eng::Vector3 row[3] = {{-200, 170, 0}, {0, 170, 0}, {200, 170, 0}};
    const eng::Vector3 numberAt{0, 20, 0};
    eng::Vector3 rowAt[3], numberOnScreen, stickOnScreen, markOnScreen, emptyOnScreen;
    eng::Color clear;
    // Declared outside the callback, which returns before the frames are drawn; a local group
    // would be destroyed too early.
    std::unique_ptr<ControllerGroup> group;
    std::string shown;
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
            // Copied now because the checks need the background colour after the camera is gone.
            clear = cam->backgroundColor;
            Hubward::resetStatics();
            eng::GameObject* core = eng::GameObject::create("Hubward");
            addTestCore(core, {}, true);
            // Half the UI height, scaled so that the longer UI side spans 1024 units. A UI of 1280
            // by 720 would give 360 * 0.8 = 288. It has to be set before the worldToScreenPoint
            // calls below, which depend on it.
            cam->orthographicSize = Hubward::uiHeight / 2.f * 1024.f / std::max(Hubward::uiWidth, Hubward::uiHeight);
            const int frames[3] = {Q2DSpriteFrames::PlayButton, Q2DSpriteFrames::RestartButton,
                                   Q2DSpriteFrames::QuitButton};
            for (int i = 0; i < 3; ++i) {
                auto* b = core->addComponent<Q2DEventButton>();
                b->setEntity(Q2DSpriteFrames::getFrame(frames[i]));
                b->setPosition(row[i]);
                b->setScale({1, 1, 1});
                rowAt[i] = cam->worldToScreenPoint(row[i]);
            }
            Q2DString* number =
                Q2D::createString<Q2DString>("0", numberAt, 1.f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold, -1.f);
            // 100000 / 1234 is about 81 steps, far more than the 8 frames of this run, so the
            // picture catches the number on its way.
            number->rollNumber(0, 100000, 1234, "$", true, PEvent::None);
            numberOnScreen = cam->worldToScreenPoint(numberAt);
            auto* watch = core->addComponent<TextWatch>();
            watch->watched = number;
            watch->out = &shown;
            PlayingStateUILayout layout = PlayingStateUILayout::build(1280, 720, Hubward::screenInverseScaleFactor);
            group = std::make_unique<ControllerGroup>(layout.groupTransform(0, 1, Hubward::screenScaleFactor), true);
            group->setRelativePositions(layout.controllerMovePositionSingleIpad,
                                        layout.controllerAttackPositionSingleIpad);
            group->attentionAttack();  // the attack area shows its mark only while it pulses
            stickOnScreen = cam->worldToScreenPoint(group->joystick()->position());
            markOnScreen = cam->worldToScreenPoint(group->attackArea()->drawPosition);
            emptyOnScreen = cam->worldToScreenPoint({0, -200, 0});
        },
        out);
    // The controller is let go before the Q2D state is reset.
    group.reset();
    Q2D::reset();
    ASSERT_EQ(rc, 0) << out.str();
    int comp = 0;
    Picture p;
    // The 4 asks for RGBA whatever the file holds, which is what the indexing in Picture::at
    // relies on. The file's own channel count lands in comp and is not used.
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &comp, 4);
    ASSERT_NE(data, nullptr);
    p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    ASSERT_EQ(p.w, 1280);

    // 1500 of the 61 * 61 = 3721 pixels around each button, so roughly two fifths of the square
    // must be covered.
    for (const eng::Vector3& b : rowAt) EXPECT_GT(drawnAround(p, b, 30, clear), 1500) << "a button of the row";
    EXPECT_GT(drawnAround(p, numberOnScreen, 40, clear), 150) << "the rolling number " << shown;
    EXPECT_NE(shown, "0");
    EXPECT_NE(shown, "$100000") << "still rolling when the picture was taken";
    EXPECT_GT(drawnAround(p, stickOnScreen, 20, clear), 800) << "the knob";
    EXPECT_GT(drawnAround(p, markOnScreen, 20, clear), 800) << "the attack mark";
    EXPECT_EQ(drawnAround(p, emptyOnScreen, 20, clear), 0) << "the attack area itself draws nothing";
    // The picture is 1280 wide: the knob must lie left of 320 and the attack mark right of 960, in
    // the outer quarters.
    EXPECT_LT(stickOnScreen.x, 640.f * 0.5f);
    EXPECT_GT(markOnScreen.x, 640.f * 1.5f);
}

}  // namespace
}  // namespace ruckmill::test
