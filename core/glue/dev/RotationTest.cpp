/*
 * Each press multiplies the target's local rotation onto the right of this object's, so repeated
 * presses add up.
 */
#include "core/glue/dev/RotationTest.h"

#include "platform/input/Input.h"

namespace ruckmill {

void RotationTest::update() {
    eng::GameObject* t = test.get();
    if (!t || !eng::Input::getKeyDown(eng::Key::A)) return;
    transform().setRotation(transform().rotation() * t->transform().localRotation());
}

}  // namespace ruckmill
