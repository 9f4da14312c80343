// Coins streaming in from all round towards a point, as if pulled by a magnet; let go, they fall away.
// Nothing uses it yet.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/routine/routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

class CoinMagnetParticles : public eng::Component {
public:
    static constexpr float SPHERE_RADIUS = 18.f;
    static constexpr float FORWARD_SHIFT = 10.f;
    static constexpr float COIN_SCALE = 0.4f;
    static constexpr float FALL_RATE = 500.f;

    eng::Template* coin = nullptr;
    int count = 50;
    float min = 0.5f;
    bool destroyed = false;

    void start() override;
    void update() override;
    void destroy();

    struct Flyer {
        eng::Handle<eng::GameObject> object;
        eng::Vector3 from;
        float travelled = 0.f;  // 0 at the start point, 1 at the magnet
        float speed = 0.f;      // of the interpolation, per second
        bool placed = false;
    };
    const std::vector<Flyer>& flyers() const { return flyers_; }

private:
    eng::Routine placeAll();
    void place(Flyer& f);
    std::vector<Flyer> flyers_;
};

}  // namespace ruckmill
