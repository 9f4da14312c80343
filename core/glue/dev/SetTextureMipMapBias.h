// Sharpens (negative) or softens (positive) a texture's sampling, set once before the first frame.
#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class SetTextureMipMapBias : public eng::Component {
public:
    std::shared_ptr<eng::Texture> tex;
    float bias = 0.f;

    void start() override {
        if (tex) tex->mipMapBias = bias;
    }
};

}  // namespace ruckmill
