/*
 * Adds up frame time in one shared instance and formats totals as text. The instance starts
 * paused, so its total stays put until startAt() or resume() clears that flag.
 */
#include "core/util/StopWatch.h"

#include <cmath>
#include <cstdio>

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

StopWatch& StopWatch::get() {
    // The handle reads empty when there is no live instance, and a new object is then made.
    if (StopWatch* s = instance_.get()) return *s;
    StopWatch* s = eng::GameObject::create("StopWatch")->addComponent<StopWatch>();
    instance_ = s;
    return *s;
}

void StopWatch::update() {
    if (!paused) elapsed += eng::Time::deltaTime();
}

void StopWatch::startAt(float from) {
    elapsed = from;
    setEnabled(true);
    paused = false;
}

void StopWatch::pause() {
    if (!enabled()) {
        eng::Log::info("Timer not enabled use starttimer instead");
        return;
    }
    paused = true;
}

void StopWatch::clear() {
    elapsed = recordedTime = 0.f;
    paused = false;
    setEnabled(false);
}

std::string StopWatch::format(float seconds) {
    // Only an exact zero gives dashes; a negative time is clamped further down and reads "00:00".
    if (seconds == 0.f) return "--:--:--";
    // Whole hundredths first, so float error cannot drop one.
    long long hundredths = std::llround(std::floor(seconds * 100.f + 1e-3f));
    if (hundredths < 0) hundredths = 0;
    // For 75.5 seconds there are 7550 hundredths: 1 minute, 15 seconds and 50 left over, shown as
    // "01:15:50".
    long long minutes = hundredths / 6000, secs = (hundredths / 100) % 60, rest = hundredths % 100;
    char buf[48];
    if (minutes == 0)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", secs, rest);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", minutes, secs, rest);
    return buf;
}

}  // namespace ruckmill
