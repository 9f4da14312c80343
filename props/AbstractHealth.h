// Hit points of a prop, car part, vending machine or the character. Damage arrives only as a negative
// change through changeHealthBy; at zero the ordered death reactions run and the object is removed.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "props/AbstractDeathPiece.h"

namespace ruckmill {

class AbstractHealth : public eng::Component {
public:
    bool isInvulnerable = false;
    bool isAlive = true;
    int maxHealth = 100;
    int currentHealth = 100;
    // Handles, so a reaction removed before the death reads as an empty entry instead of dangling.
    std::vector<eng::Handle<AbstractDeathPiece>> deathComponents;
    bool destroyOnDie = true;

    void awake() override;
    const eng::MessageTable* messageTable() const override;

    virtual void changeHealthBy(int change);
    virtual void healToFull();
    virtual int getMaxHealth() const { return maxHealth; }
    virtual void die();
    virtual void setHealthMultiplier(float f);
    virtual void setHealthAddition(int n);
    virtual void setHealth(int hp);
    virtual void setInvulrable(bool invulnerable);

    // The reactions of this object and its children, inactive ones included, in hierarchy order.
    void collectDeathComponents();
    // True from the start of the death until the object is gone: a second die() during the reactions
    // (a reaction that damages its own prop, a handler that kills it again) does nothing.
    bool isDying() const { return dying_; }

private:
    bool dying_ = false;
};

}  // namespace ruckmill
