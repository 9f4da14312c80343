// The mode cards drawn for real (Mesa's software OpenGL, no display): five faces in a row through the 3D UI
// camera, with the price tags under the locked ones in the 2D UI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/Hubward.h"
#include "core/save/PreferencesStore.h"
#include "menus/CoinModule.h"
#include "menus/LevelSelectionModule.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "stb_image.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestCore.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Where each card and its tag are on screen, kept for after the engine is gone.
class CardWatch : public eng::Component {
public:
    // The watch owns none of these, and lateUpdate uses them without null checks, so all five must
    // be set before the first frame.
    LevelSelectionModule* modes = nullptr;
    eng::Camera* cam3D = nullptr;
    eng::Camera* cam2D = nullptr;
    std::vector<eng::Vector3>* cards = nullptr;
    std::vector<eng::Vector3>* tags = nullptr;
    void lateUpdate() override {
        // Refilled from scratch each frame, so after the run the vectors hold the last update's
        // positions and not a pile of all 50 frames.
        cards->clear();
        tags->clear();
        for (auto& h : modes->levelCards) {
            Q3DEventActionButton* b = h.get();
            if (!b) continue;
            cards->push_back(cam3D->worldToScreenPoint(b->transform().position()));
            auto* tag = b->getComponent<LevelCardTag>();
            Q2DString* text = tag ? tag->prizeTag.get() : nullptr;
            // Cards without a tag text add nothing, so an index into tags does not match the same
            // index into cards.
            if (text) tags->push_back(cam2D->worldToScreenPoint(text->getPosition()));
        }
    }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Screen points count y up from the bottom while the rows are stored top first: with h = 720,
    // yFromBottom 0 reads row 719. Points outside the picture give a default colour instead of
    // reading past the buffer.
    eng::Color at(int x, int yFromBottom) const {
        int y = h - 1 - yFromBottom;
        if (x < 0 || y < 0 || x >= w || y >= h) return {};
        const uint8_t* q = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, 1.f};
    }
};

// Counts the pixels in a square of side 2 * half + 1 whose red, green and blue differences from
// the clear colour add up to more than 0.15.
int drawnAround(const Picture& p, eng::Vector3 centre, int half, eng::Color clear) {
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            eng::Color c = p.at(x, y);
            n += std::fabs(c.r - clear.r) + std::fabs(c.g - clear.g) + std::fabs(c.b - clear.b) > 0.15f;
        }
    return n;
}

TEST(ModeCardsDrawing, FiveCardsInARowWithTheirTags) {
    eng::test::useOffscreenGl();
    auto dir = std::filesystem::temp_directory_path() / "ruckmill-mode-cards";
    // A screenshot or preferences left by an earlier run would otherwise be picked up by this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PreferencesStore::shared().setFolders(dir.string(), (dir / "files").string());
    PreferencesStore::shared().read();
    std::string path = (dir / "mode-cards.png").string();
    eng::HeadlessOptions o;
    o.frames = 50;
    o.framesGiven = true;
    o.screenshot = path;
    // Declared outside the setup lambda because they are filled during the run and read after
    // runWindow has returned.
    eng::Color clear;
    std::vector<eng::Vector3> cards, tags;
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
            cam->depth = 1.f;
            cam->cullingMask = layerMask(GameLayer::Ui2D);
            clear = cam->backgroundColor;
            eng::GameObject* camera3D = eng::GameObject::create("Main Camera 3D");
            eng::Camera* cam3D = camera3D->addComponent<eng::Camera>();
            cam3D->cullingMask = layerMask(GameLayer::Ui3D);
            cam3D->depth = 2.f;
            // Drawn after the 2D camera, this one clears depth alone, so the 2D picture stays and
            // the 2D camera's background is still the colour behind the cards.
            cam3D->clearFlags = eng::CameraClearFlags::Depth;
            eng::GameObject::create("Sun")->addComponent<eng::Light>();
            Hubward::resetStatics();
            LevelSelectionModule* modes = nullptr;
            eng::GameObject* core = eng::GameObject::create("Hubward");
            Hubward* hub = addTestCore(
                core,
                [&](Hubward& h) {
                    h.add<CoinModule>();
                    modes = h.add<LevelSelectionModule>();
                },
                true);
            hub->state = HubwardState::LevelSelection;
            CardWatch* watch = core->addComponent<CardWatch>();
            watch->modes = modes;
            watch->cam3D = cam3D;
            watch->cam2D = cam;
            watch->cards = &cards;
            watch->tags = &tags;
            // Sent last, when the modules exist, the state is set and the watch is wired up.
            Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::EnterLevelSelection));
        },
        out);
    // Done before the first ASSERT, which would leave the test early and skip the resets.
    Q2D::reset();
    Q3D::reset();
    ASSERT_EQ(rc, 0) << out.str();
    int comp = 0;
    Picture p;
    // The final 4 asks for RGBA whatever the file holds, which the four-byte steps in Picture::at
    // rely on; comp only receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &comp, 4);
    ASSERT_NE(data, nullptr);
    p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    ASSERT_EQ(p.w, 1280);

    // Must stop the test on a mismatch: with no cards the loop below would check nothing and pass.
    ASSERT_EQ(cards.size(), 5u);
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        // Half 20 gives 41 x 41 = 1681 pixels, so more than three quarters of the square must
        // differ from the background.
        EXPECT_GT(drawnAround(p, cards[i], 20, clear), 1300) << "a card face";
        EXPECT_GT(cards[i].x, 0.f);
        EXPECT_LT(cards[i].x, 1280.f);
        if (i > 0) {
            EXPECT_GT(cards[i].x, cards[i - 1].x + 100.f) << "left to right, apart";
            // Compares neighbours at a point 60 pixels above each centre; cards that are not
            // adjacent are never compared with each other.
            eng::Color a = p.at(static_cast<int>(cards[i - 1].x), static_cast<int>(cards[i - 1].y) + 60);
            eng::Color b = p.at(static_cast<int>(cards[i].x), static_cast<int>(cards[i].y) + 60);
            EXPECT_GT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.2f) << "faces differ";
        }
    }
    // The three unbought modes and the first-person card carry a tag; the Normal card does not.
    ASSERT_EQ(tags.size(), 4u);
    // Half 12 gives 25 x 25 = 625 pixels; the bar is low, at 40, because text covers only part of
    // its square.
    for (const eng::Vector3& t : tags) EXPECT_GT(drawnAround(p, t, 12, clear), 40) << "a price tag";
}

}  // namespace
}  // namespace ruckmill::test
