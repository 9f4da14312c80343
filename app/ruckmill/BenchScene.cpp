/*
 * Fills the scene with objects whose component turns an angle in each update and counts pulses in
 * a coroutine that resumes every quarter second.
 */
#include "BenchScene.h"

#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/scene.h"

namespace ruckmill {
namespace {

class BenchSpinner : public eng::Component {
public:
    void start() override { startRoutine(pulse(), "pulse"); }
    void update() override { angle_ += 1.f; }

private:
    eng::Routine pulse() {
        for (;;) {
            co_await eng::WaitSeconds(0.25f);
            ++pulses_;
        }
    }
    float angle_ = 0.f;
    int pulses_ = 0;
};

}  // namespace

void buildBenchScene(int objects) {
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* g = eng::GameObject::create("bench" + std::to_string(i));
        // Rows of 50 along x, with integer division picking the row along z: object 120 stands at
        // x 20, z 2.
        g->transform().setPosition({static_cast<float>(i % 50), 0.f, static_cast<float>(i / 50)});
        g->addComponent<BenchSpinner>();
    }
}

}  // namespace ruckmill
