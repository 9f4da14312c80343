/*
 * Each spout throws at most one borrowed coin per frame while its target sits high enough above
 * it, and removes itself once its random quota is spent or the round is left. The machine's health
 * ends in a death that frees the jointed bodies and then removes the spouts, so pouring stops with
 * it.
 */
#include "props/VendingMachine.h"

#include <algorithm>

#include "core/RoundLink.h"
#include "core/util/Vector.h"
#include "pickups/PropBreakPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace ruckmill {

void VendingMachineCoinSpawnr::awake() { maxCount = eng::Random::range(200, 2000); }

// A round left while the machine pours (from the pause screen, say) must not go on pouring coins behind the
// menu: up to two thousand of them, past the pool, in the menu's and the shop's frames.
void VendingMachineCoinSpawnr::start() {
    if (RoundLink::exitGame) RoundLink::exitGame->removeThenAdd(this, &VendingMachineCoinSpawnr::onExitGame);
}

void VendingMachineCoinSpawnr::onDestroy() {
    if (RoundLink::exitGame) RoundLink::exitGame->remove(this, &VendingMachineCoinSpawnr::onExitGame);
}

void VendingMachineCoinSpawnr::onExitGame() { eng::GameObject::destroy(this); }

void VendingMachineCoinSpawnr::update() {
    eng::GameObject* target = targetTransform.get();
    bool pouring = false;
    if (target) pouring = target->transform().position().y - transform().position().y > minMagnitude;
    if (pouring && eng::Time::time() > lastSpawnded + minDelay) {
        lastSpawnded = eng::Time::time();
        eng::GameObject* coin =
            PropBreakPool::borrow(Break::breakCoin, transform().position(), eng::Quaternion::identity());
        if (coin) {
            if (auto* body = coin->getComponent<eng::Rigidbody>()) {
                body->addForce(transform().forward() * static_cast<float>(eng::Random::range(5, 30)),
                               eng::ForceMode::Impulse);
                eng::Vector3 spin = transform().inverseTransformDirection(eng::Random::onUnitSphere());
                body->addTorque(spin * static_cast<float>(eng::Random::range(100, 400)),
                                eng::ForceMode::VelocityChange);
            }
        }
        // Counts attempts, even when the pool lent no coin, so an empty pool still uses up the
        // quota. With maxCount 200, the 201st attempt removes the spout.
        if (++count > maxCount) {
            eng::GameObject::destroy(this);
            return;
        }
    }
    // Turns even while nothing pours; coins leave along forward, so the turn spreads their
    // directions.
    transform().rotate(Vector::up * (200.f * eng::Time::deltaTime()));
}

void VendingMachineDeath::changeHealthBy(int change) {
    // Health 20 with a change of -50 stops at 0 and dies; healing stops at maxHealth.
    currentHealth = std::clamp(currentHealth + change, 0, maxHealth);
    if (currentHealth == 0) die();
}

void VendingMachineDeath::die() {
    // Knocked to zero again while its parts fall: the machine comes apart once.
    if (died_) return;
    died_ = true;
    for (const eng::Handle<eng::Joint>& h : myJoints) {
        eng::Joint* joint = h.get();
        // A joint may already be gone by now, so its handle is checked first.
        if (!joint) continue;
        if (auto* body = joint->getComponent<eng::Rigidbody>()) {
            body->setConstraints(eng::CONSTRAIN_NONE);
            body->setVelocity(body->velocity() * 0.5f);
            body->setMass(60.f);
            body->setDrag(1.f);
            body->setAngularDrag(0.7f);
            body->setUseGravity(true);
        }
        eng::GameObject::destroy(joint);
    }
    for (const eng::Handle<VendingMachineCoinSpawnr>& s : coinsSpanwers)
        if (VendingMachineCoinSpawnr* spout = s.get()) eng::GameObject::destroy(spout);
    isAlive = false;
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
