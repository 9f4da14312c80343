// A monitor's health: below three quarters its screen cracks once (mesh swap and a glass sound).
#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "props/PropHealth.h"

namespace ruckmill {

class MonitoriHEalth : public PropHealth {
public:
    std::shared_ptr<eng::Mesh> alternativeMesh;
    eng::Handle<eng::MeshRenderer> filter;
    bool changed = false;

    void changeHealthBy(int change) override;
};

}  // namespace ruckmill
