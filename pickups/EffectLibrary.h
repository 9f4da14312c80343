// Stand-ins until the effect library and one-shot effects are built.
#pragma once

#include <string>

#include "platform/math/Vector.h"

namespace ruckmill {

class EffectLibrary {
public:
    // Stand-in: will load the effect templates by tier on first use.
    static void Instance() { created = true; }
    static inline bool created = false;
};

class VisualEffects {
public:
    // Stand-in: will start a one-shot effect; for now it only counts them.
    static void CreateEffect(const std::string& /*name*/, eng::Vector3 /*position*/) { ++created; }
    static inline int created = 0;
};

}  // namespace ruckmill
