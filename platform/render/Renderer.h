// What every drawn component shares: a material, world bounds for culling, and whether any camera sees it.
#pragma once

#include <memory>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace eng {

class Renderer : public Component {
public:
    ~Renderer() override;
    void onEnable() override;
    void onDestroy() override;

    std::shared_ptr<Material> material;

    virtual Bounds worldBounds() const = 0;
    // Something to draw at all (a mesh with triangles, some quads).
    virtual bool hasGeometry() const = 0;
    // Seen by at least one camera at the last visibility pass.
    bool isVisible() const { return visible_; }

private:
    friend class RenderSystem;
    void unregister();
    bool visible_ = false;
    bool registered_ = false;
};

}  // namespace eng
