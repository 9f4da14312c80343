// Stand-in until prop health lands: hit points clamped to 0..maxHealth, a death that removes the object.
#pragma once

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class AbstractHealth : public eng::Component {
public:
    bool isInvulnerable = false;
    bool isAlive = true;
    int maxHealth = 100;
    int currentHealth = 100;
    bool destroyOnDie = true;

    void awake() override {
        isAlive = true;
        currentHealth = maxHealth;
    }
    // Negative values hurt and positive ones heal: at 70 of 100, +50 gives 100. The guard stops
    // both, so a dead object can't be healed back.
    virtual void changeHealthBy(int change) {
        if (isInvulnerable || !isAlive) return;
        currentHealth = std::clamp(currentHealth + change, 0, maxHealth);
        if (currentHealth == 0) die();
    }
    virtual int getMaxHealth() const { return maxHealth; }
    virtual void die() {
        if (isInvulnerable || !isAlive) return;
        // Cleared before the destroy request, so a repeated call returns above, also when
        // destroyOnDie is false and the object stays.
        isAlive = false;
        if (destroyOnDie) eng::GameObject::destroy(&gameObject());
    }
    // Fills up to the new maximum. A negative hp becomes 0, which keeps the clamp range valid;
    // isAlive is untouched.
    virtual void setHealth(int hp) {
        maxHealth = std::max(hp, 0);
        currentHealth = maxHealth;
    }
    virtual void setInvulrable(bool invulnerable) { isInvulnerable = invulnerable; }
};

}  // namespace ruckmill
