// What a clip's colour and alpha curves drive: a component that holds a material colour implements this,
// so clips can animate it without the animation layer knowing about materials.
#pragma once

#include "platform/math/Vector.h"

namespace eng {

class AnimatableColor {
public:
    virtual ~AnimatableColor() = default;
    virtual Color animatedColor() const = 0;
    virtual void setAnimatedColor(Color color) = 0;
};

}  // namespace eng
