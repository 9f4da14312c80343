// The engine every test runs on: a virtual clock stepping 1/64 s (so times add up exactly), a seeded
// random stream, no window and no sound, and helpers to run frames or seconds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/app/Engine.h"

namespace eng::test {

constexpr double TEST_STEP = 1.0 / 64.0;

inline EngineSettings testSettings(uint32_t seed = 1) {
    EngineSettings s;
    s.seed = seed;
    s.virtualClock = true;
    s.virtualStep = TEST_STEP;
    s.screenWidth = 1280;
    s.screenHeight = 720;
    return s;
}

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine_(std::make_unique<Engine>(testSettings())) {}

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void runFrames(int n) { engine_->runFrames(n); }
    // Runs as many frames as cover the seconds exactly (rounded up to whole frames).
    void runSeconds(double seconds) { engine_->runFrames(static_cast<int>(std::ceil(seconds / TEST_STEP - 1e-9))); }
    double now() const { return engine_->timeState().time; }
    int64_t frame() const { return engine_->timeState().frameCount; }

    std::unique_ptr<Engine> engine_;
};

}  // namespace eng::test
