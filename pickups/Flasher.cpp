#include "pickups/Flasher.h"

#include <memory>

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void Flasher::awake() {
    // The character's figure sits on a tagged child; the last one wins when there are several.
    eng::GameObject* model = nullptr;
    for (eng::Transform* child : transform().children())
        if (child->gameObject().compareTag(CHARACTER_MODEL_TAG)) model = &child->gameObject();
    eng::Renderer* r = model ? model->getComponentInChildren<eng::Renderer>(true) : getComponent<eng::Renderer>();
    if (!r || !r->material) {
        eng::Log::warning("'", gameObject().name(), "': nothing drawn to flash");
        return;
    }
    // An own copy, so that a flash leaves everything else that shares the material alone.
    r->material = std::make_shared<eng::Material>(*r->material);
    m_renderer = r;
    m_color = r->material->color;
}

void Flasher::show(eng::Color color) {
    eng::Renderer* r = m_renderer.get();
    if (!r || !r->material) return;
    r->material->color = color;
}

void Flasher::flash() {
    show({1, 1, 1, 1});
    startRoutine(changeColorBack());
}

void Flasher::flashWithColor(eng::Color color) {
    show({(color.r + m_color.r) * 0.5f, (color.g + m_color.g) * 0.5f, (color.b + m_color.b) * 0.5f,
          (color.a + m_color.a) * 0.5f});
    startRoutine(changeColorBack());
}

void Flasher::flashBackNow() { show(m_color); }

eng::Routine Flasher::changeColorBack() {
    co_await eng::WaitSeconds(m_changeColorBackToNormalTime);
    show(m_color);
}

}  // namespace ruckmill
