#include "round/CameraShake.h"

#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace ruckmill {

void CameraShake::shakeCamera() {
    if (CameraShake* shaker = instance.get()) shaker->shake();
}

void CameraShake::awake() { instance = this; }

void CameraShake::onDestroy() {
    eng::Tween::stopAll(&gameObject());
    if (instance.get() == this) instance.reset();
}

void CameraShake::shake() {
    eng::Tween::shakePosition(&gameObject(), {1.f, 1.f, 1.f}, 0.5f);
    eng::Tween::shakeRotation(&gameObject(), {1.f, 1.f, 1.f}, 0.5f);
}

void CameraShake::smallHit() { eng::Tween::punchPosition(&gameObject(), eng::Random::onUnitSphere(), 0.3f); }

void CameraShake::update() {
    // A developer's shortcut to try the punch. Every build has it: the punch draws on the random stream, so a
    // build without it would replay the same input differently.
    if (eng::Input::getKeyUp(eng::Key::A)) smallHit();
}

}  // namespace ruckmill
