/*
 * Checks how a camera maps between world, viewport and screen space on a 1280 x 720 screen, in
 * perspective and orthographic projection. A table pins known points in both directions, and a
 * second test sends points through rotated cameras and back. The remaining tests cover the
 * viewport rectangle with its aspect, rays cast from pixels, and the choice of main camera with
 * its layer mask. The cameras come from one helper with fixed settings, on which the expected
 * numbers depend.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class Cameras : public EngineFixture {
protected:
    // The 60 degree field of view is vertical, so half of it gives the tan(30 degrees) in H10. The
    // orthographic size is a half height: 5 units reach from the centre to the top edge.
    Camera* make(bool ortho, Vector3 pos = {}, Quaternion rot = Quaternion::identity()) {
        GameObject* g = GameObject::create("cam");
        g->transform().setPositionAndRotation(pos, rot);
        Camera* c = g->addComponent<Camera>();
        c->orthographic = ortho;
        c->fieldOfView = 60.f;
        c->orthographicSize = 5.f;
        return c;
    }
};

// The z of screen is the depth along the camera's view direction, not a pixel value; without it
// the way back to world space would have no unique answer.
struct ProjectionCase {
    const char* name;
    bool ortho;
    Vector3 camPos;
    Vector3 camEuler;
    Vector3 world;
    Vector3 screen;
};

class CameraProjection : public Cameras, public ::testing::WithParamInterface<ProjectionCase> {};

// 1280 x 720 screen; tan(30 degrees) * 10 = 5.7735 is the half height at depth 10.
const float H10 = 5.7735027f;
// The half width follows from the aspect: 5.7735 * 1280 / 720 is about 10.264.
const float W10 = H10 * 1280.f / 720.f;

TEST_P(CameraProjection, WorldToScreenAndBack) {
    const auto& c = GetParam();
    Camera* cam = make(c.ortho, c.camPos, Quaternion::euler(c.camEuler));
    expectNear(cam->worldToScreenPoint(c.world), c.screen);
    expectNear(cam->screenToWorldPoint(c.screen), c.world);
    Vector3 viewport = cam->worldToViewportPoint(c.world);
    expectNear(cam->viewportToScreenPoint(viewport), c.screen);
    expectNear(cam->viewportToWorldPoint(viewport), c.world);
}

// Screen y grows upwards from the bottom edge. In persp_half_way, half of W10 to the right gives
// 640 + 320 = 960, and half of H10 down gives 360 - 180 = 180. In persp_moved the camera stands at
// z -3, so a point at z 7 has depth 10.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjection,
    ::testing::Values(ProjectionCase{"persp_centre", false, {}, {}, {0, 0, 10}, {640, 360, 10}},
                      ProjectionCase{"persp_top_right", false, {}, {}, {W10, H10, 10}, {1280, 720, 10}},
                      ProjectionCase{"persp_bottom_left", false, {}, {}, {-W10, -H10, 10}, {0, 0, 10}},
                      ProjectionCase{"persp_half_way", false, {}, {}, {W10 / 2, -H10 / 2, 10}, {960, 180, 10}},
                      ProjectionCase{"persp_moved", false, {5, 1, -3}, {}, {5, 1, 7}, {640, 360, 10}},
                      // Turned 90 degrees about Y the camera looks along +X; its right is -Z.
                      ProjectionCase{"persp_turned", false, {}, {0, 90, 0}, {10, 0, -W10}, {1280, 360, 10}},
                      // Pitched 90 degrees down about X it looks along -Y.
                      ProjectionCase{"persp_looking_down", false, {0, 20, 0}, {90, 0, 0}, {0, 10, 0}, {640, 360, 10}},
                      ProjectionCase{"ortho_centre", true, {}, {}, {0, 0, 3}, {640, 360, 3}},
                      ProjectionCase{"ortho_top", true, {}, {}, {0, 5, 3}, {640, 720, 3}},
                      ProjectionCase{"ortho_right", true, {}, {}, {5 * 1280.f / 720.f, 0, 50}, {1280, 360, 50}},
                      ProjectionCase{"ortho_moved", true, {100, 0, 0}, {}, {100, -2.5f, 1}, {640, 180, 1}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Cameras, RoundTripsThroughScreenSpace) {
    Camera* persp = make(false, {1, 2, 3}, Quaternion::euler(20, 35, 5));
    Camera* ortho = make(true, {-4, 8, 0}, Quaternion::euler(50, -10, 0));
    const Vector3 points[] = {{0, 0, 10}, {3, -2, 25}, {-7, 4, 12}, {0.5f, 0.25f, 40}};
    for (Camera* cam : {persp, ortho})
        for (Vector3 p : points) {
            // The points are given in the camera's own space with positive z, so they lie in front
            // of it however it is turned.
            Vector3 world = cam->transform().transformPoint(p);
            expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(world)), world, 2e-3f);
        }
}

TEST_F(Cameras, ViewportRectangleShapesPixelsAndAspect) {
    Camera* cam = make(false);
    cam->rect = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(cam->pixelRect(), (Rect{640, 0, 640, 720}));
    EXPECT_NEAR(cam->aspect(), 640.f / 720.f, 1e-6f);
    // The centre of the right half is 640 + 640 / 2 = 960, so projection has to include the
    // rectangle's offset.
    expectNear(cam->worldToScreenPoint({0, 0, 10}), {960, 360, 10});
    expectNear(cam->viewportToScreenPoint({0, 1, 0}), {640, 720, 0});
    cam->setAspect(2.f);
    EXPECT_EQ(cam->aspect(), 2.f);
    cam->resetAspect();
    // Horizontally the rectangle runs from -1 to 0.5, which clips to 0 to 0.5, or 640 pixels.
    // Vertically it runs from 0.5 to 2.5, which clips to 0.5 to 1, or 360 pixels starting at 360.
    cam->rect = {-1.f, 0.5f, 1.5f, 2.f};  // clipped to the screen
    EXPECT_EQ(cam->pixelRect(), (Rect{0, 360, 640, 360}));
}

TEST_F(Cameras, ScreenRaysStartOnTheNearPlane) {
    Camera* persp = make(false, {0, 0, -5});
    Ray centre = persp->screenPointToRay({640, 360, 0});
    expectNear(centre.origin, {0, 0, -5 + persp->nearClipPlane});
    expectNear(centre.direction, {0, 0, 1});
    Ray corner = persp->screenPointToRay({1280, 720, 0});
    expectNear(corner.direction, Vector3(W10, H10, 10).normalized());
    // The ray passes through the world point that projects to the same pixel.
    Vector3 far = persp->screenToWorldPoint({1280, 720, 30});
    // Depth 30 is measured along the view axis, but a corner ray is slanted, so the distance to
    // travel is taken from the ray's origin to the point.
    Vector3 along = corner.getPoint((far - corner.origin).magnitude());
    expectNear(along, far, 1e-2f);

    Camera* ortho = make(true, {0, 10, 0}, Quaternion::euler(90, 0, 0));
    Ray down = ortho->screenPointToRay({0, 360, 0});
    expectNear(down.direction, {0, -1, 0});
    // Pixel x 0 is the left edge, 5 * 1280 / 720 or about 8.889 units from the centre. Looking
    // down from y 10, the near plane lies below the camera, hence the subtraction.
    expectNear(down.origin, {-5 * 1280.f / 720.f, 10 - ortho->nearClipPlane, 0});
}

TEST_F(Cameras, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* plain = make(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = make(true);
    main->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabling a camera takes it out of this list as well as out of main(); the untagged one
    // stays listed although it cannot be main.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], plain);
    EXPECT_TRUE(plain->seesLayer(31));
    plain->cullingMask = 1u << 8;
    EXPECT_TRUE(plain->seesLayer(8));
    EXPECT_FALSE(plain->seesLayer(9));
}

}  // namespace
}  // namespace eng::test
