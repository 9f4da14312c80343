// One mesh from coloured boxes and cylinders, so a prop draws as one renderer.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace ruckmill::content {

class PartMesh {
public:
    // Centre and full size.
    PartMesh& box(eng::Vector3 center, eng::Vector3 size, eng::Color colour);
    // Upright, standing on `base`, with `segments` sides.
    PartMesh& cylinder(eng::Vector3 base, float radius, float height, eng::Color colour, int segments = 12);
    std::shared_ptr<eng::Mesh> build(const char* name) const;

    // The box around every part, for the collider.
    eng::Vector3 boundsMin() const { return min_; }
    eng::Vector3 boundsMax() const { return max_; }

private:
    void vertex(eng::Vector3 p, eng::Vector3 n, eng::Color c);
    // Wound clockwise seen from outside, whatever order the corners come in.
    void triangle(uint32_t a, uint32_t b, uint32_t c, eng::Vector3 outward);

    std::vector<eng::Vector3> verts_, normals_;
    std::vector<eng::Color> colours_;
    std::vector<eng::Vector2> uvs_;
    std::vector<uint32_t> indices_;
    eng::Vector3 min_{1e9f, 1e9f, 1e9f}, max_{-1e9f, -1e9f, -1e9f};
};

}  // namespace ruckmill::content
