// What a camera draws and in which order: its layers only, opaque first and near to far (in registration order
// where the UI's kind is among them), blended back to front, cameras by depth.
#include <gtest/gtest.h>

#include <functional>

#include "platform/os/Log.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

class DrawListTest : public test::EngineFixture {
protected:
    MeshRenderer* make(const char* name, float z, BlendMode blend, int layer = 0) {
        GameObject* go = GameObject::create(name);
        go->setLayer(layer);
        go->transform().setPosition({0, 0, z});
        auto mat = std::make_shared<Material>(ShaderKind::UnlitColor);
        mat->blend = blend;
        return go->addComponent<MeshRenderer>(MeshBuilder::box({1, 1, 1}), mat);
    }
    std::string order(const Camera& cam) {
        std::string s;
        for (const DrawItem& i : RenderSystem::get().buildDrawList(cam)) s += i.renderer->gameObject().name();
        return s;
    }
};

TEST_F(DrawListTest, OpaqueNearestFirstThenBlendedFarthestFirst) {
    Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
    make("a", 5, BlendMode::AlphaBlend);
    make("B", 20, BlendMode::Opaque);
    make("c", 30, BlendMode::Additive);
    make("D", 3, BlendMode::Opaque);
    make("G", 20, BlendMode::Opaque);  // same depth as B: registration order
    make("e", 10, BlendMode::AlphaBlend);
    make("f", 10, BlendMode::AlphaBlend);  // same depth as e: registration order
    EXPECT_EQ(order(*cam), "DBGcefa");
}

TEST_F(DrawListTest, TheUisKindAmongOpaqueItemsKeepsRegistrationOrder) {
    // It draws without a depth test over whatever came before it, so moving it would change the picture.
    Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
    make("B", 20, BlendMode::Opaque);
    make("u", 25, BlendMode::Opaque)->material->shader = ShaderKind::UnlitTextureVertexColor;
    make("D", 3, BlendMode::Opaque);
    make("a", 5, BlendMode::AlphaBlend);
    EXPECT_EQ(order(*cam), "BuDa");
}

TEST_F(DrawListTest, CullingMaskAndMissingPartsKeepItemsOut) {
    Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
    cam->cullingMask = (1u << 5);
    make("x", 5, BlendMode::Opaque, 0);
    make("y", 5, BlendMode::Opaque, 5);
    make("z", 5, BlendMode::Opaque, 5)->material.reset();
    MeshRenderer* empty = make("w", 5, BlendMode::Opaque, 5);
    empty->mesh = std::make_shared<Mesh>();
    EXPECT_EQ(order(*cam), "y");
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderAndTheNullBackendSeesEveryOne) {
    Camera* ui = GameObject::create("Ui")->addComponent<Camera>();
    ui->depth = 5;
    Camera* world = GameObject::create("World")->addComponent<Camera>();
    world->depth = -1;
    Camera* disabled = GameObject::create("Off")->addComponent<Camera>();
    disabled->setEnabled(false);
    make("a", 5, BlendMode::Opaque);
    const auto& cams = RenderSystem::get().camerasInDrawOrder();
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_EQ(cams[0], world);
    EXPECT_EQ(cams[1], ui);

    runFrames(3);
    auto& backend = static_cast<NullRenderBackend&>(RenderSystem::get().backend());
    EXPECT_EQ(backend.frames(), 3);
    EXPECT_EQ(backend.cameraDraws(), 6);
    EXPECT_EQ(backend.itemsDrawn(), 6);
}

// Remembers what each camera of the last frame was given, by object name, in draw order.
class RecordingBackend : public RenderBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& drawn) : drawn_(drawn) {}
    void beginFrame() override { drawn_.clear(); }
    void drawCamera(const Camera&, const std::vector<DrawItem>& items, const SceneLighting&) override {
        drawn_.emplace_back();
        for (const DrawItem& i : items) drawn_.back() += i.renderer->gameObject().name();
    }
    bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

private:
    std::vector<std::string>& drawn_;
};

// A fresh engine whose frames record into `drawn`, with one camera looking ahead.
void startRecordingScene(std::unique_ptr<Engine>& engine, std::vector<std::string>& drawn) {
    engine.reset();
    engine = std::make_unique<Engine>(test::testSettings());
    RenderSystem::get().setBackend(std::make_unique<RecordingBackend>(drawn));
    GameObject::create("Cam")->addComponent<Camera>();
}

class OnSeen : public Component {
public:
    void onBecameVisible() override {
        if (action) action();
    }
    std::function<void()> action;
};

