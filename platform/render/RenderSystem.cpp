#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <exception>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace eng {
namespace {
constexpr size_t RESERVED_RENDERERS = 4096;

bool drawableWhenActive(const Renderer& r) {
    return r.gameObject().layer() != HIDDEN_LAYER && r.material && r.hasGeometry();
}
bool drawable(const Renderer& r) { return r.isActiveAndEnabled() && drawableWhenActive(r); }
}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {
    renderers_.reserve(RESERVED_RENDERERS);
    items_.reserve(RESERVED_RENDERERS);
    blended_.reserve(RESERVED_RENDERERS);
    prepared_.reserve(RESERVED_RENDERERS);
    active_.reserve(RESERVED_RENDERERS);
    preparedCameras_.reserve(MAX_CULLING_CAMERAS);
    cameras_.reserve(16);
    lights_.reserve(8);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::get() { return Engine::current().facility<RenderSystem>(); }

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::addRenderer(Renderer* r) {
    preparedValid_ = false;
    ++rendererChanges_;
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void RenderSystem::removeRenderer(Renderer* r) {
    preparedValid_ = false;
    ++rendererChanges_;
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), r), renderers_.end());
}
void RenderSystem::addLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void RenderSystem::removeLight(Light* l) {
    lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end());
}

const std::vector<Camera*>& RenderSystem::camerasInDrawOrder() {
    cameras_.clear();
    for (Camera* c : Engine::current().cameras())
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Insertion sort: stable without the allocation std::stable_sort makes, and the list is short.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    return cameras_;
}

void RenderSystem::setVisible(Renderer& r, bool visible) {
    if (r.visible_ == visible) return;
    r.visible_ = visible;
    // Every component of the object hears it, the renderer's own scripts included.
    for (const auto& c : r.gameObject().components()) {
        if (c->isRemoved() || !c->hearsVisibility()) continue;
        // A hook may move, change or add anything, so the frame's draw lists look at every renderer afresh.
        preparedValid_ = false;
        try {
            if (visible)
                c->onBecameVisible();
            else
                c->onBecameInvisible();
        } catch (const std::exception& e) {
            Log::error(visible ? "onBecameVisible" : "onBecameInvisible", " failed on '", r.gameObject().name(),
                       "': ", e.what());
        } catch (...) {
            Log::error(visible ? "onBecameVisible" : "onBecameInvisible", " failed on '", r.gameObject().name(), "'");
        }
    }
}

void RenderSystem::visibilityPass() {
    const std::vector<Camera*>& cams = camerasInDrawOrder();
    Frustum frusta[MAX_CULLING_CAMERAS];
    size_t camCount = std::min<size_t>(cams.size(), MAX_CULLING_CAMERAS);
    if (cams.size() > MAX_CULLING_CAMERAS && !tooManyCamerasWarned_) {
        tooManyCamerasWarned_ = true;
        Log::warning(cams.size(), " cameras are on; visibility counts the first ", MAX_CULLING_CAMERAS, " by depth");
    }
    preparedCameras_.assign(cams.begin(), cams.begin() + static_cast<std::ptrdiff_t>(camCount));
    for (size_t i = 0; i < camCount; ++i) frusta[i] = Frustum::fromCamera(*cams[i]);
    // Index loop: a visibility hook may add renderers (the list is reserved, and new ones wait for the next pass).
    size_t n = renderers_.size();
    prepared_.resize(n);
    for (size_t k = 0; k < camCount; ++k) {
        seenLists_[k].clear();
        seenLists_[k].reserve(std::max(n, RESERVED_RENDERERS));
    }
    preparedValid_ = true;
    // Most renderers are parked on inactive objects (pools, rooms not yet entered). One the last pass found
    // inactive is still inactive, undrawn and marked invisible while nothing's activity changed, so it is
    // skipped; once anything changes, even in a hook during this pass, every renderer is asked again.
    const World& world = Engine::current().world();
    const uint64_t activity = world.activityChanges();
    const uint64_t rendererChanges = rendererChanges_;
    bool skip = activeValid_ && activeAt_ == activity && activeRenderersAt_ == rendererChanges && active_.size() == n;
    active_.resize(n);
    for (size_t i = 0; i < n && i < renderers_.size(); ++i) {
        if (skip && world.activityChanges() != activity) skip = false;
        if (skip && !active_[i]) continue;
        Renderer* r = renderers_[i];
        Prepared& p = prepared_[i];
        const bool active = r->isActiveAndEnabled();
        active_[i] = active;
        p.drawable = active && drawableWhenActive(*r);
        p.seenBy = 0;
        if (p.drawable) {
            p.bounds = r->worldBounds();
            p.layer = r->gameObject().layer();
            p.blended = r->material->isBlended();
            p.untested = !p.blended && r->material->shader == ShaderKind::UnlitTextureVertexColor;
            // Every camera, not just the first that sees it: each camera's draw list reads its own bit.
            for (size_t k = 0; k < camCount; ++k)
                if (cams[k]->seesLayer(p.layer) && frusta[k].intersects(p.bounds)) {
                    p.seenBy |= 1u << k;
                    seenLists_[k].push_back(static_cast<uint32_t>(i));
                }
        }
        setVisible(*r, p.seenBy != 0);
    }
    // Kept only if every answer still holds: no change during the pass, and every renderer looked at.
    activeValid_ = world.activityChanges() == activity && rendererChanges_ == rendererChanges;
    activeAt_ = activity;
    activeRenderersAt_ = rendererChanges;
}

