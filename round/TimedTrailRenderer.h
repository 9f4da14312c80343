// The weapon trail: a ribbon mesh through points sampled along the blade's path, each point fading out over a
// fixed time. The ribbon is a separate root object, built in world space and turned towards the world camera.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Camera;
}

namespace ruckmill {

class TimedTrailRenderer : public eng::Component {
public:
    struct Point {
        float timeCreated = 0.f;
        eng::Vector3 position;
        bool lineBreak = false;
    };

    static constexpr const char* RIBBON_NAME = "Trail";

    bool emit = true;
    std::shared_ptr<eng::Material> material;
    float lifeTime = 1.f;
    std::vector<eng::Color> colors;  // over a point's age, newest first; empty: white fading out
    std::vector<float> sizes;        // likewise; empty: 1
    float uvLengthScale = 0.01f;
    bool higherQualityUVs = true;
    int movePixelsForRebuild = 6;
    float maxRebuildTime = 0.1f;
    // Both compared with the squared distance moved, so they act as squared lengths.
    float minVertexDistance = 0.1f;
    float maxVertexDistance = 10.f;
    float maxAngle = 3.f;
    bool autoDestruct = true;

    // The value over a point's age fraction t: the two entries around t × (count − 1), blended.
    static eng::Color colorAt(const std::vector<eng::Color>& table, float t);
    static float sizeAt(const std::vector<float>& table, float t);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;
    void OnPrepareScene() { destroyRibbon(); }

    const std::vector<Point>& points() const { return points_; }
    eng::GameObject* ribbon() const { return o_.get(); }
    const eng::Mesh* mesh() const { return mesh_.get(); }

private:
    void sample(eng::Vector3 position, float now);
    // False when the ends have hardly moved on screen and the last rebuild is recent.
    bool needsRebuild(const eng::Camera& camera, float now);
    void rebuild(const eng::Camera& camera, float now);
    void destroyRibbon();

    std::vector<Point> points_;
    eng::Handle<eng::GameObject> o_;
    std::shared_ptr<eng::Mesh> mesh_;
    eng::Vector3 lastPosition_;
    eng::Vector3 lastCameraPosition1_;
    eng::Vector3 lastCameraPosition2_;
    float lastRebuildTime_ = 0.f;
    bool lastFrameEmit_ = true;
};

}  // namespace ruckmill
