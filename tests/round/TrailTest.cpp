#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/scene.h"
#include "round/GameCamera.h"
#include "round/TimedTrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

constexpr float PI = 3.14159265f;

class TrailTest : public eng::test::EngineFixture {
protected:
    TrailTest() {
        eng::GameObject* eye = eng::GameObject::create("GameCamera");
        eye->transform().setPosition(WORLD_EYE);
        eye->transform().lookAt({0, 0, 0});
        GameCamera::cam = eye->addComponent<eng::Camera>();
    }
    ~TrailTest() override { GameCamera::cam.reset(); }

    TimedTrailRenderer* trail(bool autoDestruct = false) {
        eng::World::BuildScope scope(world());
        blade_ = eng::GameObject::create("blade");
        auto* t = blade_->addComponent<TimedTrailRenderer>();
        t->lifeTime = 100.f;  // nothing fades while a test moves the blade
        t->autoDestruct = autoDestruct;
        return t;
    }
    // One frame with the blade at the position.
    void moveTo(eng::Vector3 p) {
        blade_->transform().setPosition(p);
        runFrames(1);
    }

    static constexpr eng::Vector3 WORLD_EYE{0.f, 10.f, -10.f};
    eng::GameObject* blade_ = nullptr;
};

// Along a circle of the given radius, `degrees` further each frame; a radius of 0 means a straight line along
// X at `step` a frame.
struct SamplingCase {
    const char* path;
    float step;
    float degrees;
    int frames;
    size_t points;
};

TEST_F(TrailTest, PointsAreAddedByTheSquaredDistanceFromTheLastPointAndTheBend) {
    const SamplingCase cases[] = {
        // 0.2 a frame (0.04 squared): a point every second frame for the first three, then only the head
        // follows while the blade stays within √10 of the last point.
        {"straight, 0.2 a frame", 0.2f, 0.f, 21, 3},
        {"straight, past √10 from the last point", 0.2f, 0.f, 22, 4},
        {"standing still", 0.f, 0.f, 20, 0},
        // Bending 10 degrees a frame: a point whenever the blade is more than √0.1 from the last one.
        {"bending, 0.35 a frame", 0.35f, 10.f, 10, 10},
        {"bending, 0.3 a frame", 0.3f, 10.f, 10, 5},
        // Bending too gently to pass 3 degrees over the frames: the head only follows.
        {"bending a quarter degree, 0.35 a frame", 0.35f, 0.25f, 9, 3},
    };
    for (const SamplingCase& c : cases) {
        SCOPED_TRACE(c.path);
        TimedTrailRenderer* t = trail();
        eng::Vector3 p{0, 0, 0};
        float heading = 0.f;
        for (int f = 0; f < c.frames; ++f) {
            heading += c.degrees * PI / 180.f;
            p += eng::Vector3{std::cos(heading), 0.f, std::sin(heading)} * c.step;
            moveTo(p);
        }
        ASSERT_EQ(t->points().size(), c.points);
        if (c.points > 0) {  // the head is where the blade is
            EXPECT_NEAR((t->points().back().position - p).magnitude(), 0.f, 1e-5f);
        }
        for (const auto& point : t->points()) EXPECT_FALSE(point.lineBreak);
        eng::GameObject::destroy(blade_);
        runFrames(1);
    }
}

struct TableCase {
    std::vector<eng::Color> colors;
    std::vector<float> sizes;
    float t;
    eng::Color colour;
    float size;
};

