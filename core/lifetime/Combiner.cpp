#include "core/lifetime/Combiner.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/os/Log.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

namespace {

// Normals go through the inverse transpose, so a stretched source keeps them at right angles to its faces.
eng::Vector3 transformNormal(const eng::Matrix4x4& inverse, eng::Vector3 n) {
    eng::Vector3 out{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                     inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                     inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z};
    float len = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
    return len > 1e-8f ? out * (1.f / len) : out;
}

// The object itself or one of its ancestors: switching it off would hide the merged mesh too.
bool holds(const eng::GameObject& candidate, const eng::GameObject& result) {
    for (const eng::Transform* t = &result.transform(); t; t = t->parent())
        if (&t->gameObject() == &candidate) return true;
    return false;
}

}  // namespace

const eng::MessageTable* Combiner::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable().on("SetMeshes", &Combiner::SetMeshes);
    return &table;
}

void Combiner::SetMeshes() {
    eng::MeshRenderer* result = m_meshFilter.get();
    if (!result) {
        eng::Log::warning("Combiner on '", gameObject().name(), "' has no mesh renderer to show the merged mesh");
        return;
    }
    std::vector<eng::MeshRenderer*> sources;
    gameObject().getComponentsInChildren(sources);
    std::erase_if(sources, [&](eng::MeshRenderer* r) { return r == result || !r->mesh || !r->mesh->indicesValid(); });
    if (sources.empty()) {
        eng::Log::warning("Combiner on '", gameObject().name(), "' found no meshes to merge");
        return;
    }
    // Baked into the result's own space: where it stands at the origin these are the sources' world poses.
    eng::Matrix4x4 toResult = result->transform().worldToLocalMatrix();
    std::vector<eng::Vector3> vertices, normals;
    std::vector<eng::Color> colors;
    std::vector<eng::Vector2> uvs;
    std::vector<uint32_t> indices;
    for (eng::MeshRenderer* r : sources) {
        const eng::Mesh& m = *r->mesh;
        eng::Matrix4x4 toLocal = toResult * r->transform().localToWorldMatrix();
        eng::Matrix4x4 inverse = toLocal.inverse();
        auto base = static_cast<uint32_t>(vertices.size());
        size_t n = m.vertices().size();
        for (size_t i = 0; i < n; ++i) {
            vertices.push_back(toLocal.multiplyPoint3x4(m.vertices()[i]));
            // Arrays a source lacks are filled in, so every array of the merged mesh lines up with its vertices.
            normals.push_back(i < m.normals().size() ? transformNormal(inverse, m.normals()[i])
                                                     : eng::Vector3{0, 1, 0});
            colors.push_back(i < m.colors().size() ? m.colors()[i] : eng::Color{1, 1, 1, 1});
            uvs.push_back(i < m.uvs().size() ? m.uvs()[i] : eng::Vector2{0, 0});
        }
        for (uint32_t index : m.triangles()) indices.push_back(base + index);
    }
    auto merged = std::make_shared<eng::Mesh>(gameObject().name() + " (Combined)");
    merged->setVertices(vertices);
    merged->setNormals(normals);
    merged->setColors(colors);
    merged->setUvs(uvs);
    merged->setTriangles(indices);
    result->mesh = std::move(merged);
    for (eng::MeshRenderer* r : sources)
        if (!holds(r->gameObject(), result->gameObject())) r->gameObject().setActive(false);
}

}  // namespace ruckmill
