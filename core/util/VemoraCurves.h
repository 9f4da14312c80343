// The shared easing curves of the screens (slams, bounces, punches, the coin spread), one table kept by
// content on the "VemoraCurveResources" template and read by name.
#pragma once

#include <array>
#include <cstdint>

#include "platform/anim/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace ruckmill {

enum class VemoraCurve : int32_t {
    slamIn = 0,
    letterBounce = 1,
    punchCurve = 2,
    controllerAttenttion = 3,
    powerupTween = 4,
    EarnCoinVarianceDistribution = 5,
    scoreSlamIn = 6,
};

struct VemoraCurveObject {
    eng::AnimationCurve curve;
};

class VemoraCurves : public eng::Component {
public:
    static constexpr const char* RESOURCE_PATH = "VemoraCurveResources";
    static constexpr int CURVE_COUNT = 7;

    std::array<VemoraCurveObject, CURVE_COUNT> curveData;

    // Loads the table on first use. An empty curve (one log line) when content has no table or the id is
    // not one of the table's.
    static eng::AnimationCurve getCurve(VemoraCurve curve);
    // One curve as a float over time: its keys' first value.
    static float evaluate(VemoraCurve curve, float time) { return getCurve(curve).evaluate(time).x; }
};

}  // namespace ruckmill
