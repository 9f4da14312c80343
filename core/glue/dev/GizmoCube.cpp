/*
 * Draws a box at the object's position, sized by its local scale alone, so a parent's scaling does
 * not show.
 */
#include "core/glue/dev/GizmoCube.h"

#include "platform/render/DebugDraw.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

void GizmoCube::drawSelected() const { eng::DebugDraw::box(transform().position(), transform().localScale(), color); }

}  // namespace ruckmill
