// Materials: which shader kind draws a renderer, its main texture, colour, texture offset and scale, and blending.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace eng {

enum class ShaderKind {
    // The 2D UI's kind: rgb = 2 x vertex rgb x texture rgb, alpha = vertex alpha x texture alpha, no depth test.
    UnlitTextureVertexColor = 0,
    UnlitColor = 1,
    // One directional light plus ambient, times texture, colour and vertex colour.
    SimpleLit = 2,
    // Camera-facing quads of a billboard renderer: texture x colour x each quad's colour.
    Billboard = 3,
};

enum class BlendMode { Opaque = 0, AlphaBlend = 1, Additive = 2 };

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::SimpleLit, std::string name = "Material")
        : shader(kind), name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    ShaderKind shader;
    std::shared_ptr<Texture> mainTexture;  // none: plain white
    Color color{1, 1, 1, 1};
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    BlendMode blend = BlendMode::Opaque;

    bool isBlended() const { return blend != BlendMode::Opaque; }

private:
    std::string name_;
};

}  // namespace eng