const std::vector<DrawItem>& RenderSystem::buildDrawList(const Camera& camera) {
    items_.clear();
    blended_.clear();
    Matrix4x4 view = camera.worldToCameraMatrix();
    bool anyUntested = false;
    // Nothing runs between the visibility pass and the draw, so what the pass found still holds unless a
    // visibility hook ran or the renderers changed; without a pass this frame (tests) everything is asked again.
    const bool reuse = preparedValid_ && prepared_.size() == renderers_.size();
    const std::vector<uint32_t>* seen = nullptr;  // none: a camera the pass did not test (beyond the first 16)
    if (reuse)
        for (size_t k = 0; k < preparedCameras_.size(); ++k)
            if (preparedCameras_[k] == &camera) seen = &seenLists_[k];
    auto add = [&](uint32_t i, const Bounds& b, bool blended, bool untested) {
        anyUntested = anyUntested || untested;
        DrawItem item{renderers_[i], view.multiplyPoint3x4(b.center).z, i};
        (blended ? blended_ : items_).push_back(item);
    };
    if (seen) {
        // Only what the pass found this camera sees, in the same order as the full loop below.
        for (uint32_t i : *seen) {
            const Prepared& p = prepared_[i];
            add(i, p.bounds, p.blended, p.untested);
        }
    } else {
        Frustum frustum = Frustum::fromCamera(camera);
        for (uint32_t i = 0; i < renderers_.size(); ++i) {
            Renderer* r = renderers_[i];
            if (reuse) {
                const Prepared& p = prepared_[i];
                if (!p.drawable || !camera.seesLayer(p.layer) || !frustum.intersects(p.bounds)) continue;
                add(i, p.bounds, p.blended, p.untested);
            } else {
                if (!drawable(*r) || !camera.seesLayer(r->gameObject().layer())) continue;
                Bounds b = r->worldBounds();
                if (!frustum.intersects(b)) continue;
                bool blended = r->material->isBlended();
                add(i, b, blended, !blended && r->material->shader == ShaderKind::UnlitTextureVertexColor);
            }
        }
    }
    // Near first, so the depth test rejects hidden pixels before they are shaded; only where every opaque item
    // is depth-tested, since the UI's kind draws over what came before it and needs its registration order.
    // Equal depths keep registration order so the picture does not flicker between frames.
    if (!anyUntested) {
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.depth != b.depth) return a.depth < b.depth;
            return a.order < b.order;
        });
    }
    // Blended: far first.
    std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    items_.insert(items_.end(), blended_.begin(), blended_.end());
    return items_;
}

SceneLighting RenderSystem::lighting() const {
    SceneLighting l{ambientLight, {0, -1, 0}, {0, 0, 0, 1}};
    for (Light* light : lights_) {
        if (!light->isActiveAndEnabled()) continue;
        l.direction = light->direction();
        l.color = {light->color.r * light->intensity, light->color.g * light->intensity,
                   light->color.b * light->intensity, 1};
        break;
    }
    return l;
}

void RenderSystem::render() {
    backend_->beginFrame();
    const std::vector<Camera*>& cams = camerasInDrawOrder();
    SceneLighting light = lighting();
    for (size_t i = 0; i < cams.size(); ++i) backend_->drawCamera(*cams[i], buildDrawList(*cams[i]), light);
    // The next frame's scripts may change anything.
    preparedValid_ = false;
    if (overlayMesh_ && overlayMaterial_) backend_->drawOverlay(*overlayMesh_, *overlayMaterial_);
    if (!screenshotPath_.empty()) {
        int w = 0, h = 0;
        lastScreenshotOk_ = backend_->readPixels(w, h, pixels_) && writePng(screenshotPath_, w, h, pixels_);
        if (!lastScreenshotOk_) Log::warning("screenshot '", screenshotPath_, "' was not written");
        screenshotPath_.clear();
    }
    backend_->endFrame();
}

void RenderSystem::setOverlay(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material) {
    overlayMesh_ = std::move(mesh);
    overlayMaterial_ = std::move(material);
}

void RenderSystem::clearOverlay() {
    overlayMesh_.reset();
    overlayMaterial_.reset();
}

void RenderSystem::requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

}  // namespace eng
