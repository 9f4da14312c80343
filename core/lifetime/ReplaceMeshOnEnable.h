// Gives a prop a random look each time it is shown: one of a few alternative meshes.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class ReplaceMeshOnEnable : public eng::Component {
public:
    eng::Handle<eng::MeshRenderer> filter;
    std::vector<std::shared_ptr<eng::Mesh>> alternatives;

    void onEnable() override;

private:
    bool warned_ = false;
};

}  // namespace ruckmill
