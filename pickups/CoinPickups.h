// The other coin pickups (the coin burst and the diamond) and the character's two coin components: the
// collector that picks up what it touches and the magnet that pulls the physics coins in.
#pragma once

#include <vector>

#include "pickups/CollectableItem.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
class Collider;
}

namespace ruckmill {

class CollectableCoinExploder : public CollectableItem {
public:
    static constexpr int BURST_COINS = 12;
    static constexpr float BURST_HEIGHT = 6.f;
    static inline eng::Event<int> coinPickedUp;

    int coinValue = 1;

    void collect(eng::GameObject& collector) override;
};

class CollectableDiamond : public PowerUpItem {
public:
    int coinCount = 25;

    void collect(eng::GameObject& collector) override;
};

class CoinCollector : public eng::Component {
public:
    void onTriggerEnter(eng::Collider& other) override;
};

class CoinMagnet : public eng::Component {
public:
    static constexpr size_t RESERVED_COINS = 512;

    std::vector<eng::Handle<eng::Rigidbody>> coins;
    float speed = 400.f;
    eng::Vector3 currentPosition;
    int count = 0;

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void AddCoin(eng::GameObject* coin);
};

}  // namespace ruckmill
