#include "core/bus/EventTrace.h"

#include <cstdio>

#include "platform/time/Time.h"

namespace ruckmill {

void EventTrace::write(PEvent id) {
    if (!sink_) return;
    char line[128];
    std::snprintf(line, sizeof line, "event frame=%lld time=%.3f id=%d name=", static_cast<long long>(eng::Time::frameCount()),
                  eng::Time::timeAsDouble(), static_cast<int>(id));
    *sink_ << line << pEventName(id) << "\n";
}

}  // namespace ruckmill
