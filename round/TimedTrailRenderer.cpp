/*
 * The trail samples its transform into timed points while emitting and turns them into a
 * camera-facing ribbon mesh on a separate object. Each update first adds or moves the newest
 * point, then drops expired ones and rewrites the mesh arrays. Colour and width come from tables
 * read by a point's age. When emission has ended and the last point has expired, autoDestruct
 * removes both the ribbon and this object.
 */
#include "round/TimedTrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "round/GameCamera.h"

namespace ruckmill {

namespace {

// A swing lives well under a second; this many points cover a long life at a high frame rate.
constexpr size_t POINT_RESERVE = 128;

float angleBetween(eng::Vector3 a, eng::Vector3 b) {
    float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A segment without length has no direction; 0 avoids a division by zero.
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float cosine = std::clamp(eng::Vector3::dot(a, b) / denominator, -1.f, 1.f);
    return std::acos(cosine) * eng::RAD2DEG;
}

eng::Color lerpColor(eng::Color a, eng::Color b, float t) {
    t = eng::math::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The two table entries around t × (count − 1) and how far between them t lies. The upper one is kept at 1 or
// more, so the first stretch of the table always blends towards its second entry.
template <typename T, typename Lerp>
T sampleTable(const std::vector<T>& table, float t, Lerp lerp) {
    int last = static_cast<int>(table.size()) - 1;
    // With three entries and t = 0.75, k is 1.5: entries 1 and 2 are blended halfway. A t that is
    // not finite reads the start of the table.
    float k = std::isfinite(t) ? t * static_cast<float>(last) : 0.f;
    int lower = static_cast<int>(std::floor(k));
    int upper = static_cast<int>(std::ceil(k));
    upper = upper < 1 ? 1 : (upper > last ? last : upper);
    lower = std::clamp(lower, 0, last);
    // In a table of one entry the upper index was raised to 1 above and comes back to 0 here.
    upper = std::clamp(upper, 0, last);
    float between = eng::math::inverseLerp(static_cast<float>(lower), static_cast<float>(upper), k);
    return lerp(table[static_cast<size_t>(lower)], table[static_cast<size_t>(upper)], between);
}

}  // namespace

eng::Color TimedTrailRenderer::colorAt(const std::vector<eng::Color>& table, float t) {
    // Without a table the trail is white and fades to transparent over its life.
    if (table.empty()) return lerpColor({1, 1, 1, 1}, {1, 1, 1, 0}, t);
    return sampleTable(table, t, lerpColor);
}

float TimedTrailRenderer::sizeAt(const std::vector<float>& table, float t) {
    if (table.empty()) return 1.f;
    return sampleTable(table, t, eng::math::lerp);
}

const eng::MessageTable* TimedTrailRenderer::messageTable() const {
    static const eng::MessageTable table =
        eng::MessageTable().on("OnPrepareScene", &TimedTrailRenderer::OnPrepareScene);
    return &table;
}

void TimedTrailRenderer::awake() { points_.reserve(POINT_RESERVE); }

void TimedTrailRenderer::onEnable() {
    // Movement is measured from where the trail is enabled, not from where it was last used.
    lastPosition_ = transform().position();
    // A material that is already set is kept; the default is made once and reused when the trail
    // is enabled again.
    if (!material) {
        material = std::make_shared<eng::Material>(eng::ShaderKind::Billboard, "Trail");
        material->blend = eng::BlendMode::AlphaBlend;
    }
    mesh_ = std::make_shared<eng::Mesh>(RIBBON_NAME);
    // Each point gives two vertices, and each segment between points six indices.
    mesh_->vertices().reserve(POINT_RESERVE * 2);
    mesh_->colors().reserve(POINT_RESERVE * 2);
    mesh_->uvs().reserve(POINT_RESERVE * 2);
    mesh_->triangles().reserve(POINT_RESERVE * 6);
    // The ribbon is not made a child of this object, because rebuild writes world positions that
    // must not move along with the blade.
    eng::GameObject* ribbon = eng::GameObject::create(RIBBON_NAME);
    ribbon->addComponent<eng::MeshRenderer>(mesh_, material);
    o_ = ribbon;
}

void TimedTrailRenderer::onDisable() {
    mesh_.reset();
    destroyRibbon();
}

void TimedTrailRenderer::onDestroy() { destroyRibbon(); }

void TimedTrailRenderer::destroyRibbon() {
    if (eng::GameObject* ribbon = o_.get()) eng::GameObject::destroy(ribbon);
    o_.reset();
}

void TimedTrailRenderer::update() {
    // Waiting for the points to run out lets the trail fade after emission stops, instead of
    // vanishing at once.
    if (!emit && points_.empty() && autoDestruct) {
        destroyRibbon();
        eng::GameObject::destroy(&gameObject());
        return;
    }
    // The world camera, which the rig drives: the camera tagged as the main one draws the 2D UI.
    eng::Camera* camera = GameCamera::cam.get();
    if (!camera) return;
    float now = eng::Time::time();
    if (emit) sample(transform().position(), now);
    // Marks the last point of a finished stretch, so a later stretch is not joined to it.
    if (!emit && lastFrameEmit_ && !points_.empty()) points_.back().lineBreak = true;
    lastFrameEmit_ = emit;
    // needsRebuild reads the first and last point and must not run on an empty list. With fewer
    // than two points the check is skipped, so the remaining one can still expire.
    if (points_.size() >= 2 && !needsRebuild(*camera, now)) return;
    lastRebuildTime_ = now;
    std::erase_if(points_, [&](const Point& p) { return now - p.timeCreated > lifeTime; });
    if (points_.size() < 2 || !mesh_ || !o_) return;
    rebuild(*camera, now);
}

void TimedTrailRenderer::sample(eng::Vector3 position, float now) {
    // The distance stays squared, and both distance limits are compared with it in that form: a
    // move of 0.5 gives 0.25.
    float d = (lastPosition_ - position).sqrMagnitude();
    size_t n = points_.size();
    bool add = false;
    if (d > minVertexDistance) {
        // An angle needs two segments and so three points; until then, passing the minimum
        // distance is enough. Later a point is added for a long move or a sharp bend.
        if (n < 3 || d > maxVertexDistance)
            add = true;
        else
            add = angleBetween(points_[n - 2].position - points_[n - 3].position,
                               points_[n - 1].position - points_[n - 2].position) > maxAngle;
    }
    if (add) {
        points_.push_back({now, position, false});
        lastPosition_ = position;
    } else if (n > 0) {
        // The ribbon's head follows the blade between points.
        points_.back().position = position;
        // Renewing the time keeps the head young while the trail emits, even when the blade stands
        // still.
        points_.back().timeCreated = now;
    }
}

bool TimedTrailRenderer::needsRebuild(const eng::Camera& camera, float now) {
    eng::Vector3 first = camera.worldToScreenPoint(points_.front().position);
    eng::Vector3 last = camera.worldToScreenPoint(points_.back().position);
    // The stored ends lose their depth while the current ones keep it, so the depth counts as movement and a
    // trail at any ordinary distance is rebuilt every frame.
    lastCameraPosition1_.z = 0.f;
    lastCameraPosition2_.z = 0.f;
    float moved = (lastCameraPosition1_ - first).magnitude() + (lastCameraPosition2_ - last).magnitude();
    // The mesh is left alone only when both ends have moved little on screen and the last rebuild
    // is recent.
    if (moved <= static_cast<float>(movePixelsForRebuild) && now - lastRebuildTime_ <= maxRebuildTime) return false;
    // Stored only when a rebuild follows, so slow movement adds up until it passes the limit.
    lastCameraPosition1_ = first;
    lastCameraPosition2_ = last;
    return true;
}

void TimedTrailRenderer::rebuild(const eng::Camera& camera, float now) {
    const size_t n = points_.size();
    const eng::Vector3 eye = camera.transform().position();
    std::vector<eng::Vector3>& vertices = mesh_->vertices();
    std::vector<eng::Color>& colours = mesh_->colors();
    std::vector<eng::Vector2>& uvs = mesh_->uvs();
    std::vector<uint32_t>& triangles = mesh_->triangles();
    vertices.resize(n * 2);
    colours.resize(n * 2);
    uvs.resize(n * 2);
    // A segment after a line break keeps its six zeros: no triangle joins the two stretches.
    triangles.assign((n - 1) * 6, 0u);
    float length = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        // t runs from 0 for a new point to 1 at the end of its life; a life of zero counts as
        // already over.
        float t = lifeTime > 0.f ? (now - p.timeCreated) / lifeTime : 1.f;
        eng::Color colour = colorAt(colors, t);
        float width = sizeAt(sizes, t);
        // The first point has no predecessor and uses the segment ahead, subtracted so that it
        // also points from newer to older. The other way round, its two edges would swap and twist
        // the ribbon.
        eng::Vector3 direction = i == 0 ? p.position - points_[1].position : points_[i - 1].position - p.position;
        // Perpendicular to both the segment and the line to the eye, so the ribbon's flat side
        // faces the camera.
        eng::Vector3 side = eng::Vector3::cross(direction, eye - p.position).normalized();
        vertices[i * 2] = p.position + side * (width * 0.5f);
        vertices[i * 2 + 1] = p.position - side * (width * 0.5f);
        colours[i * 2] = colour;
        colours[i * 2 + 1] = colour;
        // The texture runs along the ribbon by the length gathered so far and across it from 0 to
        // 1.
        uvs[i * 2] = {length * uvLengthScale, 0.f};
        uvs[i * 2 + 1] = {length * uvLengthScale, 1.f};
        if (i > 0 && !points_[i - 1].lineBreak) {
            auto v = static_cast<uint32_t>(i * 2);
            uint32_t* tri = &triangles[(i - 1) * 6];
            // Two triangles fill the quad between this pair and the one before: for i = 1, v is 2
            // and they are 0, 1, 2 and 3, 2, 1.
            tri[0] = v - 2;
            tri[1] = v - 1;
            tri[2] = v;
            tri[3] = v + 1;
            tri[4] = v;
            tri[5] = v - 1;
            float segment = (p.position - points_[i - 1].position).sqrMagnitude();
            // The cheaper mode adds squared lengths, so a segment of length 2 counts as 4 and long
            // segments take more of the texture.
            length += higherQualityUVs ? std::sqrt(segment) : segment;
        }
    }
    // The arrays were written in place through references, so the mesh has to be told which of
    // them changed.
    mesh_->markChanged(eng::MeshArray::Colors);
    mesh_->markChanged(eng::MeshArray::Uvs);
    mesh_->markChanged(eng::MeshArray::Vertices);
    mesh_->markChanged(eng::MeshArray::Indices);
}

}  // namespace ruckmill
