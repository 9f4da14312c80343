/*
 * Turns trigger contacts into pickups and pulls physics coins towards the magnet's object.
 * CoinCollector finds the item behind a contact and calls its pickUp, which leads to the collect
 * overrides: the exploder throws out pooled coins, while the diamond pays at once over the bus.
 * CoinMagnet hears of coins through the static coinSpawned event and keeps handles to their
 * bodies, which it prunes as it applies the pull.
 */
#include "pickups/CoinPickups.h"

#include <string>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "pickups/CoinSpawner.h"
#include "pickups/CollectableBouncyCoin.h"
#include "pickups/CollectableCoin.h"
#include "pickups/PropBreakPool.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace ruckmill {

void CollectableCoinExploder::collect(eng::GameObject& /*collector*/) {
    // While coins are not allowed the pickup just disappears, with no burst and no coinPickedUp.
    if (CoinSpawner::areCoinsAllowed) {
        eng::Vector3 p = transform().position();
        // The burst starts at a fixed world height, whatever the pickup's own y.
        eng::Vector3 centre{p.x, BURST_HEIGHT, p.z};
        for (int i = 0; i < BURST_COINS; ++i) {
            // Gives 10 to 900 degrees; turns past 360 wrap round, so 450 points the same way as
            // 90.
            float yaw = eng::Random::range(1.f, 90.f) * 10.f;
            eng::Vector3 direction = eng::Quaternion::euler(0.f, yaw, 0.f) * eng::Vector3::forward();
            eng::Vector3 at = centre + direction * eng::Random::range(0.1f, 1.f);
            eng::GameObject* coin = PropBreakPool::borrow(Break::breakCoin, at, eng::Quaternion::identity());
            // A loan that yields nothing only makes the burst smaller.
            if (!coin) continue;
            if (auto* body = coin->getComponent<eng::Rigidbody>())
                body->addExplosionForce(15.f, centre, 30.f, 2.f, eng::ForceMode::Impulse);
        }
        coinPickedUp.raise(coinValue);
    }
    eng::GameObject::destroy(&gameObject());
}

void CollectableDiamond::collect(eng::GameObject& collector) {
    // Doubles the field itself, so the payout and the text agree: 25 pays 50 and shows $50. pickUp
    // lets a taken item through only once, which keeps the value from doubling again.
    coinCount *= 2;
    Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, coinCount, true));
    Hubward::dispatchEvent(std::make_shared<EffectTextPEventObject>(
        PEvent::EffectText, "EXTRA COINS\n$" + std::to_string(coinCount), FontColor::Gold, 1.f, FAlign::CENTER,
        FAlign::CENTER, EffectTextStyle::Default, 3));
    coinExplosionAt(transform().position());
    eng::GameObject::destroy(&gameObject());
    PowerUpItem::collect(collector);
}

void CoinCollector::onTriggerEnter(eng::Collider& other) {
    // A pickup's trigger may sit on a child of its body (the physics coins): the body's object carries it.
    CollectableItem* item = other.gameObject().getComponent<CollectableItem>();
    if (!item)
        if (eng::Rigidbody* body = other.attachedRigidbody()) item = body->gameObject().getComponent<CollectableItem>();
    if (item) item->pickUp(gameObject());
}

void CoinMagnet::awake() {
    coins.reserve(RESERVED_COINS);
    CollectableBouncyCoin::coinSpawned.removeThenAdd(this, &CoinMagnet::AddCoin);
}

// The event is static and outlives the magnet, so the subscription has to be taken back here.
void CoinMagnet::onDestroy() { CollectableBouncyCoin::coinSpawned.remove(this, &CoinMagnet::AddCoin); }

void CoinMagnet::AddCoin(eng::GameObject* coin) {
    if (!coin) return;
    if (auto* body = coin->getComponent<eng::Rigidbody>()) coins.emplace_back(body);
}

void CoinMagnet::fixedUpdate() {
    currentPosition = transform().position();
    count = static_cast<int>(coins.size());
    // With a step of 0.02, a coin 2 units away gets a force of 2 * 400 * 0.02 = 16.
    float step = eng::Time::fixedDeltaTime();
    // Runs backwards, so that erasing an entry shifts only those already handled.
    for (int i = count - 1; i >= 0; --i) {
        eng::Rigidbody* body = coins[static_cast<size_t>(i)].get();
        if (body && body->gameObject().activeInHierarchy()) {
            // The pull grows with the distance.
            body->addForce((currentPosition - body->transform().position()) * speed * step);
        } else {
            // Drops coins that are gone or inactive; a pooled coin is added again through
            // coinSpawned when it is next enabled.
            coins.erase(coins.begin() + i);
        }
    }
}

}  // namespace ruckmill
