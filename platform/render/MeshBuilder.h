// Simple shapes made in code: boxes and quads with normals and uvs, clockwise from the front.
#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace eng {

class MeshBuilder {
public:
    // Centred on the origin, one uv square per face.
    static std::shared_ptr<Mesh> box(Vector3 size);
    // In the XY plane, centred, facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> quad(float width, float height);
};

}  // namespace eng
