// Stand-in until the one-shot effects are built.
#pragma once

#include <string>

#include "platform/math/Vector.h"

namespace ruckmill {

class VisualEffects {
public:
    // Stand-in: will start a one-shot effect; for now it only counts them.
    static void CreateEffect(const std::string& /*name*/, eng::Vector3 /*position*/) { ++created; }
    static inline int created = 0;
};

}  // namespace ruckmill
