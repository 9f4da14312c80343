#include "platform/render/MeshRenderer.h"

#include "platform/scene/GameObject.h"

namespace eng {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), {}};
    return mesh->bounds().transformed(transform().localToWorldMatrix());
}

}  // namespace eng
