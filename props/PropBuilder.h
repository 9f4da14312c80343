// Builds a prop template from its type: the archetype row decides its components, layer and body.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "props/PropType.h"

namespace ruckmill {

// Which health class a prop carries (the archetype gives its hit points).
enum class HealthClass { Prop, Monitor, Window };

class PropBuilder {
public:
    // `colliderSize` and `colliderCenter` fit the box collider to the prop's shape. The prop ends hidden.
    static void addComponents(eng::GameObject& prop, PropType propType, eng::Vector3 colliderSize,
                              eng::Vector3 colliderCenter = {}, HealthClass healthClass = HealthClass::Prop);
};

}  // namespace ruckmill
