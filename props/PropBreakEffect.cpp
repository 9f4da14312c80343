/*
 * Turns a prop's death into loose physics bodies: die() first counts the break towards a coin,
 * then throws pieces of the target kind. Both steps borrow objects from the pool and kick those
 * that carry a body with an explosion force. The file cabinet first draws from a bag shared by all
 * cabinets, and a winning draw replaces the whole usual break with a coin shower. The bag must be
 * filled by createCoinShuffle before a draw can win.
 */
#include "props/PropBreakEffect.h"

#include "core/boot/TheDevice.h"
#include "pickups/CoinSpawner.h"
#include "pickups/PropBreakPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {

// Pieces and showers burst from this height, whatever the prop's own.
constexpr float BURST_HEIGHT = 5.5f;

eng::Rigidbody* bodyOf(eng::GameObject* piece) { return piece ? piece->getComponent<eng::Rigidbody>() : nullptr; }

}  // namespace

void PropBreakEffect::setPieceLimits(int min, int max) {
    bool light = TheDevice::performanceTier == 1;
    // The piece draw excludes its upper bound, so tier 1 throws exactly one piece.
    m_minPieceAmount = light ? 1 : min;
    m_maxPieceAmount = light ? 2 : max;
}

void PropBreakEffect::coinCheck() {
    if (!CoinSpawner::coinsAllowed()) return;
    ++CoinCount;
    // The count advances only while coins are allowed. A divider of zero or less turns the drop
    // off before the modulo could divide by zero; with 2, counts 2, 4 and 6 drop a coin.
    if (coinDivider <= 0 || CoinCount % coinDivider != 0) return;
    eng::Vector3 at = transform().position();
    eng::GameObject* coin =
        PropBreakPool::borrow(Break::breakCoin, at + eng::Random::insideUnitSphere(), eng::Quaternion::identity());
    if (eng::Rigidbody* body = bodyOf(coin))
        body->addExplosionForce(static_cast<float>(eng::Random::range(5, 10)), at, 30.f, 2.f, eng::ForceMode::Impulse);
}

void PropBreakEffect::throwPieces() {
    if (target == Break::none) return;
    int n = eng::Random::range(m_minPieceAmount, m_maxPieceAmount);
    eng::Vector3 p = transform().position();
    eng::Vector3 c{p.x, BURST_HEIGHT, p.z};
    for (int i = 0; i < n; ++i) {
        // Ten times 1 to 90 gives 10 to 900 degrees, which wraps round the full circle: 450 points
        // the same way as 90.
        float heading = eng::Random::range(1.f, 90.f) * 10.f;
        eng::Vector3 dir = eng::Quaternion::euler(0.f, heading, 0.f) * eng::Vector3::forward();
        eng::Vector3 spot = c + dir * eng::Random::range(0.1f, 1.f);
        eng::GameObject* piece = PropBreakPool::borrow(target, spot, eng::Quaternion::identity());
        if (eng::Rigidbody* body = bodyOf(piece))
            body->addExplosionForce(static_cast<float>(eng::Random::range(100, 200)), c, 30.f, 2.f,
                                    eng::ForceMode::Impulse);
    }
}

void PropBreakEffect::die() {
    coinCheck();
    throwPieces();
}

void CustomFileCabinetBreakEffect::createCoinShuffle(int coins, int pieces) {
    isCoin = std::make_unique<ShuffleBag<bool>>(20);
    isCoin->Add(true, coins);
    // No shuffle up front: every draw is a random pick among the entries left in the cycle.
    isCoin->Add(false, pieces);
}

bool CustomFileCabinetBreakEffect::drawCoin() { return isCoin && isCoin->size() > 0 && isCoin->getNext(); }

void CustomFileCabinetBreakEffect::die() {
    // The flag is tested first, so a cabinet broken while coins are off uses up no draw.
    if (coinsAllowed && drawCoin()) {
        coinShower();
        // Skipping the base reaction means that no pieces fly and CoinCount stays as it is.
        return;
    }
    PropBreakEffect::die();
}

void CustomFileCabinetBreakEffect::coinShower() {
    eng::Vector3 p = transform().position();
    eng::Vector3 c{p.x, BURST_HEIGHT, p.z};
    int n = eng::Random::range(2, 5);
    for (int i = 0; i < n; ++i) {
        eng::GameObject* coin =
            PropBreakPool::borrow("breakCoin", c + eng::Random::insideUnitSphere(), eng::Quaternion::identity());
        eng::Rigidbody* body = bodyOf(coin);
        if (!body) continue;
        body->addExplosionForce(10.f, c, static_cast<float>(eng::Random::range(10, 20)), 2.f, eng::ForceMode::Impulse);
        eng::Vector3 spin{static_cast<float>(eng::Random::range(0, 360)),
                          static_cast<float>(eng::Random::range(0, 360)),
                          static_cast<float>(eng::Random::range(0, 360))};
        body->addRelativeTorque(spin * static_cast<float>(eng::Random::range(5, 100)));
    }
}

}  // namespace ruckmill
