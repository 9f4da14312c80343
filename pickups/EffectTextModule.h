// The big announcements in the middle of the screen, one after another by a priority rule, and the small
// score texts that pop up where a prop was destroyed, limited per frame and by distance.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "core/bus/AbstractModule.h"
#include "core/bus/GamePayloads.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"

namespace ruckmill {

class FontEngine;

class EffectTextModule : public AbstractModule {
public:
    // The round's camera object; the pickups sit below the round, so they find it by name.
    static constexpr const char* GAME_CAMERA_OBJECT = "GameCamera";

    float positionTweenXMinDefault = 5.f;
    float positionTweenYMinDefault = 40.f;
    FontEngine* fontEngine = nullptr;
    std::deque<std::shared_ptr<EffectTextPEventObject>> textQueue;
    float nextTextTime = 0.f;
    float minimumInterval = 0.38f;
    int maxTextPerFrame = 4;
    int64_t currentFrame = -1;
    int spawnedAtCurrentFrame = 0;
    float minSqrDist = 1.f;
    eng::Vector3 lastSpawnPos{};
    eng::Vector3 screenPosition{0.f, 100.f, 0.f};

    void start() override;
    void update() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void queueText(std::shared_ptr<EffectTextPEventObject> text);
    // False when the text was dropped by a limit or for want of a camera.
    bool showScoreText(const ScoreTextPEventObject& text);

private:
    FontEngine* fonts();
    eng::Camera* gameCamera();
    void showCentreText(const EffectTextPEventObject& text);

    eng::Handle<eng::Camera> gameCamera_;
    bool warnedNoCamera_ = false;
};

}  // namespace ruckmill
