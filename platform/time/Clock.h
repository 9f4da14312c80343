// Where the frame loop reads the passing of real time: the wall clock, or a virtual clock for headless runs and tests.
#pragma once

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock began; read once per frame by the loop.
    virtual double now() = 0;
    // Called once per frame after reading; a virtual clock moves on here.
    virtual void tick() {}
};

class RealClock final : public Clock {
public:
    RealClock();
    double now() override;

private:
    double origin_;
};

// Advances by a fixed step every frame, so runs are exactly repeatable.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double step) : step_(step) {}
    double now() override { return now_; }
    void tick() override { now_ += step_; }
    void setStep(double step) { step_ = step; }
    double step() const { return step_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double step_;
    double now_ = 0.0;
};

}  // namespace eng