TEST_F(TrailTest, ColourAndWidthBlendTheTwoEntriesAroundTheAge) {
    const eng::Color R{1, 0, 0, 1}, G{0, 1, 0, 1}, B{0, 0, 1, 0};
    const TableCase cases[] = {
        {{R, G, B}, {2.f, 1.f, 0.f}, 0.f, R, 2.f},
        {{R, G, B}, {2.f, 1.f, 0.f}, 0.25f, {0.5f, 0.5f, 0, 1}, 1.5f},
        {{R, G, B}, {2.f, 1.f, 0.f}, 0.5f, G, 1.f},
        {{R, G, B}, {2.f, 1.f, 0.f}, 0.75f, {0, 0.5f, 0.5f, 0.5f}, 0.5f},
        {{R, G, B}, {2.f, 1.f, 0.f}, 1.f, B, 0.f},
        {{R, B}, {4.f, 2.f}, 0.5f, {0.5f, 0, 0.5f, 0.5f}, 3.f},
        {{G}, {3.f}, 0.7f, G, 3.f},  // one entry: that entry at every age
        // Empty tables: white fading out, and a width of 1.
        {{}, {}, 0.25f, {1, 1, 1, 0.75f}, 1.f},
        {{}, {}, 1.f, {1, 1, 1, 0}, 1.f},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colors.size() << " colours at " << c.t);
        eng::Color got = TimedTrailRenderer::colorAt(c.colors, c.t);
        EXPECT_NEAR(got.r, c.colour.r, 1e-5f);
        EXPECT_NEAR(got.g, c.colour.g, 1e-5f);
        EXPECT_NEAR(got.b, c.colour.b, 1e-5f);
        EXPECT_NEAR(got.a, c.colour.a, 1e-5f);
        EXPECT_NEAR(TimedTrailRenderer::sizeAt(c.sizes, c.t), c.size, 1e-5f);
    }
}

// Walks the blade along a bend, so every frame adds a point.
void bend(std::function<void(eng::Vector3)> moveTo, eng::Vector3 from, int frames, float& heading) {
    eng::Vector3 p = from;
    for (int f = 0; f < frames; ++f) {
        heading += 10.f * PI / 180.f;
        p += eng::Vector3{std::cos(heading), 0.f, std::sin(heading)} * 0.4f;
        moveTo(p);
    }
}

TEST_F(TrailTest, StoppingAndRestartingLeavesAGapWithNoTriangleAcrossIt) {
    TimedTrailRenderer* t = trail();
    auto move = [this](eng::Vector3 p) { moveTo(p); };
    float heading = 0.f;
    bend(move, {0, 0, 0}, 6, heading);
    t->emit = false;
    moveTo(blade_->transform().position());
    ASSERT_EQ(t->points().size(), 6u);
    EXPECT_TRUE(t->points().back().lineBreak);
    t->emit = true;
    bend(move, {6, 0, 4}, 5, heading);  // a long way from the last point: the next stretch starts on its own
    const size_t n = t->points().size();
    ASSERT_EQ(n, 11u);

    const eng::Mesh* mesh = t->mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), static_cast<int>(n * 2));
    ASSERT_EQ(mesh->triangles().size(), (n - 1) * 6);
    const std::vector<uint32_t>& tri = mesh->triangles();
    for (size_t segment = 0; segment + 1 < n; ++segment) {
        SCOPED_TRACE(segment);
        bool gap = segment == 5;
        for (size_t k = 0; k < 6; ++k) {
            uint32_t v = tri[segment * 6 + k];
            if (gap) {
                EXPECT_EQ(v, 0u);
            } else {
                // Each triangle joins only the two points of its own segment.
                EXPECT_GE(v, segment * 2);
                EXPECT_LE(v, segment * 2 + 3);
            }
        }
    }
    // No triangle has corners on both sides of the gap.
    for (size_t i = 0; i < tri.size(); i += 3) {
        bool before = false, after = false;
        for (size_t k = 0; k < 3; ++k) (tri[i + k] < 12 ? before : after) = true;
        EXPECT_FALSE(before && after) << "triangle " << i / 3;
    }
    // The texture runs on along each stretch, but the gap adds no length to it.
    EXPECT_GT(mesh->uvs()[12].x, mesh->uvs()[10].x);
    EXPECT_FLOAT_EQ(mesh->uvs()[14].x, mesh->uvs()[12].x);
    EXPECT_GT(mesh->uvs()[16].x, mesh->uvs()[14].x);
}

