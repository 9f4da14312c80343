#include "content/paint/CanvasTexture.h"

#include <cstring>

namespace ruckmill::content {

std::shared_ptr<eng::Texture> toTexture(const Canvas& canvas, eng::TextureWrap wrap) {
    auto tex = std::make_shared<eng::Texture>(canvas.width(), canvas.height(), eng::Color{0, 0, 0, 0});
    tex->wrap = wrap;
    size_t stride = static_cast<size_t>(canvas.width()) * 4;
    const uint8_t* src = canvas.pixels().data();
    uint8_t* dst = tex->pixels().data();
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(dst + stride * static_cast<size_t>(canvas.height() - 1 - y), src + stride * static_cast<size_t>(y),
                    stride);
    tex->apply();
    return tex;
}

}  // namespace ruckmill::content
