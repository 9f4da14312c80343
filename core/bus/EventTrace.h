// Prints every bus event as it is delivered (frame, game time, id, name and the payload's main value): for
// scenario tests and diagnosis.
#pragma once

#include <ostream>

#include "core/bus/PEventObject.h"

namespace ruckmill {

class EventTrace {
public:
    static void setSink(std::ostream* out) { sink_ = out; }
    // Also hands every event to the observer (development drivers), when one is set.
    static void setObserver(void (*observer)(const PEventObject&)) { observer_ = observer; }
    static bool enabled() { return sink_ != nullptr || observer_ != nullptr; }
    static void write(const PEventObject& e);

private:
    static inline std::ostream* sink_ = nullptr;
    static inline void (*observer_)(const PEventObject&) = nullptr;
};

}  // namespace ruckmill
