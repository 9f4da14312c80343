// Gives a lent break piece back `returnTime` seconds of game time after each loan, seen or not.
#pragma once

#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class ReturnToPoolTimed : public eng::Component {
public:
    float returnTime = 15.f;

    void onEnable() override;

private:
    eng::Routine returnLater();
};

}  // namespace ruckmill
