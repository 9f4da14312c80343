// A painted canvas as a texture the renderer can draw (its rows turned bottom up).
#pragma once

#include <memory>

#include "content/paint/Canvas.h"
#include "platform/render/Texture.h"

namespace ruckmill::content {

std::shared_ptr<eng::Texture> toTexture(const Canvas& canvas, eng::TextureWrap wrap);

}  // namespace ruckmill::content
