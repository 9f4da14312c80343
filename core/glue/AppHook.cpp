/*
 * Calls a static boolean Java method through the bridge; a failed call and "not installed" both
 * come back as false.
 */
#include "core/glue/AppHook.h"

#include "platform/os/AndroidBridge.h"
#include "platform/os/Log.h"

namespace ruckmill {

bool AppHook::TestIfDunmereIsInstalled() {
    eng::AndroidBoolCall call = eng::AndroidBridge::callStaticBooleanWithActivity(HOOKING_CLASS, IS_INSTALLED);
    if (!call.ok) {
        eng::Log::warning("ERROR invoking Test", call.error);
        return false;
    }
    return call.value;
}

}  // namespace ruckmill
