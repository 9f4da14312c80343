// Merges the meshes below an object into one mesh, so a finished room draws as one piece instead of many.
#pragma once

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class Combiner : public eng::Component {
public:
    // Shows the merged mesh with its own material.
    eng::Handle<eng::MeshRenderer> m_meshFilter;

    // Every mesh renderer of this object and its active descendants (the result's own one aside) goes into one
    // new mesh placed where the sources were; the source objects are switched off.
    void SetMeshes();
    const eng::MessageTable* messageTable() const override;
};

}  // namespace ruckmill
