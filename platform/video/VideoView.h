// Drawing a video on the game's own screen: the picture fitted into an area keeping its shape, centred, with
// black bars on the two sides it does not fill. One mesh and one material (the 2D UI's shader kind) that a
// screen puts on its own renderer, or hands to the render facility's overlay to cover the whole window.
#pragma once

#include <memory>

#include "platform/math/Math.h"

namespace eng {

class Mesh;
class Material;
class VideoPlayer;

// The largest rectangle of the picture's shape inside the area, centred; the whole area for an unknown size.
Rect aspectFit(const Rect& area, int videoWidth, int videoHeight);

class VideoView {
public:
    explicit VideoView(const VideoPlayer& player);
    ~VideoView();

    // Lays the mesh out in the area (in the units of whatever draws it) at depth z, and follows the player's
    // texture. Cheap when nothing changed; call it each frame the view is shown. Until the video is prepared
    // the area is all black.
    void update(const Rect& area, float z = 0.f);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<Material>& material() const { return material_; }
    // Where the picture went at the last update.
    const Rect& picture() const { return picture_; }

private:
    const VideoPlayer& player_;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    Rect area_{};
    Rect picture_{};
    float z_ = 0.f;
    int builtWidth_ = -1;
    int builtHeight_ = -1;
};

}  // namespace eng
