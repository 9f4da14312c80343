/*
 * Measures real time in seconds since construction, using the steady clock so that changes to the
 * system time cannot move it backwards.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace eng {
namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : origin_(steadySeconds()) {}
double RealClock::now() { return steadySeconds() - origin_; }

}  // namespace eng
