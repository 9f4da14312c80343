/*
 * Forwards each call to the running engine, so an engine must be current. Most values are those
 * stored for the frame, while realtimeSinceStartup asks the clock anew and can advance within a
 * frame.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/app/Engine.h"

namespace eng {
namespace {
TimeState& st() { return Engine::current().timeState(); }
}  // namespace

float Time::time() { return static_cast<float>(st().time); }
float Time::unscaledTime() { return static_cast<float>(st().realTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::current().clockNow()); }
float Time::deltaTime() { return st().inFixedStep ? st().fixedDeltaTime : st().deltaTime; }
float Time::unscaledDeltaTime() { return st().realDeltaTime; }
float Time::fixedDeltaTime() { return st().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(st().fixedTime); }
float Time::timeScale() { return st().timeScale; }
float Time::maximumDeltaTime() { return st().maximumDeltaTime; }
int64_t Time::frameCount() { return st().frameCount; }
int64_t Time::fixedStepCount() { return st().fixedStepCount; }
bool Time::inFixedStep() { return st().inFixedStep; }
double Time::timeAsDouble() { return st().time; }
double Time::realTimeAsDouble() { return st().realTime; }

// Negative scales become 0, which pauses game time; it cannot run backwards.
void Time::setTimeScale(float scale) { st().timeScale = std::max(0.f, scale); }
// The floor keeps the step above zero: 0 becomes 0.0001.
void Time::setFixedDeltaTime(float step) { st().fixedDeltaTime = std::max(0.0001f, step); }
void Time::setMaximumDeltaTime(float seconds) { st().maximumDeltaTime = std::max(0.0001f, seconds); }

}  // namespace eng
