// What the 3D UI's messages by name carry besides touches: a material for "setMaterial" and a bus event
// for "setEvent".
#pragma once

#include <memory>

#include "core/bus/PEventObject.h"
#include "platform/render/Material.h"
#include "platform/scene/Message.h"

namespace ruckmill {

struct MaterialMessage : eng::MessagePayload {
    explicit MaterialMessage(std::shared_ptr<eng::Material> m) : material(std::move(m)) {}
    std::shared_ptr<eng::Material> material;
};

struct EventMessage : eng::MessagePayload {
    explicit EventMessage(PEventPtr e) : event(std::move(e)) {}
    PEventPtr event;
};

}  // namespace ruckmill
