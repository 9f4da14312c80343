/*
 * Refreshes the held mesh from four source arrays, deciding for each one separately and marking on
 * the mesh those it rewrote.
 */
#include "ui/sprite/SpriteMeshRenderTarget.h"

#include <algorithm>

namespace ruckmill {

// With 4 vertices in the mesh and 8 passed in, the copy happens even when the flag is false; an
// edit that keeps the size is seen only through its flag.
void SpriteMeshRenderTarget::upload(const std::vector<eng::Vector3>& vertices, const std::vector<eng::Vector2>& uvs,
                                    const std::vector<eng::Color>& colors, const std::vector<int>& indices,
                                    bool verticesChanged, bool uvsChanged, bool colorsChanged, bool indicesChanged) {
    eng::Mesh& m = *mesh_;
    // Copies into arrays of the same size reuse their storage: nothing is allocated after the first upload.
    if (verticesChanged || m.vertices().size() != vertices.size()) {
        m.vertices().assign(vertices.begin(), vertices.end());
        m.markChanged(eng::MeshArray::Vertices);
    }
    if (uvsChanged || m.uvs().size() != uvs.size()) {
        m.uvs().assign(uvs.begin(), uvs.end());
        m.markChanged(eng::MeshArray::Uvs);
    }
    if (colorsChanged || m.colors().size() != colors.size()) {
        m.colors().assign(colors.begin(), colors.end());
        m.markChanged(eng::MeshArray::Colors);
    }
    if (indicesChanged || m.triangles().size() != indices.size()) {
        // The transform writes into existing elements, so the array must have its full length
        // first.
        m.triangles().resize(indices.size());
        std::transform(indices.begin(), indices.end(), m.triangles().begin(),
                       [](int i) { return static_cast<uint32_t>(i); });
        m.markChanged(eng::MeshArray::Indices);
    }
}

}  // namespace ruckmill
