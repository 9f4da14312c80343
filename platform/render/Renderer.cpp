/*
 * Lists a renderer with the render system when enabled and takes it off at destroy or destruction,
 * whichever comes first; the flag makes repeated calls harmless.
 */
#include "platform/render/Renderer.h"

#include "platform/app/Engine.h"
#include "platform/render/RenderSystem.h"

namespace eng {

Renderer::~Renderer() { unregister(); }

void Renderer::onEnable() {
    if (registered_) return;
    Engine::current().facility<RenderSystem>().addRenderer(this);
    registered_ = true;
}

void Renderer::onDestroy() { unregister(); }

void Renderer::unregister() {
    if (!registered_) return;
    registered_ = false;
    // The engine or its render system may already be gone here.
    if (Engine* e = Engine::currentOrNull())
        if (RenderSystem* rs = e->findFacility<RenderSystem>()) rs->removeRenderer(this);
}

}  // namespace eng
