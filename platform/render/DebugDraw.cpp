/*
 * Fetches the running engine's shared DebugDraw through its facility lookup.
 */
#include "platform/render/DebugDraw.h"

#include "platform/app/Engine.h"

namespace eng {

DebugDraw& DebugDraw::get() { return Engine::current().facility<DebugDraw>(); }

}  // namespace eng
