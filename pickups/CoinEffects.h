// The sparkles over coins and other shiny pickups.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class CoinEffects : public eng::Component {
public:
    static constexpr const char* SPARKLE_PATH = "SparkleStars/SparkleStars";
    static constexpr float HEIGHT = 1.7f;
    static constexpr float START_SIZE = 1.5f;

    void awake() override;

    // The sparkle over an object, parented to it; none without the template.
    static eng::GameObject* addSparkle(eng::GameObject& owner, float height, float startSize);
};

// The same with its own height and size, left out where sparkles cost too much.
class SparkleEffect : public eng::Component {
public:
    float upwardsModifier = 1.7f;
    float startSize = 1.5f;

    void awake() override;
};

}  // namespace ruckmill
