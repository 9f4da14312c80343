// Grows or shrinks an object's scale toward `targetScale` over about `scaleTime` seconds, starting
// `startScaleAfter` seconds after its first frame; holds while the round is paused.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class ScaleToSize : public eng::Component {
public:
    eng::Handle<eng::GameObject> spriteObject;  // its own object when unset
    float scaleTime = 2.f;
    float targetScale = 0.5f;
    float startScaleAfter = 0.f;

    void awake() override;
    void start() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;
    void OnPauseGame();
    void OnResumeGame() { paused_ = false; }

    bool finished() const { return finished_; }

private:
    eng::GameObject& target();

    eng::Vector3 stepPerSecond_;
    double startTime_ = 0.0;
    bool snap_ = false;
    bool grow_ = false;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace ruckmill
