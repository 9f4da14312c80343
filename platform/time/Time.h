// Game time (scaled, capped by a maximum frame delta), real time, the fixed step and the frame count.
#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0.0;          // game seconds at the start of this frame
    double realTime = 0.0;      // real seconds at the start of this frame
    double fixedTime = 0.0;     // game seconds at the latest fixed step
    float deltaTime = 0.f;      // this frame's game delta
    float realDeltaTime = 0.f;  // this frame's real delta
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

// Read access for everyone; the frame loop writes. All calls go to the running engine.
class Time {
public:
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float deltaTime();  // the fixed step while fixed-step hooks run, as physics code expects
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static int64_t frameCount();
    static int64_t fixedStepCount();
    static bool inFixedStep();
    static double timeAsDouble();
    static double realTimeAsDouble();

    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float step);
    static void setMaximumDeltaTime(float seconds);
};

}  // namespace eng
