/*
 * Writes one text line per bus event to the sink, built in pieces: a header, the event's name,
 * then a value picked by the payload's runtime class. A payload matching none of the tested
 * classes ends after its name.
 */
#include "core/bus/EventTrace.h"

#include <cstdio>

#include "core/bus/GamePayloads.h"
#include "platform/time/Time.h"

namespace ruckmill {

void EventTrace::write(const PEventObject& e) {
    if (observer_) observer_(e);
    if (!sink_) return;
    // The name is streamed separately, so its length never counts against this buffer.
    char line[160];
    std::snprintf(line, sizeof line,
                  "event frame=%lld time=%.3f id=%d name=", static_cast<long long>(eng::Time::frameCount()),
                  eng::Time::timeAsDouble(), static_cast<int>(e.m_event));
    *sink_ << line << pEventName(e.m_event);
    // The payload's main value, so a scenario can tell which sound, text or score went out.
    if (auto* m = dynamic_cast<const MessagePEventObject*>(&e)) {
        *sink_ << " message=" << m->m_message;
    } else if (auto* c = dynamic_cast<const CoinPEventObject*>(&e)) {
        *sink_ << " value=" << c->coinCount;
    } else if (auto* s = dynamic_cast<const ScorePEventObject*>(&e)) {
        *sink_ << " value=" << s->scoreCount;
    } else if (auto* i = dynamic_cast<const IntPEventObject*>(&e)) {
        *sink_ << " value=" << i->m_int;
    } else if (auto* f = dynamic_cast<const FloatPEventObject*>(&e)) {
        // The header is already in the sink, so its buffer can be reused; 0.5 prints as
        // value=0.500.
        std::snprintf(line, sizeof line, " value=%.3f", f->m_float);
        *sink_ << line;
    }
    *sink_ << "\n";
}

}  // namespace ruckmill
