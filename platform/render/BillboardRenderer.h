// Camera-facing quads in world space (particles): a fixed-capacity array filled by its owner each frame.
#pragma once

#include <array>

#include "platform/render/Renderer.h"

namespace eng {

struct Billboard {
    Vector3 centre;
    float size = 1.f;      // edge length in world units
    float rotation = 0.f;  // degrees around the view direction
    Color colour{1, 1, 1, 1};
};

class BillboardRenderer : public Renderer {
public:
    static constexpr int CAPACITY = 1024;

    BillboardRenderer() = default;
    explicit BillboardRenderer(std::shared_ptr<Material> mat) { material = std::move(mat); }

    // False (and nothing added) when full.
    bool add(const Billboard& b);
    void clear() { count_ = 0; }
    int count() const { return count_; }
    const Billboard& at(int i) const { return quads_[static_cast<size_t>(i)]; }
    Billboard& at(int i) { return quads_[static_cast<size_t>(i)]; }
    void setCount(int n);

    // Centres are in world space, so the bounds ignore the object's transform.
    Bounds worldBounds() const override;
    bool hasGeometry() const override { return count_ > 0; }

private:
    std::array<Billboard, CAPACITY> quads_{};
    int count_ = 0;
};

}  // namespace eng
