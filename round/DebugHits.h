// A collider on the camera's side that knocks back what flies into it: a hard enough contact punches the
// camera, plays a sound and pushes the other body away for a moment. First-person rounds switch it off.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "round/CameraShake.h"

namespace ruckmill {

class DebugHits : public eng::Component {
public:
    static constexpr float MIN_HIT_SPEED = 10.f;
    static constexpr float PUSH_SECONDS = 1.5f;
    static constexpr float PUSH_FORCE = 150.f;

    eng::Handle<eng::Collider> m_collider;
    eng::Handle<CameraShake> shake;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void onCollisionEnter(const eng::Collision& collision) override;

    bool isPushing() const { return pushing_; }

private:
    void onFpsModeChanged();
    eng::Routine pushBack(eng::Handle<eng::Rigidbody> target);

    bool pushing_ = false;
};

}  // namespace ruckmill
