// Where the on-screen controller sits: group placements along the bottom and the two side edges for large
// and small screens, and the offsets of the joystick and the attack visual inside a group, in UI units
// with the origin at the screen centre.
#pragma once

#include <array>

#include "platform/math/Vector.h"
#include "ui/entity/FEntity.h"

namespace ruckmill {

struct PlayingStateUILayout {
    std::array<EntityTransform, 3> ControllerGroupTransformsIpad;
    std::array<EntityTransform, 3> ControllerGroupTransformsIphone;
    eng::Vector3 controllerMovePositionSingleIpad, controllerAttackPositionSingleIpad;
    eng::Vector3 controllerMovePositionDualIpad, controllerAttackPositionDualIpad;
    eng::Vector3 controllerMovePositionSingleIphone, controllerAttackPositionSingleIphone;
    eng::Vector3 controllerMovePositionDualIphone, controllerAttackPositionDualIphone;

    // Built once, at first use, from the screen of that moment.
    static const PlayingStateUILayout& get();
    // From a screen of w x h pixels and the core's inverse UI scale k.
    static PlayingStateUILayout build(float w, float h, float k);
    // The placement of one player's group: the small-screen table below a UI scale of 1.
    const EntityTransform& groupTransform(int playerIndex, int playerCount, float screenScaleFactor) const;
};

}  // namespace ruckmill
