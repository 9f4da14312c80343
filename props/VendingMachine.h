// The vending machine: coin spouts that pour physics coins while it stands, and a death that lets its loose
// parts fall free.
#pragma once

#include <vector>

#include "platform/physics/Joint.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "props/AbstractHealth.h"

namespace ruckmill {

class VendingMachineCoinSpawnr : public eng::Component {
public:
    // The round module halves it at every round entry.
    static inline float minDelay = 0.02f;

    eng::Handle<eng::GameObject> targetTransform;
    float minMagnitude = 0.3f;
    int maxCount = 0;
    int count = 0;
    float lastSpawnded = 0.f;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void onExitGame();
};

class VendingMachineDeath : public AbstractHealth {
public:
    std::vector<eng::Handle<eng::Joint>> myJoints;
    std::vector<eng::Handle<VendingMachineCoinSpawnr>> coinsSpanwers;

    void changeHealthBy(int change) override;
    void die() override;

private:
    bool died_ = false;
};

}  // namespace ruckmill
