/*
 * Schedules the delayed destruction once at start, so no per-frame check is needed.
 */
#include "core/lifetime/DestroyThisTimed.h"

#include "platform/scene/GameObject.h"

namespace ruckmill {

void DestroyThisTimed::start() { eng::GameObject::destroy(&gameObject(), destroyTime); }

}  // namespace ruckmill
