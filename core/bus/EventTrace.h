// Prints every bus event as it is delivered (frame, game time, id, name and the payload's main value): for
// scenario tests and diagnosis.
#pragma once

#include <ostream>

#include "core/bus/PEventObject.h"

namespace ruckmill {

class EventTrace {
public:
    static void setSink(std::ostream* out) { sink_ = out; }
    static bool enabled() { return sink_ != nullptr; }
    static void write(const PEventObject& e);

private:
    static inline std::ostream* sink_ = nullptr;
};

}  // namespace ruckmill
