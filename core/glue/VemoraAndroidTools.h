// The device's Android API level, read once from the system and kept.
#pragma once

#include <cstdint>

namespace ruckmill {

class VemoraAndroidTools {
public:
    static constexpr int32_t ANDROID_API_UNINITIALIZED = -665;
    static constexpr int32_t UNKNOWN_ANDROID_API_LEVEL = -666;
    static constexpr int32_t ANDROID_API_15_ICE_CREAM_SANDWICH_MR1 = 15;

    static int32_t apiLevel();
    static void setApiLevel(int32_t level) { m_apiLevel = level; }

    static inline int32_t m_apiLevel = ANDROID_API_UNINITIALIZED;
};

}  // namespace ruckmill
