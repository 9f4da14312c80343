// Prints every bus event as it is delivered (frame, game time, id, name): for scenario tests and diagnosis.
#pragma once

#include <ostream>

#include "core/bus/PEvent.h"

namespace ruckmill {

class EventTrace {
public:
    static void setSink(std::ostream* out) { sink_ = out; }
    static bool enabled() { return sink_ != nullptr; }
    static void write(PEvent id);

private:
    static inline std::ostream* sink_ = nullptr;
};

}  // namespace ruckmill
