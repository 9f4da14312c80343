/*
 * Draws one of the alternative meshes at each enable, and the same one may come up again. With no
 * renderer or an empty list it leaves the mesh alone and warns once per component.
 */
#include "core/lifetime/ReplaceMeshOnEnable.h"

#include "platform/os/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void ReplaceMeshOnEnable::onEnable() {
    eng::MeshRenderer* target = filter.get();
    if (!target || alternatives.empty()) {
        // Said once: a pooled prop is enabled again and again.
        if (!warned_)
            eng::Log::warning("ReplaceMeshOnEnable on '", gameObject().name(), "' has ",
                              target ? "no alternative meshes" : "no mesh renderer", "; the mesh is kept");
        warned_ = true;
        return;
    }
    target->mesh = alternatives[static_cast<size_t>(eng::Random::range(0, static_cast<int>(alternatives.size())))];
}

}  // namespace ruckmill
