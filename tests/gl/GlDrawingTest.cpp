// Real drawing with Mesa's software OpenGL and no display (SDL's offscreen driver): the check scene's colours
// land where the cameras put them, and dynamic meshes upload only the arrays that changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/app/app.h"
#include "platform/input/InputSystem.h"
#include "platform/os/AlertDialog.h"
#include "platform/render/RenderCheckScene.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/PngPicture.h"

namespace eng {
namespace {

using Image = test::PngPicture;
inline Image load(const std::string& path) { return Image::load(path); }

// A small offscreen window, and engine settings of the same size.
std::unique_ptr<Window> openOffscreenWindow(int width, int height, std::string& error) {
    test::useOffscreenGl();
    WindowSettings ws;
    ws.width = width;
    ws.height = height;
    return Window::open(ws, error);
}

EngineSettings settingsFor(int width, int height) {
    EngineSettings es;
    es.screenWidth = width;
    es.screenHeight = height;
    return es;
}

std::string str(Color c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

TEST(GlDrawingTest, CheckSceneScreenshotShowsEachObjectWhereItsCameraPutsIt) {
    test::useOffscreenGl();
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-check-scene.png").string();
    std::filesystem::remove(path);
    HeadlessOptions o;
    o.frames = 3;
    o.framesGiven = true;
    o.screenshot = path;
    Vector3 red, blue, quad, ui, floor, sky;
    std::ostringstream out;
    int rc = runWindow(
        o,
        [&](Engine&) {
            RenderCheckScene s = RenderCheckScene::build();
            red = s.worldCamera->worldToScreenPoint(RenderCheckScene::RED_BOX);
            blue = s.worldCamera->worldToScreenPoint(RenderCheckScene::BLUE_BOX);
            quad = s.worldCamera->worldToScreenPoint(RenderCheckScene::QUAD);
            ui = Vector3(RenderCheckScene::UI_QUAD_PIXELS, 0);
            floor = s.worldCamera->worldToScreenPoint({0, 0, -2});
            sky = {1200, 700, 0};
        },
        out);
    ASSERT_EQ(rc, 0) << out.str();
    ASSERT_NE(out.str().find("ruckmill window:"), std::string::npos) << out.str();
    Image img = load(path);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);

    Color c = img.at(red);
    EXPECT_TRUE(c.r > 0.5f && c.g < 0.3f && c.b < 0.3f) << "red box " << str(c);
    c = img.at(blue);
    EXPECT_TRUE(c.b > 0.5f && c.r < 0.3f) << "blue box " << str(c);
    c = img.at(ui);
    EXPECT_TRUE(c.g > 0.8f && c.b > 0.8f && c.r < 0.2f) << "UI quad " << str(c);
    // The checker shows the texture as it is: yellow or magenta squares, nothing in between.
    c = img.at(quad);
    bool yellow = c.r > 0.9f && c.g > 0.8f && c.b<0.2f, magenta = c.r> 0.8f && c.g < 0.2f && c.b > 0.8f;
    EXPECT_TRUE(yellow || magenta) << "textured quad " << str(c);
    c = img.at(floor);
    EXPECT_TRUE(c.r > 0.6f && c.g > 0.45f && c.b > 0.3f && c.b < c.r) << "lit floor " << str(c);
    c = img.at(sky);
    EXPECT_NEAR(c.r, 0.12f, 0.01f);
    EXPECT_NEAR(c.b, 0.2f, 0.01f);
}

TEST(GlDrawingTest, DynamicMeshUploadsOnlyTheChangedArrays) {
    std::string error;
    auto window = openOffscreenWindow(320, 240, error);
    ASSERT_TRUE(window) << error;
    {
        Engine engine(settingsFor(320, 240));
        RenderSystem::get().setBackend(window->makeRenderBackend());
        auto* gl = dynamic_cast<GlRenderBackend*>(&RenderSystem::get().backend());
        ASSERT_NE(gl, nullptr);
        GameObject::create("Cam")->addComponent<Camera>();
        auto mesh = MeshBuilder::quad(1, 1);
        mesh->setColors(std::vector<Color>(4, Color{0.5f, 0.5f, 0.5f, 1}));
        GameObject* go = GameObject::create("Quad");
        go->transform().setPosition({0, 0, 3});
        go->addComponent<MeshRenderer>(mesh, std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor));
        engine.runFrame();
        int64_t first = gl->stats().arrayUploads;
        EXPECT_EQ(first, 5);  // vertices, normals, colours, uvs, indices
        engine.runFrames(3);
        EXPECT_EQ(gl->stats().arrayUploads, first);  // nothing changed, nothing sent
        mesh->colors()[0] = {1, 0, 0, 1};
        mesh->markChanged(MeshArray::Colors);
        engine.runFrame();
        EXPECT_EQ(gl->stats().arrayUploads, first + 1);
        mesh->setUvs({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
        mesh->setVertices({{1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}});
        engine.runFrame();
        EXPECT_EQ(gl->stats().arrayUploads, first + 3);
        EXPECT_GE(gl->stats().drawCalls, 6);
        RenderSystem::get().setBackend(nullptr);
    }
}

TEST(GlDrawingTest, ClearsOnlyWhatAPassWouldChange) {
    // Whole-screen clears wait for the first draw: a camera that draws nothing costs no pass over the pixels
    // when a later one clears again, and a depth clear waits for a pass that tests depth after depth was
    // written. The picture stays what every clear in turn would give.
    std::string error;
    auto window = openOffscreenWindow(160, 120, error);
    ASSERT_TRUE(window) << error;
    {
        Engine engine(settingsFor(160, 120));
        RenderSystem::get().setBackend(window->makeRenderBackend());
        auto* gl = dynamic_cast<GlRenderBackend*>(&RenderSystem::get().backend());
        ASSERT_NE(gl, nullptr);
        Camera* boot = GameObject::create("Boot")->addComponent<Camera>();
        boot->depth = -1;
        boot->backgroundColor = {1, 0, 0, 1};
        boot->cullingMask = 0;
        Camera* world = GameObject::create("World")->addComponent<Camera>();
        world->depth = 0;
        world->backgroundColor = {0, 0, 1, 1};
        world->cullingMask = 1u << 0;
        Camera* ui = GameObject::create("Ui")->addComponent<Camera>();
        ui->depth = 1;
        ui->clearFlags = CameraClearFlags::Depth;
        ui->cullingMask = 1u << 5;
        auto centre = [&] {
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            EXPECT_TRUE(gl->readPixels(w, h, px));
            const uint8_t* p = &px[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
            return std::string{p[0] > 200 ? 'R' : '-', p[1] > 200 ? 'G' : '-', p[2] > 200 ? 'B' : '-'};
        };
        auto box = [](const char* name, float z, float size, Color c, int layer) {
            GameObject* g = GameObject::create(name);
            g->setLayer(layer);
            g->transform().setPosition({0, 0, z});
            auto m = std::make_shared<Material>(ShaderKind::UnlitColor);
            m->color = c;
            g->addComponent<MeshRenderer>(MeshBuilder::box({size, size, size}), m);
            return g;
        };
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 1);  // nothing drawn: the world's clear alone, not the boot camera's
        EXPECT_EQ(centre(), "--B");

        box("Near", 4, 1, {1, 0, 0, 1}, 0);
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 2);  // the UI camera draws nothing: its depth clear is left out
        EXPECT_EQ(centre(), "R--");

        // Behind the world's box, so it shows only where the UI camera cleared the depth the box wrote.
        GameObject* far = box("Far", 8, 4, {0, 1, 0, 1}, 5);
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 4);
        EXPECT_EQ(centre(), "-G-");

        // The UI's kind tests no depth: it draws without the held depth clear.
        std::shared_ptr<Material> green = far->getComponent<MeshRenderer>()->material;
        far->getComponent<MeshRenderer>()->material = std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor);
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 5);

