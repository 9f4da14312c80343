/*
 * Measures the view's width alone and derives the height from aspect: width 11.7 with divider 1.17
 * gives a scale of 10 by 7.5.
 */
#include "ui/q3d/FitToScreenWidth.h"

#include "platform/scene/Transform.h"

namespace ruckmill {

void FitToScreenWidth::start() {
    eng::Camera* cam = c ? c.get() : eng::Camera::main();
    if (!cam || divider == 0.f || aspect == 0.f) return;
    float w = (cam->viewportToWorldPoint({1, 0, 0}) - cam->viewportToWorldPoint({0, 0, 0})).magnitude();
    transform().setLocalScale({w / divider, w / divider / aspect, 1.f});
    transform().setPosition(cam->viewportToWorldPoint({0.5f, 0.5f, DEPTH}));
}

}  // namespace ruckmill
