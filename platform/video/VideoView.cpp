/*
 * Turns the player's current texture into a letterboxed mesh. Each update hands the texture to the
 * material, then compares area, depth and texture size with those of the last build and stops if
 * they match. Otherwise it fits the picture and refills the same mesh with bar and picture quads.
 */
#include "platform/video/VideoView.h"

#include <algorithm>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"

namespace eng {

namespace {
// The 2D UI's shader doubles the vertex colour: half grey shows the texture as it is, black hides it.
constexpr Color AS_IS{0.5f, 0.5f, 0.5f, 1.f};
constexpr Color BAR{0.f, 0.f, 0.f, 1.f};
}  // namespace

Rect aspectFit(const Rect& area, int videoWidth, int videoHeight) {
    if (videoWidth <= 0 || videoHeight <= 0 || area.width <= 0.f || area.height <= 0.f) return area;
    // The smaller ratio wins so neither side overflows: 1920x1080 in a 400x400 area gives 400x225,
    // starting 87.5 above the area's y.
    const float scale =
        std::min(area.width / static_cast<float>(videoWidth), area.height / static_cast<float>(videoHeight));
    const float w = static_cast<float>(videoWidth) * scale, h = static_cast<float>(videoHeight) * scale;
    return {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
}

// The player is held by reference, so it must outlive the view.
VideoView::VideoView(const VideoPlayer& player)
    : player_(player),
      mesh_(std::make_shared<Mesh>("VideoView")),
      material_(std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor, "VideoView")) {}

VideoView::~VideoView() = default;

void VideoView::update(const Rect& area, float z) {
    const std::shared_ptr<Texture>& texture = player_.texture();
    // Set before the early return, so a new texture of the same size still reaches the material.
    material_->mainTexture = texture;
    const int w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    // The built size starts at -1, so the first call always builds, even without a texture.
    if (area == area_ && z == z_ && w == builtWidth_ && h == builtHeight_) return;
    area_ = area;
    z_ = z;
    builtWidth_ = w;
    builtHeight_ = h;
    // With no texture the empty picture sits at the centre, so the left and right bars each cover
    // half the area.
    picture_ = texture ? aspectFit(area, w, h) : Rect{area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0, 0};

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    auto quad = [&](const Rect& r, Color c) {
        if (r.width <= 0.f || r.height <= 0.f) return;
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(
            vertices.end(),
            {{r.x, r.y, z}, {r.x + r.width, r.y, z}, {r.x + r.width, r.y + r.height, z}, {r.x, r.y + r.height, z}});
        colors.insert(colors.end(), 4, c);
        // Row 0 of the texture is the bottom of the picture.
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    };
    const Rect& p = picture_;
    // Bars on every side the picture leaves open (two of them at most have any area).
    quad({area.x, area.y, p.x - area.x, area.height}, BAR);
    quad({p.x + p.width, area.y, area.x + area.width - p.x - p.width, area.height}, BAR);
    // Only as wide as the picture, since the side bars already fill the corners.
    quad({p.x, area.y, p.width, p.y - area.y}, BAR);
    quad({p.x, p.y + p.height, p.width, area.y + area.height - p.y - p.height}, BAR);
    quad(p, AS_IS);
    mesh_->clear();
    mesh_->setVertices(vertices);
    mesh_->setColors(colors);
    mesh_->setUvs(uvs);
    mesh_->setTriangles(indices);
}

}  // namespace eng