TEST_F(TrailTest, TheRibbonFacesTheWorldCameraNotTheUiCameraTaggedMain) {
    // The UI's camera, tagged as the main one, looks from far off along +Z.
    eng::GameObject* ui = eng::GameObject::create("Main Camera");
    ui->setTag("MainCamera");
    ui->transform().setPosition({0, 0, -1000});
    auto* uiCamera = ui->addComponent<eng::Camera>();
    uiCamera->orthographic = true;
    ASSERT_EQ(eng::Camera::main(), uiCamera);

    TimedTrailRenderer* t = trail();
    for (int f = 1; f <= 10; ++f) moveTo({0.4f * static_cast<float>(f) - 2.f, 0.f, 0.3f * static_cast<float>(f % 2)});
    const eng::Mesh* mesh = t->mesh();
    ASSERT_GE(t->points().size(), 3u);
    ASSERT_EQ(mesh->vertexCount(), static_cast<int>(t->points().size() * 2));
    for (size_t i = 0; i < t->points().size(); ++i) {
        SCOPED_TRACE(i);
        eng::Vector3 p = t->points()[i].position;
        eng::Vector3 side = mesh->vertices()[i * 2] - mesh->vertices()[i * 2 + 1];
        EXPECT_NEAR(side.magnitude(), 1.f, 1e-4f);
        // Seen edge-on by neither: across the line of sight of the world camera, not of the UI's.
        EXPECT_NEAR(eng::Vector3::dot(side, (WORLD_EYE - p).normalized()), 0.f, 1e-4f);
        EXPECT_GT(std::fabs(eng::Vector3::dot(side, (ui->transform().position() - p).normalized())), 0.3f);
    }

    // Without the world camera the trail does nothing, whatever the main camera.
    GameCamera::cam.reset();
    TimedTrailRenderer* idle = trail();
    for (int f = 1; f <= 10; ++f) moveTo({static_cast<float>(f), 0.f, 0.f});
    EXPECT_TRUE(idle->points().empty());
}

TEST_F(TrailTest, PointsOlderThanTheirLifeAreDropped) {
    TimedTrailRenderer* t = trail();
    t->lifeTime = 0.25f;
    float heading = 0.f;
    bend([this](eng::Vector3 p) { moveTo(p); }, {0, 0, 0}, 8, heading);
    ASSERT_EQ(t->points().size(), 8u);
    t->emit = false;
    runSeconds(0.2);
    // Added one a frame over 1/64 to 8/64 s: at 21/64 s the first four are older than 0.25 s.
    EXPECT_EQ(t->points().size(), 4u);
    runSeconds(0.25);
    EXPECT_TRUE(t->points().empty());
    EXPECT_TRUE(t->ribbon());  // kept: this trail does not destroy itself
}

TEST_F(TrailTest, TheRibbonIsItsOwnObjectAndGoesWithTheSceneOrTheTrail) {
    using Act = void (*)(TimedTrailRenderer&, eng::World&);
    struct Case {
        const char* what;
        bool autoDestruct;
        Act act;
        bool trailStays;
        bool ribbonStays;
    };
    const Case cases[] = {
        {"a new round's set-up", false,
         [](TimedTrailRenderer&, eng::World& w) { w.sendMessageToAll("OnPrepareScene", {}); }, true, false},
        {"the trail destroyed", false,
         [](TimedTrailRenderer& t, eng::World&) { eng::GameObject::destroy(&t.gameObject()); }, false, false},
        {"the trail disabled", false, [](TimedTrailRenderer& t, eng::World&) { t.setEnabled(false); }, true, false},
        {"stopped and empty, autoDestruct on", true, [](TimedTrailRenderer& t, eng::World&) { t.emit = false; }, false,
         false},
        {"stopped and empty, autoDestruct off", false, [](TimedTrailRenderer& t, eng::World&) { t.emit = false; }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimedTrailRenderer* t = trail(c.autoDestruct);
        eng::Handle<TimedTrailRenderer> handle(t);
        runFrames(1);
        eng::Handle<eng::GameObject> ribbon(t->ribbon());
        ASSERT_TRUE(ribbon);
        EXPECT_EQ(ribbon->name(), TimedTrailRenderer::RIBBON_NAME);
        EXPECT_EQ(ribbon->transform().parent(), nullptr);
        EXPECT_NE(ribbon->getComponent<eng::MeshRenderer>(), nullptr);
        c.act(*t, world());
        runFrames(2);
        EXPECT_EQ(static_cast<bool>(ribbon), c.ribbonStays);
        EXPECT_EQ(static_cast<bool>(handle), c.trailStays);
        if (handle) eng::GameObject::destroy(&handle->gameObject());
        runFrames(1);
    }
}

}  // namespace
}  // namespace ruckmill::test
