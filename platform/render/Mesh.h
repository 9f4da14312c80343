// Meshes: vertex, normal, colour, uv and index arrays that can be replaced one by one, and local bounds.
// Each array keeps a version so a backend uploads only the arrays that changed since it last looked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace eng {

enum class MeshArray : int { Vertices = 0, Normals = 1, Colors = 2, Uvs = 3, Indices = 4 };
constexpr int MESH_ARRAY_COUNT = 5;

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name) : Mesh() { name_ = std::move(name); }

    const std::string& name() const { return name_; }
    uint64_t serial() const { return serial_; }

    // Each setter replaces one array and marks it changed; the bounds follow the vertices unless fixed.
    void setVertices(const std::vector<Vector3>& v);
    void setNormals(const std::vector<Vector3>& n);
    void setColors(const std::vector<Color>& c);
    void setUvs(const std::vector<Vector2>& uv);
    void setTriangles(const std::vector<uint32_t>& indices);
    void clear();

    // In-place writes for meshes rebuilt every frame: write the array, then say which one changed.
    std::vector<Vector3>& vertices() { return vertices_; }
    std::vector<Vector3>& normals() { return normals_; }
    std::vector<Color>& colors() { return colors_; }
    std::vector<Vector2>& uvs() { return uvs_; }
    std::vector<uint32_t>& triangles() { return indices_; }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<uint32_t>& triangles() const { return indices_; }
    void markChanged(MeshArray array);

    uint32_t version(MeshArray array) const { return versions_[static_cast<int>(array)]; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const Bounds& bounds() const { return bounds_; }
    // Changes whenever the bounds may have, unique over every mesh: equal stamps mean equal bounds.
    uint64_t boundsStamp() const { return boundsStamp_; }
    // Fixed bounds stay as set (a UI mesh that is never culled), whatever the vertices do.
    void setBounds(const Bounds& b);
    bool hasFixedBounds() const { return fixedBounds_; }
    void recalculateBounds();
    // Flat normals per triangle corner, summed where vertices are shared.
    void recalculateNormals();

    // Indices pointing past the vertices are refused by backends; this tells them before drawing.
    bool indicesValid() const { return indicesValid_; }

private:
    void checkIndices();
    void boundsChanged();

    std::string name_ = "Mesh";
    uint64_t serial_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
    uint32_t versions_[MESH_ARRAY_COUNT] = {1, 1, 1, 1, 1};
    Bounds bounds_;
    uint64_t boundsStamp_;
    bool fixedBounds_ = false;
    bool indicesValid_ = true;
};

}  // namespace eng