        far->getComponent<MeshRenderer>()->material = green;
        world->clearFlags = CameraClearFlags::Depth;
        engine.runFrame();
        // The boot camera's red clear, the world's depth clear within it, and the UI's depth clear.
        EXPECT_EQ(gl->stats().clears, 7);
        EXPECT_EQ(centre(), "-G-");
        RenderSystem::get().setBackend(nullptr);
    }
}

TEST(GlDrawingTest, FlatFacesOfOneColourLookTheSameLitPerFaceAsLitPerPixel) {
    // An untextured box of flat faces takes its colour whole from the vertex stage; a white 1x1 texture sends the
    // same box down the per-pixel path. Every pixel must match, with plain and with per-face vertex colours.
    std::string error;
    auto window = openOffscreenWindow(160, 120, error);
    ASSERT_TRUE(window) << error;
    {
        Engine engine(settingsFor(160, 120));
        RenderSystem::get().setBackend(window->makeRenderBackend());
        GameObject::create("Cam")->addComponent<Camera>();
        GameObject* sun = GameObject::create("Sun");
        sun->transform().setRotation(Quaternion::euler(50, -30, 0));
        sun->addComponent<Light>()->intensity = 0.9f;
        auto material = std::make_shared<Material>(ShaderKind::SimpleLit);
        material->color = {0.8f, 0.55f, 0.3f, 1};
        std::shared_ptr<Mesh> mesh = MeshBuilder::box({1.5f, 1.5f, 1.5f});
        GameObject* box = GameObject::create("Box");
        box->transform().setPosition({0, 0, 4});
        box->transform().setRotation(Quaternion::euler(25, 40, 0));
        box->addComponent<MeshRenderer>(mesh, material);
        auto frame = [&] {
            engine.runFrame();
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            EXPECT_TRUE(RenderSystem::get().backend().readPixels(w, h, px));
            return px;
        };
        auto white = std::make_shared<Texture>(1, 1);
        for (bool faceColours : {false, true}) {
            if (faceColours) {
                // One colour per face: the box's faces are four corners each.
                std::vector<Color> colours(mesh->vertices().size());
                for (size_t i = 0; i < colours.size(); ++i)
                    colours[i] = {0.4f + 0.1f * static_cast<float>(i / 4), 0.9f, 0.7f, 1};
                mesh->setColors(colours);
            }
            material->mainTexture.reset();
            std::vector<uint8_t> perFace = frame();
            material->mainTexture = white;
            std::vector<uint8_t> perPixel = frame();
            ASSERT_EQ(perFace.size(), perPixel.size());
            size_t differing = 0, lit = 0;
            for (size_t i = 0; i < perFace.size(); i += 4) {
                differing +=
                    perFace[i] != perPixel[i] || perFace[i + 1] != perPixel[i + 1] || perFace[i + 2] != perPixel[i + 2];
                lit += perFace[i] > 60;
            }
            EXPECT_EQ(differing, 0u) << "face colours " << faceColours;
            EXPECT_GT(lit, 1000u);  // the box fills a good part of the view
        }
        RenderSystem::get().setBackend(nullptr);
    }
}

