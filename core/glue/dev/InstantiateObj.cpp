/*
 * Polls for the key release on each update and places a fresh copy of the template.
 */
#include "core/glue/dev/InstantiateObj.h"

#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void InstantiateObj::update() {
    if (!eng::Input::getKeyUp(eng::Key::I)) return;
    eng::Vector2 mouse = eng::Input::mousePosition();
    eng::GameObject* copy = eng::Resources::instantiate(templatePath);
    if (!copy) return;
    // Parent first, so the position set next is the final one.
    copy->transform().setParent(&transform(), true);
    // Mouse coordinates serve directly as the position, with no camera conversion.
    copy->transform().setPosition({mouse.x, mouse.y, 0.f});
}

}  // namespace ruckmill
