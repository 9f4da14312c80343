/*
 * Funnels three platform signals through one flag, appIsActive, and raises events only when it
 * flips.
 */
#include "core/boot/AppSuspension.h"

namespace ruckmill {

void AppSuspension::onApplicationFocus(bool focused) { focused ? enter() : leave(); }
void AppSuspension::onApplicationPause(bool paused) { paused ? leave() : enter(); }
void AppSuspension::onApplicationQuit() { leave(); }

void AppSuspension::leave() {
    if (!appIsActive) return;
    // Flipped before raising, so a leave signalled from inside a listener returns early.
    appIsActive = false;
    suspendingAppEvent.raise();
    suspendedAppEvent.raise();
}

void AppSuspension::enter() {
    if (appIsActive) return;
    appIsActive = true;
    resumingAppEvent.raise();
}

}  // namespace ruckmill
