/*
 * Gathers boxes and cylinders into one set of vertex and index arrays and turns them into a mesh
 * at the end. Both shapes add their corners through vertex(), which keeps the arrays the same
 * length and grows the bounds, and then add indices offset by the vertices already there. Parts
 * can therefore be chained in sequence, and the bounds are right as soon as the last one is in.
 */
#include "content/world/PartMesh.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace ruckmill::content {

// The one place that appends vertices: a push to one array without the others would shift normals
// or colours onto the wrong corners. Before the first call the bounds are inverted, with the
// minimum at 1e9 and the maximum at -1e9.
void PartMesh::vertex(eng::Vector3 p, eng::Vector3 n, eng::Color c) {
    verts_.push_back(p);
    normals_.push_back(n);
    colours_.push_back(c);
    uvs_.push_back({0.f, 0.f});
    min_ = eng::Vector3::min(min_, p);
    max_ = eng::Vector3::max(max_, p);
}

// The cross product of two edges gives the side the corners face. If it points against `outward`,
// swapping the last two corners flips the triangle.
void PartMesh::triangle(uint32_t a, uint32_t b, uint32_t c, eng::Vector3 outward) {
    eng::Vector3 e1 = verts_[b] - verts_[a], e2 = verts_[c] - verts_[a];
    eng::Vector3 n = eng::Vector3::cross(e1, e2);
    if (eng::Vector3::dot(n, outward) >= 0.f)
        indices_.insert(indices_.end(), {a, b, c});
    else
        indices_.insert(indices_.end(), {a, c, b});
}

PartMesh& PartMesh::box(eng::Vector3 center, eng::Vector3 size, eng::Color colour) {
    std::shared_ptr<eng::Mesh> unit = eng::MeshBuilder::box(size);
    // Taken before adding vertices: the unit box counts its indices from 0, so they are shifted
    // past the earlier parts. Its own winding is kept.
    uint32_t base = static_cast<uint32_t>(verts_.size());
    const auto& v = unit->vertices();
    const auto& n = unit->normals();
    for (size_t i = 0; i < v.size(); ++i) vertex(v[i] + center, n[i], colour);
    for (uint32_t i : unit->triangles()) indices_.push_back(base + i);
    return *this;
}

// Adds 10 vertices and 4 triangles per segment, so the default 12 segments cost 120 vertices and
// 48 triangles. A count of zero or less adds nothing.
PartMesh& PartMesh::cylinder(eng::Vector3 base, float radius, float height, eng::Color colour, int segments) {
    const eng::Vector3 up{0.f, 1.f, 0.f};
    auto ring = [&](int i) {
        float a = 2.f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        return eng::Vector3{std::cos(a), 0.f, std::sin(a)};
    };
    for (int i = 0; i < segments; ++i) {
        eng::Vector3 d0 = ring(i), d1 = ring(i + 1);
        uint32_t s = static_cast<uint32_t>(verts_.size());
        // Side normals point straight out from the axis and agree between neighbouring segments,
        // so the side shades as round. The caps need vertices of their own for their up and down
        // normals.
        vertex(base + d0 * radius, d0, colour);
        vertex(base + d1 * radius, d1, colour);
        vertex(base + d1 * radius + up * height, d1, colour);
        vertex(base + d0 * radius + up * height, d0, colour);
        eng::Vector3 out = (d0 + d1) * 0.5f;
        triangle(s, s + 1, s + 2, out);
        triangle(s, s + 2, s + 3, out);
        // Caps as fans from the centre.
        uint32_t t = static_cast<uint32_t>(verts_.size());
        vertex(base + up * height, up, colour);
        vertex(base + d0 * radius + up * height, up, colour);
        vertex(base + d1 * radius + up * height, up, colour);
        triangle(t, t + 1, t + 2, up);
        uint32_t b = static_cast<uint32_t>(verts_.size());
        vertex(base, up * -1.f, colour);
        vertex(base + d0 * radius, up * -1.f, colour);
        vertex(base + d1 * radius, up * -1.f, colour);
        triangle(b, b + 1, b + 2, up * -1.f);
    }
    return *this;
}

// Leaves the builder as it was, so its bounds can still be read and it can be built again.
std::shared_ptr<eng::Mesh> PartMesh::build(const char* name) const {
    auto mesh = std::make_shared<eng::Mesh>(name);
    mesh->setVertices(verts_);
    mesh->setNormals(normals_);
    mesh->setColors(colours_);
    mesh->setUvs(uvs_);
    mesh->setTriangles(indices_);
    return mesh;
}

}  // namespace ruckmill::content
