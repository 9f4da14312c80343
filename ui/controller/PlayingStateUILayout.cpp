/*
 * Computes controller placements from the screen size and picks the one for a given player. The
 * shared layout is built on the first call of get, so the screen and the inverse scale factor must
 * be set before that; later changes do not reach it.
 */
#include "ui/controller/PlayingStateUILayout.h"

#include <algorithm>

#include "core/Hubward.h"
#include "platform/app/Screen.h"

namespace ruckmill {

using eng::Vector3;

PlayingStateUILayout PlayingStateUILayout::build(float w, float h, float k) {
    PlayingStateUILayout l;
    // Half the screen in UI units: a width of 2048 with k = 0.5 gives 512.
    float halfW = w * k / 2.f, halfH = h * k / 2.f;
    l.ControllerGroupTransformsIpad = {EntityTransform(0, -halfH, 0, 0.9f), EntityTransform(-halfW, 0, -90, 0.75f),
                                       EntityTransform(halfW, 0, 90, 0.75f)};
    l.ControllerGroupTransformsIphone = {EntityTransform(0, -halfH, 0, 1), EntityTransform(-halfW, 0, -90, 1),
                                         EntityTransform(halfW, 0, 90, 1)};
    l.controllerMovePositionSingleIpad = {-halfW + 210, 150, 0};
    l.controllerAttackPositionSingleIpad = {halfW - 210, 150, 0};
    // With two players the groups are turned by 90 degrees, so their x axis runs along the
    // screen's height and halfH limits it.
    l.controllerMovePositionDualIpad = {-halfH + 140, 120, 0};
    l.controllerAttackPositionDualIpad = {halfH - 140, 120, 0};
    l.controllerMovePositionSingleIphone = l.controllerMovePositionSingleIpad + Vector3(30, 40, 0);
    l.controllerAttackPositionSingleIphone = l.controllerAttackPositionSingleIpad + Vector3(-30, 40, 0);
    l.controllerMovePositionDualIphone = l.controllerMovePositionDualIpad + Vector3(15, 10, 0);
    l.controllerAttackPositionDualIphone = l.controllerAttackPositionDualIpad + Vector3(-15, 10, 0);
    return l;
}

const PlayingStateUILayout& PlayingStateUILayout::get() {
    static const PlayingStateUILayout layout =
        build(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()),
              Hubward::screenInverseScaleFactor);
    return layout;
}

const EntityTransform& PlayingStateUILayout::groupTransform(int playerIndex, int playerCount,
                                                            float screenScaleFactor) const {
    // One player gives 0, the bottom edge. With two, player 0 gives 1, the left edge, and player 1
    // gives 2, the right. Anything beyond is clamped into the table.
    int i = std::clamp(playerIndex + playerCount - 1, 0, 2);
    return screenScaleFactor < 1.f ? ControllerGroupTransformsIphone[i] : ControllerGroupTransformsIpad[i];
}

}  // namespace ruckmill
