// `Test`: a development check that the scene runs: the main camera clears grey, green 0.2 s later, red
// when the component goes away.
#pragma once

#include "platform/routine/RoutineTypes.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class Test : public eng::Component {
public:
    void awake() override;
    void onDisable() override { paint(RED); }
    void onDestroy() override { paint(RED); }

private:
    static constexpr int GREY = 0, GREEN = 1, RED = 2;
    static void paint(int colour);
    eng::Routine greenLater();
};

}  // namespace ruckmill
