/*
 * Removal has two paths: a routine that looks once at the end of the frame, and the hook for going
 * out of sight later.
 */
#include "core/lifetime/DestroyOnBecameHidden.h"

#include "platform/os/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void DestroyOnBecameHidden::start() { startRoutine(checkFirstFrame(), "checkFirstFrame"); }

eng::Routine DestroyOnBecameHidden::checkFirstFrame() {
    co_await eng::WaitEndOfFrame{};
    // The renderer may sit on a child; only the first one found decides.
    auto* r = gameObject().getComponentInChildren<eng::Renderer>();
    if (!r) {
        eng::Log::warning("DestroyOnBecameHidden on '", gameObject().name(), "' has no renderer; the object is kept");
        co_return;
    }
    if (!r->isVisible()) eng::GameObject::destroy(&gameObject());
}

void DestroyOnBecameHidden::onBecameInvisible() { eng::GameObject::destroy(&gameObject()); }

}  // namespace ruckmill