TEST_F(DrawListTest, WhatAVisibilityHookChangesShowsInThatFramesDraw) {
    // The hook runs in the visibility pass after the earlier renderer was looked at; the draw must still see
    // the change in the same frame, as it would without the pass.
    struct Case {
        const char* what;
        float startX;
        std::function<void(MeshRenderer&)> change;
        const char* drawn;
    };
    const Case cases[] = {
        {"moved out of view", 0.f,
         [](MeshRenderer& b) {
             b.transform().setPosition({1000, 0, 10});
         },
         "A"},
        {"moved into view", 1000.f,
         [](MeshRenderer& b) {
             b.transform().setPosition({0, 0, 10});
         },
         "BA"},
        {"renderer disabled", 0.f, [](MeshRenderer& b) { b.setEnabled(false); }, "A"},
        {"mesh emptied", 0.f, [](MeshRenderer& b) { b.mesh = std::make_shared<Mesh>(); }, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> drawn;
        startRecordingScene(engine_, drawn);
        MeshRenderer* b = make("B", 10, BlendMode::Opaque);
        b->transform().setPosition({c.startX, 0, 10});
        MeshRenderer* a = make("A", 12, BlendMode::Opaque);
        a->transform().setPosition({1000, 0, 12});
        a->gameObject().addComponent<OnSeen>()->action = [&c, b] { c.change(*b); };
        runFrames(2);
        a->transform().setPosition({0, 0, 12});
        runFrames(1);
        EXPECT_EQ(drawn, std::vector<std::string>{c.drawn});
        runFrames(1);  // a quiet frame draws the same
        EXPECT_EQ(drawn, std::vector<std::string>{c.drawn});
    }
}

TEST_F(DrawListTest, EachFramesDrawFollowsRenderersThatMoveToggleComeAndGo) {
    // One camera looks ahead, one back. Each step changes the scene between frames; the frame's draw must be
    // what a draw list worked out from scratch gives, and the expected names. Some steps leave every
    // renderer's visibility as it was (a move within view, a move to the other camera), so the lists the
    // visibility pass made are what the draw reads.
    std::vector<std::string> drawn;
    RenderSystem::get().setBackend(std::make_unique<RecordingBackend>(drawn));
    Camera* ahead = GameObject::create("Ahead")->addComponent<Camera>();
    Camera* back = GameObject::create("Back")->addComponent<Camera>();
    back->depth = 1;
    back->transform().setEulerAngles({0, 180, 0});
    MeshRenderer* a = make("A", 10, BlendMode::Opaque);
    MeshRenderer* b = make("B", 20, BlendMode::Opaque);
    MeshRenderer* c = make("c", -10, BlendMode::Opaque);
    MeshRenderer* d = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    };
    const Step steps[] = {
        {"as made", [] {}, {"AB", "c"}},
        {"moved nearer, still in view",
         [&] {
             b->transform().setPosition({0, 0, 5});
         },
         {"BA", "c"}},
        {"moved to the other camera",
         [&] {
             b->transform().setPosition({0, 0, -5});
         },
         {"A", "Bc"}},
        {"quiet frame", [] {}, {"A", "Bc"}},
        {"renderer disabled", [&] { a->setEnabled(false); }, {"", "Bc"}},
        {"renderer enabled", [&] { a->setEnabled(true); }, {"A", "Bc"}},
        {"renderer added", [&] { d = make("D", 5, BlendMode::Opaque); }, {"DA", "Bc"}},
        {"moved back ahead behind the others",
         [&] {
             b->transform().setPosition({0, 0, 30});
         },
         {"DAB", "c"}},
        // Destruction takes effect at the end of the frame it is asked in.
        {"renderer destroyed",
         [&] {
             GameObject::destroy(&c->gameObject());
             runFrames(1);
         },
         {"DAB", ""}},
        {"object deactivated", [&] { d->gameObject().setActive(false); }, {"AB", ""}},
        {"layer hidden", [&] { a->gameObject().setLayer(HIDDEN_LAYER); }, {"B", ""}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        runFrames(1);
        EXPECT_EQ(drawn, s.drawn);
        EXPECT_EQ(drawn, (std::vector<std::string>{order(*ahead), order(*back)}));
    }
}

TEST_F(DrawListTest, AParkedRendererIsDrawnTheFrameItComesBack) {
    // Renderers that are not active and enabled are passed over while nothing's activity changes; each way
    // back must show in that very frame, in the draw and as seen, a visibility hook's during the pass included.
    using Change = std::function<void(MeshRenderer & parked, OnSeen & hook)>;
    struct Case {
        const char* what;
        Change park, back;
        const char* drawn;
    };
    const Change deactivate = [](MeshRenderer& p, OnSeen&) { p.gameObject().setActive(false); };
    const Case cases[] = {
        {"object activated", deactivate, [](MeshRenderer& p, OnSeen&) { p.gameObject().setActive(true); }, "AP"},
        {"parent activated", [](MeshRenderer& p, OnSeen&) { p.transform().parent()->gameObject().setActive(false); },
         [](MeshRenderer& p, OnSeen&) { p.transform().parent()->gameObject().setActive(true); }, "AP"},
        {"renderer enabled", [](MeshRenderer& p, OnSeen&) { p.setEnabled(false); },
         [](MeshRenderer& p, OnSeen&) { p.setEnabled(true); }, "AP"},
        {"activated by an earlier renderer's visibility hook", deactivate,
         [](MeshRenderer& p, OnSeen& hook) {
             hook.transform().setPosition({0, 0, 30});
             hook.action = [&p] { p.gameObject().setActive(true); };
         },
         "APH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> drawn;
        startRecordingScene(engine_, drawn);
        MeshRenderer* hookBox = make("H", 30, BlendMode::Opaque);
        hookBox->transform().setPosition({1000, 0, 30});
        OnSeen* hook = hookBox->gameObject().addComponent<OnSeen>();
        make("A", 10, BlendMode::Opaque);
        MeshRenderer* parked = make("P", 20, BlendMode::Opaque);
        parked->transform().setParent(&GameObject::create("Parent")->transform());
        c.park(*parked, *hook);
        runFrames(3);
        ASSERT_EQ(drawn, std::vector<std::string>{"A"});
        ASSERT_FALSE(parked->isVisible());
        c.back(*parked, *hook);
        runFrames(1);
        EXPECT_EQ(drawn, std::vector<std::string>{c.drawn});
        EXPECT_TRUE(parked->isVisible());  // and its scripts heard it in this frame's pass
    }
}

class HearsHidden : public Component {
public:
    void onBecameInvisible() override { ++hidden; }
    int hidden = 0;
};

class CountsSeen : public Component {
public:
    void onBecameVisible() override { ++seen; }
    int seen = 0;
};
class InheritsSeen : public CountsSeen {};

TEST_F(DrawListTest, EveryKindOfVisibilityListenerHearsIt) {
    // Only components that listen are called; one that overrides just one of the two, or inherits the
    // override, must still be found.
    Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
    MeshRenderer* r = make("A", 10, BlendMode::Opaque);
    auto* hidden = r->gameObject().addComponent<HearsHidden>();
    auto* seen = r->gameObject().addComponent<CountsSeen>();
    auto* inherited = r->gameObject().addComponent<InheritsSeen>();
    EXPECT_TRUE(seen->hearsVisibility());
    EXPECT_FALSE(cam->hearsVisibility());
    runFrames(1);
    EXPECT_EQ(seen->seen, 1);
    EXPECT_EQ(inherited->seen, 1);
    r->transform().setPosition({1000, 0, 10});
    runFrames(1);
    EXPECT_EQ(hidden->hidden, 1);
    EXPECT_EQ(seen->seen, 1);
}

TEST_F(DrawListTest, EachCameraDrawsWhatItSeesBeyondTheCamerasTheVisibilityPassCounts) {
    // Cameras take turns looking ahead and back, with their own layers; more than the pass tests, so the last
    // ones decide for themselves.
    constexpr int CAMERAS = 18;
    std::vector<std::string> drawn;
    RenderSystem::get().setBackend(std::make_unique<RecordingBackend>(drawn));
    std::vector<std::string> expected;
    for (int k = 0; k < CAMERAS; ++k) {
        Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
        cam->depth = static_cast<float>(k);
        const bool back = k % 2 == 1;
        if (back) cam->transform().setEulerAngles({0, 180, 0});
        const int layer = k % 3;
        cam->cullingMask = 1u << layer;
        // What this camera should see, near first: the boxes on its layer on its side.
        expected.push_back(std::string(1, static_cast<char>((back ? 'a' : 'A') + layer)));
    }
    for (int layer = 0; layer < 3; ++layer) {
        make(std::string(1, static_cast<char>('A' + layer)).c_str(), 10, BlendMode::Opaque, layer);
        make(std::string(1, static_cast<char>('a' + layer)).c_str(), -10, BlendMode::Opaque, layer);
    }
    LogCapture log;
    runFrames(3);
    EXPECT_EQ(drawn, expected);
}

TEST_F(DrawListTest, ScreenshotOnTheNullBackendFailsWithOneWarning) {
    LogCapture log;
    RenderSystem::get().requestScreenshot("/tmp/never-written.png");
    runFrames(1);
    EXPECT_FALSE(RenderSystem::get().lastScreenshotOk());
    EXPECT_FALSE(RenderSystem::get().screenshotPending());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace eng
