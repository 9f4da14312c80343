// The scene's directional light: it shines along its object's forward axis; the first enabled one is used.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Light : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    Color color{1, 1, 1, 1};
    float intensity = 1.f;

    Vector3 direction() const;
};

}  // namespace eng
