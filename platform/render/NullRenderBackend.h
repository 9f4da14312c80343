// The backend of headless runs and tests: draws nothing, counts what it was given.
#pragma once

#include "platform/render/BillboardRenderer.h"
#include "platform/render/RenderBackend.h"

namespace eng {

class NullRenderBackend : public RenderBackend {
public:
    void beginFrame() override { ++frames_; }
    void drawCamera(const Camera&, const std::vector<DrawItem>& items, const SceneLighting&) override {
        ++cameraDraws_;
        items_ += static_cast<int64_t>(items.size());
        for (const DrawItem& item : items)
            if (auto* b = dynamic_cast<const BillboardRenderer*>(item.renderer)) billboards_ += b->count();
    }
    void drawOverlay(const Mesh&, const Material&) override { ++overlays_; }
    bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

    int64_t frames() const { return frames_; }
    int64_t cameraDraws() const { return cameraDraws_; }
    int64_t itemsDrawn() const { return items_; }
    int64_t overlaysDrawn() const { return overlays_; }
    // Quads of billboard renderers among the items, summed over every camera and frame.
    int64_t billboardsDrawn() const { return billboards_; }

private:
    int64_t frames_ = 0, cameraDraws_ = 0, items_ = 0, overlays_ = 0, billboards_ = 0;
};

}  // namespace eng
