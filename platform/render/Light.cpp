/*
 * Enabling a light registers it with the render system, and disabling removes it, doing nothing
 * when that system is not found.
 */
#include "platform/render/Light.h"

#include "platform/app/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

namespace eng {

void Light::onEnable() { Engine::current().facility<RenderSystem>().addLight(this); }

void Light::onDisable() {
    if (RenderSystem* rs = Engine::current().findFacility<RenderSystem>()) rs->removeLight(this);
}

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace eng
