// The character's own health: the round keeps it invulnerable while the controls are off; nothing in a
// round damages it.
#pragma once

#include "props/AbstractHealth.h"

namespace ruckmill {

class PlayerHealth : public AbstractHealth {
public:
    void die() override { AbstractHealth::die(); }
};

}  // namespace ruckmill
