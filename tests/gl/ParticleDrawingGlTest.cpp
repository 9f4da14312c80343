// Particles drawn for real (Mesa's software OpenGL, no display): a burst shows as soft dots in its colours
// around its centre, and the sky stays clear elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/app/app.h"
#include "platform/particles/particles.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/PngPicture.h"

namespace eng {
namespace {

TEST(ParticleDrawingGlTest, BurstScreenshotShowsTheParticlesAroundTheirCentre) {
    eng::test::useOffscreenGl();
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-particle-burst.png").string();
    std::filesystem::remove(path);
    HeadlessOptions o;
    o.frames = 4;
    o.framesGiven = true;
    o.screenshot = path;
    o.width = 640;
    o.height = 360;
    Vector3 centre, side;
    std::ostringstream out;
    int rc = runWindow(
        o,
        [&](Engine&) {
            Camera* cam = GameObject::create("Camera")->addComponent<Camera>();
            cam->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
            ParticleSettings s;
            s.playOnAwake = true;
            s.looping = false;
            s.duration = 1.f;
            s.emissionRate = 0.f;
            s.bursts = {{0.f, 300}};
            s.shape = EmitterShape::Sphere;
            s.shapeRadius = 1.5f;
            s.startSpeed = {0.5f, 1.5f};
            s.startSize = {0.15f, 0.45f};
            s.startLifetime = {2.f, 2.f};
            s.startColor = {{1.f, 0.3f, 0.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}};
            s.worldSpace = true;
            GameObject* sparks = GameObject::create("Sparks");
            sparks->transform().setPosition({-1.5f, 0, 10});
            sparks->addComponent<ParticleSystem>(s);
            // A second, emitter-local burst in blue to the right: its particles are drawn where the emitter is.
            s.worldSpace = false;
            s.startColor = {{0.2f, 0.5f, 1.f, 1.f}, {0.4f, 0.8f, 1.f, 1.f}};
            GameObject* cold = GameObject::create("Cold");
            cold->transform().setPosition({4.f, 0, 10});
            cold->addComponent<ParticleSystem>(s);
            centre = cam->worldToScreenPoint({-1.5f, 0, 10});
            side = cam->worldToScreenPoint({4.f, 0, 10});
        },
        out);
    ASSERT_EQ(rc, 0) << out.str();
    test::PngPicture img = test::PngPicture::load(path);
    ASSERT_EQ(img.w, 640) << out.str();
    // Count warm and cold pixels in a box around each burst, and anything lit far from both.
    auto count = [&](int cx, int cy, int half, bool warm) {
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                Color p = img.at(x, y);
                if (warm ? (p.r > 0.6f && p.b < 0.4f) : (p.b > 0.6f && p.r < 0.5f)) ++n;
            }
        return n;
    };
    int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    int sx = static_cast<int>(side.x), sy = static_cast<int>(side.y);
    EXPECT_GT(count(cx, cy, 50, true), 500);
    EXPECT_EQ(count(cx, cy, 50, false), 0);
    EXPECT_GT(count(sx, sy, 50, false), 500);
    EXPECT_EQ(count(sx, sy, 50, true), 0);
    Color corner = img.at(5, 5);
    EXPECT_LT(corner.r, 0.12f);
    EXPECT_LT(corner.g, 0.12f);
}

}  // namespace
}  // namespace eng
