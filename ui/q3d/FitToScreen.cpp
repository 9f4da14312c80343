/*
 * Measures the view's width and height in world units from its corners, and scales each axis on
 * its own.
 */
#include "ui/q3d/FitToScreen.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

void FitToScreen::start() {
    eng::Camera* c = eng::Camera::main();
    if (!c || divider == 0.f) return;
    eng::Vector3 corner = c->viewportToWorldPoint({0, 0, 0});
    float w = (c->viewportToWorldPoint({1, 0, 0}) - corner).magnitude();
    float h = (c->viewportToWorldPoint({0, 1, 0}) - corner).magnitude();
    // A view 11.7 wide with divider 1.17 gives an x scale of 10.
    transform().setLocalScale({w / divider, h / divider, 1.f});
    transform().setPosition(c->viewportToWorldPoint({0.5f, 0.5f, DEPTH}));
}

}  // namespace ruckmill
