/*
 * Builds ready-made meshes centred on the origin, with normals, uvs and clockwise front faces. Box
 * faces share no vertices, giving 24 vertices and 36 indices, so each corner can carry its own
 * face's normal and uv.
 */
#include "platform/render/MeshBuilder.h"

namespace eng {

std::shared_ptr<Mesh> MeshBuilder::box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>("Box");
    Vector3 h = size * 0.5f;
    // Each face: outward normal, and the two axes along it (u to the right, v up, seen from outside).
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vector3> verts, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> idx;
    for (const Face& f : faces) {
        uint32_t base = static_cast<uint32_t>(verts.size());
        const float corners[4][2] = {
            {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};  // top right, bottom right, bottom left, top left
        for (const auto& c : corners) {
            // A corner of the cube from -1 to 1, then scaled by the half size: for size (2, 4, 6),
            // the first face's top right (1, 1, -1) becomes (1, 2, -3).
            Vector3 p = f.n + f.u * c[0] + f.v * c[1];
            verts.push_back(Vector3::scale(p, h));
            normals.push_back(f.n);
            uvs.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        }
        // Two triangles sharing the diagonal between corners 1 and 3; the second face, with base
        // 4, gets 4, 5, 7 and 7, 5, 6.
        for (uint32_t k : {0u, 1u, 3u, 3u, 1u, 2u}) idx.push_back(base + k);
    }
    // Vertices go in before triangles, so the index check finds them present.
    mesh->setVertices(verts);
    mesh->setNormals(normals);
    mesh->setUvs(uvs);
    mesh->setTriangles(idx);
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>("Quad");
    float x = width * 0.5f, y = height * 0.5f;
    mesh->setVertices({{x, y, 0}, {x, -y, 0}, {-x, -y, 0}, {-x, y, 0}});
    mesh->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->setUvs({{1, 1}, {1, 0}, {0, 0}, {0, 1}});
    mesh->setTriangles({0, 1, 3, 3, 1, 2});
    return mesh;
}

}  // namespace eng
