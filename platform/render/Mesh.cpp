/*
 * Keeps a mesh's derived state in step with its arrays. Setters store a copy and pass through
 * markChanged, which raises that array's version, refits the bounds after a vertex change and
 * rechecks the indices. Code that writes through the mutable accessors must call markChanged
 * itself, or versions, bounds and index validity stay stale.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/os/Log.h"

namespace eng {
namespace {
// Shared by all meshes and atomic, so meshes made on different threads still get distinct numbers.
std::atomic<uint64_t> g_nextSerial{1};
std::atomic<uint64_t> g_nextBoundsStamp{1};
}  // namespace

Mesh::Mesh() : serial_(g_nextSerial++), boundsStamp_(g_nextBoundsStamp++) {}

void Mesh::boundsChanged() { boundsStamp_ = g_nextBoundsStamp++; }

void Mesh::setBounds(const Bounds& b) {
    bounds_ = b;
    fixedBounds_ = true;
    boundsChanged();
}

void Mesh::markChanged(MeshArray array) {
    ++versions_[static_cast<int>(array)];
    if (array == MeshArray::Vertices && !fixedBounds_) recalculateBounds();
    // Validity depends on both arrays: fewer vertices can break indices that were fine before.
    if (array == MeshArray::Vertices || array == MeshArray::Indices) checkIndices();
}

void Mesh::setVertices(const std::vector<Vector3>& v) {
    vertices_ = v;
    markChanged(MeshArray::Vertices);
}
void Mesh::setNormals(const std::vector<Vector3>& n) {
    normals_ = n;
    markChanged(MeshArray::Normals);
}
void Mesh::setColors(const std::vector<Color>& c) {
    colors_ = c;
    markChanged(MeshArray::Colors);
}
void Mesh::setUvs(const std::vector<Vector2>& uv) {
    uvs_ = uv;
    markChanged(MeshArray::Uvs);
}
void Mesh::setTriangles(const std::vector<uint32_t>& indices) {
    indices_ = indices;
    if (indices_.size() % 3 != 0) {
        Log::warning("mesh '", name_, "': ", indices_.size(), " indices is not whole triangles; the rest is dropped");
        // With 7 indices, 7 - 7 % 3 keeps 6, which is two triangles.
        indices_.resize(indices_.size() - indices_.size() % 3);
    }
    markChanged(MeshArray::Indices);
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
    for (int i = 0; i < MESH_ARRAY_COUNT; ++i) ++versions_[i];
    if (!fixedBounds_) bounds_ = {};
    boundsChanged();
    indicesValid_ = true;
}

// An explicit call refits even fixed bounds, but leaves them flagged fixed, so later vertex
// changes won't refit them.
void Mesh::recalculateBounds() {
    boundsChanged();
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::min(lo, v);
        hi = Vector3::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    normals_.assign(vertices_.size(), Vector3{});
    // Guards the unchecked indexing below; with invalid indices every normal stays zero.
    if (indicesValid_) {
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            Vector3 a = vertices_[indices_[i]], b = vertices_[indices_[i + 1]], c = vertices_[indices_[i + 2]];
            // Clockwise seen from the front in the left-handed world.
            Vector3 n = Vector3::cross(b - a, c - a).normalized();
            // Each triangle adds a unit normal, so small and large ones weigh the same at a shared
            // vertex.
            for (int k = 0; k < 3; ++k) normals_[indices_[i + k]] += n;
        }
    }
    for (Vector3& n : normals_) n = n.normalized();
    markChanged(MeshArray::Normals);
}

void Mesh::checkIndices() {
    // The earlier state is kept so that only a change from valid to invalid is logged.
    bool was = indicesValid_;
    indicesValid_ = true;
    for (uint32_t i : indices_)
        if (i >= vertices_.size()) {
            indicesValid_ = false;
            break;
        }
    // Arrays are often replaced one at a time, so a short mismatch is normal; say it once per change of state.
    if (was && !indicesValid_ && !vertices_.empty())
        Log::warning("mesh '", name_, "': an index points past its ", vertices_.size(),
                     " vertices; not drawn until fixed");
}

}  // namespace eng
