/*
 * Reads the SDK level on the first call and caches it; a failed read stores -666 rather than -665,
 * so it is not tried again.
 */
#include "core/glue/VemoraAndroidTools.h"

#include "platform/os/AndroidBridge.h"

namespace ruckmill {

int32_t VemoraAndroidTools::apiLevel() {
    if (m_apiLevel == ANDROID_API_UNINITIALIZED)
        m_apiLevel = eng::AndroidBridge::staticIntField("android/os/Build$VERSION", "SDK_INT")
                         .value_or(UNKNOWN_ANDROID_API_LEVEL);
    return m_apiLevel;
}

}  // namespace ruckmill
