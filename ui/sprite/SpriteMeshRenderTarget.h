// Hands a sprite engine's arrays to the mesh its object draws, only the arrays that changed.
#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "ui/sprite/SpriteEngine.h"

namespace ruckmill {

class SpriteMeshRenderTarget final : public SpriteMeshTarget {
public:
    explicit SpriteMeshRenderTarget(std::shared_ptr<eng::Mesh> mesh) : mesh_(std::move(mesh)) {}
    void upload(const std::vector<eng::Vector3>& vertices, const std::vector<eng::Vector2>& uvs,
                const std::vector<eng::Color>& colors, const std::vector<int>& indices, bool verticesChanged,
                bool uvsChanged, bool colorsChanged, bool indicesChanged) override;
    const std::shared_ptr<eng::Mesh>& mesh() const { return mesh_; }

private:
    std::shared_ptr<eng::Mesh> mesh_;
};

}  // namespace ruckmill
