/*
 * Looks through the world's objects once at start and disables the renderer of those named
 * FSpriteEngine; the objects themselves stay, and later ones are not touched.
 */
#include "ui/q3d/DisableUI.h"

#include <vector>

#include "platform/app/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace ruckmill {

void DisableUI::start() {
    std::vector<eng::GameObject*> objects = eng::Engine::current().world().objects();  // a copy: hooks may add
    for (eng::GameObject* g : objects)
        if (g && g->name() == SPRITE_ENGINE_OBJECT)
            if (eng::Renderer* r = g->getComponent<eng::Renderer>()) r->setEnabled(false);
}

}  // namespace ruckmill
