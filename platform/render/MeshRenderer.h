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
};

}  // namespace eng
