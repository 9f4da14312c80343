/*
 * Keeps hit points between 0 and a maximum and turns reaching 0 into a single death. Changes go
 * through changeHealthBy, which calls die; that runs the reactions in list order, then clears
 * isAlive and, if asked, destroys the object. The setters for the maximum also refill the health.
 */
#include "props/AbstractHealth.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void AbstractHealth::awake() {
    isAlive = true;
    currentHealth = maxHealth;
}

const eng::MessageTable* AbstractHealth::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable().on("setInvulrable", &AbstractHealth::setInvulrable);
    return &table;
}

void AbstractHealth::changeHealthBy(int change) {
    // At 0 a positive change is ignored too, so healing cannot revive.
    if (!isAlive || isInvulnerable || currentHealth <= 0) return;
    // With 30 of 100, a change of -50 gives 0 and +200 gives 100.
    currentHealth = std::clamp(currentHealth + change, 0, maxHealth);
    if (currentHealth == 0) die();
}

void AbstractHealth::healToFull() { changeHealthBy(maxHealth - currentHealth); }

void AbstractHealth::die() {
    if (!isAlive || isInvulnerable || dying_) return;
    dying_ = true;
    for (const eng::Handle<AbstractDeathPiece>& entry : deathComponents) {
        AbstractDeathPiece* piece = entry.get();
        if (!piece) {
            eng::Log::warning(gameObject().name(), "has null");
            continue;
        }
        piece->die();
    }
    // Cleared after the loop, so reactions still see isAlive as true; isDying tells them apart.
    isAlive = false;
    if (destroyOnDie) eng::GameObject::destroy(&gameObject());
}

void AbstractHealth::setHealthMultiplier(float f) {
    // Fractions are cut off: 25 times 1.5 becomes 37.
    maxHealth = static_cast<int>(static_cast<float>(maxHealth) * f);
    currentHealth = maxHealth;
}

void AbstractHealth::setHealthAddition(int n) {
    maxHealth += n;
    currentHealth = maxHealth;
}

void AbstractHealth::setHealth(int hp) {
    maxHealth = hp;
    currentHealth = hp;
}

void AbstractHealth::setInvulrable(bool invulnerable) { isInvulnerable = invulnerable; }

void AbstractHealth::collectDeathComponents() {
    std::vector<AbstractDeathPiece*> found;
    gameObject().getComponentsInChildren<AbstractDeathPiece>(found, true);
    deathComponents.clear();
    deathComponents.reserve(found.size());
    for (AbstractDeathPiece* p : found) deathComponents.emplace_back(p);
}

}  // namespace ruckmill
