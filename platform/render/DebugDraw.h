// Development shapes (rays, boxes) that components ask for each frame. No view of the game draws them:
// they are kept for the current frame only, for a development view or a test to read.
#pragma once

#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/math/Math.h"

namespace eng {

struct DebugRay {
    Vector3 origin;
    Vector3 direction;  // its length is the ray's length
    Color color;
};

struct DebugBox {
    Vector3 center;
    Vector3 size;
    Color color;
};

class DebugDraw final : public EngineSystem {
public:
    // The running engine's list.
    static DebugDraw& get();
    static void ray(Vector3 origin, Vector3 direction, Color color = {1, 1, 1, 1}) {
        get().rays_.push_back({origin, direction, color});
    }
    static void box(Vector3 center, Vector3 size, Color color = {1, 1, 1, 1}) {
        get().boxes_.push_back({center, size, color});
    }

    const std::vector<DebugRay>& rays() const { return rays_; }
    const std::vector<DebugBox>& boxes() const { return boxes_; }

    // A new frame starts empty; the lists keep their room, so drawing every frame allocates nothing.
    void pollInput() override {
        rays_.clear();
        boxes_.clear();
    }

private:
    std::vector<DebugRay> rays_;
    std::vector<DebugBox> boxes_;
};

}  // namespace eng