TEST(GlDrawingTest, ADepthClearBeforeSmallMeshesClearsAroundThemAndTheRestWhenALaterCameraNeedsIt) {
    std::string error;
    auto window = openOffscreenWindow(160, 120, error);
    ASSERT_TRUE(window) << error;
    {
        Engine engine(settingsFor(160, 120));
        RenderSystem::get().setBackend(window->makeRenderBackend());
        auto* gl = dynamic_cast<GlRenderBackend*>(&RenderSystem::get().backend());
        ASSERT_NE(gl, nullptr);
        auto camera = [](const char* name, float depth, CameraClearFlags clear, int layer) {
            Camera* c = GameObject::create(name)->addComponent<Camera>();
            c->depth = depth;
            c->clearFlags = clear;
            c->cullingMask = 1u << layer;
            return c;
        };
        auto box = [](const char* name, Vector3 at, Vector3 size, Color c, int layer) {
            GameObject* g = GameObject::create(name);
            g->setLayer(layer);
            g->transform().setPosition(at);
            auto m = std::make_shared<Material>(ShaderKind::UnlitColor);
            m->color = c;
            g->addComponent<MeshRenderer>(MeshBuilder::box(size), m);
            return g;
        };
        camera("World", 0, CameraClearFlags::Color, 0);
        Camera* hud = camera("Hud", 1, CameraClearFlags::Depth, 5);
        // A wall near the eye writes depth over the whole view; what follows stands behind it.
        box("Wall", {0, 0, 3}, {20, 20, 1}, {1, 0, 0, 1}, 0);
        box("Icon", {0, 0, 8}, {1, 1, 1}, {0, 1, 0, 1}, 5);
        auto at = [&](Vector3 world) {
            Vector3 p = hud->worldToScreenPoint(world);
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            EXPECT_TRUE(gl->readPixels(w, h, px));
            const uint8_t* c = &px[(static_cast<size_t>(p.y) * w + static_cast<size_t>(p.x)) * 4];
            return std::string{c[0] > 200 ? 'R' : '-', c[1] > 200 ? 'G' : '-', c[2] > 200 ? 'B' : '-'};
        };
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 2);  // the frame's clear and the box around the icon
        EXPECT_EQ(at({0, 0, 8}), "-G-");
        EXPECT_EQ(at({-3, 3.5f, 8}), "R--");

        // A later camera that clears nothing draws behind the wall away from the icon: the rest of the screen
        // must have been cleared for it, in four bands around the box.
        camera("Late", 2, CameraClearFlags::Nothing, 6);
        box("Corner", {-3, 3.5f, 8}, {1, 1, 1}, {0, 0, 1, 1}, 6);
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 2 + 6);
        EXPECT_EQ(at({0, 0, 8}), "-G-");
        EXPECT_EQ(at({-3, 3.5f, 8}), "--B");

        // An icon filling much of the view is not worth the box: one whole depth clear.
        GameObject::find("Icon")->transform().setLocalScale({12, 5, 1});
        engine.runFrame();
        EXPECT_EQ(gl->stats().clears, 8 + 2);
        EXPECT_EQ(at({-3, 3.5f, 8}), "--B");
        RenderSystem::get().setBackend(nullptr);
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(GlDrawingTest, AnOpenAlertIsDrawnOverTheScene) {
    test::useOffscreenGl();
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-alert.png").string();
    std::filesystem::remove(path);
    HeadlessOptions o;
    o.frames = 3;
    o.framesGiven = true;
    o.screenshot = path;
    AlertLayout layout;
    std::ostringstream out;
    ASSERT_EQ(runWindow(
                  o,
                  [&](Engine&) {
                      RenderCheckScene::build();
                      AlertDialog::get().show("Quit the game", "Are you sure?", "Quit", "Cancel");
                      layout = AlertDialog::get().layout();
                  },
                  out),
              0)
        << out.str();
    Image img = load(path);
    ASSERT_EQ(img.w, 1280);
    auto inside = [](const Rect& r, float fx, float fy) { return Vector3{r.x + r.width * fx, r.y + r.height * fy, 0}; };
    Color c = img.at(inside(layout.panel, 0.97f, 0.5f));
    EXPECT_GT(c.r, 0.9f) << "panel " << str(c);
    c = img.at(inside(layout.positiveButton, 0.05f, 0.5f));
    EXPECT_TRUE(c.b > 0.85f && c.r < 0.3f) << "positive button " << str(c);
    c = img.at(inside(layout.negativeButton, 0.05f, 0.5f));
    EXPECT_TRUE(c.r > 0.6f && c.r < 0.8f && std::fabs(c.r - c.b) < 0.06f) << "negative button " << str(c);
    // The scene shows through the dimmed margin, darker than without the alert.
    c = img.at({1200, 700, 0});
    EXPECT_LT(c.b, 0.15f);
    EXPECT_GT(c.b, 0.03f);
    // Some ink in the title row: dark pixels on the light panel.
    int ink = 0;
    for (int x = 0; x < 200; ++x)
        if (img.at({layout.titleTopLeft.x + static_cast<float>(x), layout.titleTopLeft.y - 15, 0}).r < 0.3f) ++ink;
    EXPECT_GT(ink, 10);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A quad filling a small view, textured red | green, read back pixel by pixel.
class TextureSampling : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOffscreenGl();
        std::string error;
        WindowSettings ws;
        ws.width = 64;
        ws.height = 32;
        window = Window::open(ws, error);
        ASSERT_TRUE(window) << error;
        EngineSettings es;
        es.screenWidth = 64;
        es.screenHeight = 32;
        engine = std::make_unique<Engine>(es);
        RenderSystem::get().setBackend(window->makeRenderBackend());
        Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 16;  // one unit per pixel
        texture = std::make_shared<Texture>(2, 1);
        texture->setPixel(0, 0, {1, 0, 0, 1});
        texture->setPixel(1, 0, {0, 1, 0, 1});
        texture->filter = TextureFilter::Point;
        material = std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor);
        material->mainTexture = texture;
        auto mesh = MeshBuilder::quad(64, 32);
        mesh->setColors(std::vector<Color>(4, Color{0.5f, 0.5f, 0.5f, 1}));
        GameObject* q = GameObject::create("Quad");
        q->transform().setPosition({0, 0, 5});
        q->addComponent<MeshRenderer>(mesh, material);
    }
    void TearDown() override {
        if (engine) RenderSystem::get().setBackend(nullptr);
        engine.reset();
        window.reset();
    }
    // The colour of the left and the right quarter, as "RG" letters.
    std::string sample() {
        engine->runFrame();
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        EXPECT_TRUE(RenderSystem::get().backend().readPixels(w, h, px));
        auto at = [&](int x) {
            const uint8_t* p = &px[(static_cast<size_t>(16) * w + x) * 4];
            return p[0] > 200 && p[1] < 50 ? 'R' : (p[1] > 200 && p[0] < 50 ? 'G' : '?');
        };
        return {at(8), at(56)};
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
};

TEST_F(TextureSampling, OffsetShiftsTheTextureAndWrapDecidesWhatLiesBeyond) {
    EXPECT_EQ(sample(), "RG");
    material->mainTextureOffset = {0.5f, 0};
    texture->wrap = TextureWrap::Repeat;
    EXPECT_EQ(sample(), "GR");
    texture->wrap = TextureWrap::Clamp;
    EXPECT_EQ(sample(), "GG");
    // Pixels written after the first upload show once applied.
    material->mainTextureOffset = {0, 0};
    texture->setPixel(0, 0, {0, 1, 0, 1});
    texture->apply();
    EXPECT_EQ(sample(), "GG");
}

}  // namespace
}  // namespace eng
