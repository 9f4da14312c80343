/*
 * Delays the release of single break pieces by a frame or a physics step, so a death reaction can
 * ask for a piece and carry on at once. The static calls go through the one registered spawner and
 * quietly do nothing while it is missing or inactive. Kind and pose are copied into a routine,
 * which borrows the piece from the pool after the wait and then kicks its body.
 */
#include "props/PropBreakSpawner.h"

#include "pickups/PropBreakPool.h"
#include "platform/os/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "props/PieceDeaths.h"

namespace ruckmill {

void PropBreakSpawner::awake() { instance_ = this; }

void PropBreakSpawner::onDestroy() {
    // A newer spawner may have registered since; only the one still registered clears the handle.
    if (instance_.get() == this) instance_.reset();
}

void PropBreakSpawner::createEffect(PropBreakItem* item) {
    if (!item || !item->isActiveAndEnabled()) return;
    createEffect(item->_target, item->transform().position(), item->transform().rotation());
}

void PropBreakSpawner::createEffect(PropBreakEffectTarget* target) {
    if (!target || !target->isActiveAndEnabled()) return;
    createEffect(target->target, target->transform().position(), target->transform().rotation());
}

void PropBreakSpawner::createEffect(Break kind, eng::Vector3 position, eng::Quaternion rotation) {
    PropBreakSpawner* self = Instance();
    if (!self || !self->isActiveAndEnabled()) return;
    // The routine runs on the spawner with its own copies of kind and pose, so it never reads the
    // marker after the wait.
    self->startRoutine(self->emitPiece(kind, position, rotation));
}

void PropBreakSpawner::explode(Break kind, eng::Vector3 position, eng::Quaternion rotation, float force,
                               eng::Vector3 centre, float radius, float upwardsModifier, eng::ForceMode mode) {
    PropBreakSpawner* self = Instance();
    if (!self || !self->isActiveAndEnabled()) return;
    self->startRoutine(self->explodePiece(kind, position, rotation, force, centre, radius, upwardsModifier, mode));
}

eng::Routine PropBreakSpawner::emitPiece(Break kind, eng::Vector3 position, eng::Quaternion rotation) {
    co_await eng::WaitFrames(1);
    eng::GameObject* piece = PropBreakPool::borrow(kind, position, rotation);
    if (!piece) {
        eng::Log::warning("no go named ", PropBreakPool::breakToName(kind));
        co_return;
    }
    // The blast centre lies at most one unit from the piece, within the 1.5 radius, so the kick
    // comes from a random side.
    if (auto* body = piece->getComponent<eng::Rigidbody>())
        body->addExplosionForce(15.f, body->transform().position() + eng::Random::insideUnitSphere(), 1.5f, 0.8f,
                                eng::ForceMode::VelocityChange);
}

eng::Routine PropBreakSpawner::explodePiece(Break kind, eng::Vector3 position, eng::Quaternion rotation, float force,
                                            eng::Vector3 centre, float radius, float upwardsModifier,
                                            eng::ForceMode mode) {
    co_await eng::WaitFixedStep{};
    eng::GameObject* piece = PropBreakPool::borrow(kind, position, rotation);
    // Unlike emitPiece, an empty borrow ends here without a warning.
    if (!piece) co_return;
    if (auto* body = piece->getComponent<eng::Rigidbody>())
        body->addExplosionForce(force, centre, radius, upwardsModifier, mode);
}

}  // namespace ruckmill
