// One death reaction of a breakable thing: its health runs them in order when the hit points reach zero.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class AbstractDeathPiece : public eng::Component {
public:
    virtual void die() {}
};

}  // namespace ruckmill
