/*
 * Passes each call to the TweenSystem of the current engine and keeps no state of its own. The
 * start calls differ in the kind they pass and in how they fill the two vectors: the value tween
 * gives both ends, the others only `to`. A start returns false when the object is null, and the
 * stop calls return how many tweens they ended.
 */
#include "platform/tween/Tween.h"

#include "platform/app/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace eng {

namespace {
// Looked up on every call, so nothing here holds on to the runner of an earlier engine.
TweenSystem& runner() { return Engine::current().facility<TweenSystem>(); }
}  // namespace

bool Tween::valueTo(GameObject* object, float from, float to, float duration, const TweenOptions& options) {
    // Only x carries the value; y and z stay 0.
    return runner().start(object, TweenKind::Value, {from, 0, 0}, {to, 0, 0}, duration, options);
}
bool Tween::moveTo(GameObject* object, Vector3 localPosition, float duration, const TweenOptions& options) {
    // The empty start is a placeholder: the runner reads the object's own position once the delay
    // has passed.
    return runner().start(object, TweenKind::Position, {}, localPosition, duration, options);
}
bool Tween::rotateTo(GameObject* object, Vector3 localEulerDegrees, float duration, const TweenOptions& options) {
    return runner().start(object, TweenKind::Rotation, {}, localEulerDegrees, duration, options);
}
bool Tween::scaleTo(GameObject* object, Vector3 localScale, float duration, const TweenOptions& options) {
    return runner().start(object, TweenKind::Scale, {}, localScale, duration, options);
}
bool Tween::shakePosition(GameObject* object, Vector3 amount, float duration, const TweenOptions& options) {
    // Here `to` is the largest offset per axis, not a place to end at.
    return runner().start(object, TweenKind::ShakePosition, {}, amount, duration, options);
}
bool Tween::shakeRotation(GameObject* object, Vector3 degrees, float duration, const TweenOptions& options) {
    return runner().start(object, TweenKind::ShakeRotation, {}, degrees, duration, options);
}
bool Tween::punchPosition(GameObject* object, Vector3 amount, float duration, const TweenOptions& options) {
    return runner().start(object, TweenKind::PunchPosition, {}, amount, duration, options);
}
bool Tween::punchScale(GameObject* object, Vector3 amount, float duration, const TweenOptions& options) {
    return runner().start(object, TweenKind::PunchScale, {}, amount, duration, options);
}

int Tween::stopByName(std::string_view name) { return runner().stopByName(name); }
int Tween::stopAll(GameObject* object) { return runner().stopAll(object); }
bool Tween::isRunning(std::string_view name) { return runner().isRunning(name); }
int Tween::countOf(const GameObject* object) { return runner().countOf(object); }

}  // namespace eng
