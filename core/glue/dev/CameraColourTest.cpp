/*
 * Sets the main camera's clear colour from the component's hooks, with a routine for the delayed
 * change.
 */
#include "core/glue/dev/CameraColourTest.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void Test::paint(int colour) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    cam->clearFlags = eng::CameraClearFlags::Color;
    // Any value other than GREY or GREEN comes out red.
    cam->backgroundColor = colour == GREY    ? eng::Color{0.5f, 0.5f, 0.5f, 1.f}
                           : colour == GREEN ? eng::Color{0.f, 1.f, 0.f, 1.f}
                                             : eng::Color{1.f, 0.f, 0.f, 1.f};
}

void Test::awake() {
    paint(GREY);
    // An object inactive in the hierarchy gets grey but no routine, so green never follows.
    if (gameObject().activeInHierarchy()) startRoutine(greenLater(), "green");
}

eng::Routine Test::greenLater() {
    co_await eng::WaitSeconds(0.2f);
    paint(GREEN);
}

}  // namespace ruckmill
