#include "content/paint/CanvasTexture.h"

#include <cstring>
#include <vector>

namespace ruckmill::content {

std::shared_ptr<eng::Texture> toTexture(const Canvas& canvas, eng::TextureWrap wrap) {
    // The canvas's rows from the top become the texture's rows from the bottom, in one pass.
    size_t stride = static_cast<size_t>(canvas.width()) * 4;
    const uint8_t* src = canvas.pixels().data();
    std::vector<uint8_t> rows(canvas.pixels().size());
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(rows.data() + stride * static_cast<size_t>(canvas.height() - 1 - y),
                    src + stride * static_cast<size_t>(y), stride);
    auto tex = eng::Texture::fromRows(canvas.width(), canvas.height(), std::move(rows));
    tex->wrap = wrap;
    return tex;
}

}  // namespace ruckmill::content
