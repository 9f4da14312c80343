// Apart from the engine so that a facility's header need not pull in the whole engine.
#pragma once

namespace eng {

// A facility that takes part in the frame (input, physics, animation, drawing); registered by the app.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void pollInput() {}
    // After the fixed-step hooks of one step: step the simulation and deliver its events.
    virtual void fixedStep(float /*step*/) {}
    virtual void lateFrame() {}
    virtual void visibilityPass() {}
    virtual void render() {}
};

}  // namespace eng
