// The engine's drawing facility: keeps the renderers and lights, runs the visibility pass each frame (headless
// too), builds each camera's draw list and hands it to the backend (null unless the window runner sets one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/render/Bounds.h"
#include "platform/render/RenderBackend.h"

namespace eng {

class Renderer;
class Light;
class Camera;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& get();

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    Color ambientLight{0.38f, 0.38f, 0.42f, 1.f};

    void visibilityPass() override;
    void render() override;

    // Cameras enabled on active objects, lowest depth first (creation order among equals).
    const std::vector<Camera*>& camerasInDrawOrder();
    // What the camera draws this frame: its layers, in its frustum, opaque first, then blended back to front.
    const std::vector<DrawItem>& buildDrawList(const Camera& camera);
    SceneLighting lighting() const;

    // Drawn in screen pixels after every camera, until cleared (one at a time).
    void setOverlay(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material);
    void clearOverlay();

    // Writes the next drawn frame to a PNG file; the answer comes from screenshotWritten after that frame.
    void requestScreenshot(std::string path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    bool lastScreenshotOk() const { return lastScreenshotOk_; }

    int rendererCount() const { return static_cast<int>(renderers_.size()); }

    void addRenderer(Renderer* r);
    void removeRenderer(Renderer* r);
    void addLight(Light* l);
    void removeLight(Light* l);

private:
    static constexpr size_t MAX_CULLING_CAMERAS = 16;

    // What the visibility pass learned of one renderer, kept for this frame's draw lists.
    struct Prepared {
        Bounds bounds;
        uint32_t seenBy;  // bit k: preparedCameras_[k] sees it
        int layer;
        bool drawable;
        bool blended;
        bool untested;  // opaque but drawn without the depth test (the UI's kind)
    };

    void setVisible(Renderer& r, bool visible);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> blended_;
    std::vector<Prepared> prepared_;        // parallel to renderers_ while preparedValid_
    std::vector<Camera*> preparedCameras_;  // the cameras the pass tested, in draw order
    // For each of preparedCameras_, the indices of the renderers it sees, in registration order.
    std::vector<uint32_t> seenLists_[MAX_CULLING_CAMERAS];
    bool preparedValid_ = false;
    // Renderers the last pass found active and enabled (parallel to renderers_); while the world's activity
    // count is the one it was then and no renderer came or went, the pass skips the others.
    std::vector<uint8_t> active_;
    uint64_t activeAt_ = 0;
    uint64_t rendererChanges_ = 0;  // renderers added or removed, ever
    uint64_t activeRenderersAt_ = 0;
    bool activeValid_ = false;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<const Mesh> overlayMesh_;
    std::shared_ptr<const Material> overlayMaterial_;
    std::string screenshotPath_;
    bool lastScreenshotOk_ = false;
    bool tooManyCamerasWarned_ = false;
};

}  // namespace eng
