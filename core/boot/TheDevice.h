// The device's performance tier from its memory: 3 above 720 MB, 1 at 512 MB or less, 2 between.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace ruckmill {

class TheDevice : public eng::Component {
public:
    static constexpr int64_t QUALITY_LOW_MEM_LIMIT = 720;
    static constexpr int64_t QUALITY_LOWEST_MEM_LIMIT = 512;

    static inline int32_t performanceTier = 0;
    // Set by the --tier option: replaces the memory's answer (0: none).
    static inline int32_t tierOverride = 0;

    static int32_t tierForMemory(int64_t megabytes);

    void awake() override;
};

}  // namespace ruckmill
