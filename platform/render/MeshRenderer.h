// Draws one mesh with one material at its object's transform.
#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
        material = std::move(mat);
    }

    std::shared_ptr<Mesh> mesh;

    Bounds worldBounds() const override;
    bool hasGeometry() const override { return mesh && !mesh->triangles().empty() && mesh->indicesValid(); }

private:
    // The last answer, good while the mesh's bounds and the transform's pose are the ones it came from.
    mutable Bounds cachedBounds_;
    mutable uint64_t cachedBoundsStamp_ = 0;  // stamps start at 1: nothing cached yet
    mutable uint64_t cachedPose_ = 0;
};

}  // namespace eng
