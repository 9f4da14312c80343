/*
 * Collects the particle systems below the object once, then restarts them all at a given position
 * on every activation. The delayed form counts down frame by frame in a routine and ends in the
 * immediate form. The end of a round stops pending countdowns but leaves the collected systems
 * ready for reuse.
 */
#include "round/OneShotExplosion.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "round/GameModule.h"

namespace ruckmill {

void OneShotExplosion::awake() {
    std::vector<eng::ParticleSystem*> found;
    gameObject().getComponentsInChildren(found, true);
    m_particleSystems.assign(found.begin(), found.end());
    systemCount = static_cast<int>(found.size());
    GameModule::gameEnded.removeThenAdd(this, &OneShotExplosion::OnLevelEnd);
    GameModule::exitGame.removeThenAdd(this, &OneShotExplosion::OnLevelEnd);
}

void OneShotExplosion::onDestroy() {
    GameModule::gameEnded.remove(this, &OneShotExplosion::OnLevelEnd);
    GameModule::exitGame.remove(this, &OneShotExplosion::OnLevelEnd);
}

void OneShotExplosion::OnLevelEnd() { stopAllRoutines(); }

void OneShotExplosion::Activate(eng::Vector3 position) {
    transform().setPosition(position);
    // One restart per system: a play with children would start the nested ones again for every ancestor.
    for (const eng::Handle<eng::ParticleSystem>& handle : m_particleSystems) {
        eng::ParticleSystem* ps = handle.get();
        // A system may have been destroyed since awake, so its handle can be empty.
        if (!ps) continue;
        if (!ps->gameObject().activeSelf()) ps->gameObject().setActive(true);
        ps->restart();
    }
}

// Each call starts a routine of its own, so a later request does not replace one still counting
// down.
void OneShotExplosion::Activate(eng::Vector3 position, float delay) {
    startRoutine(delayedActivation(position, delay));
}

eng::Routine OneShotExplosion::delayedActivation(eng::Vector3 position, float delay) {
    for (;;) {
        bool paused = GameModule::isGamePaused();
        // With a delay of 0.05 and frames of 0.02, the checks see 0.05, 0.03, 0.01 and -0.01, so
        // it activates on the fourth pass. A delay of zero or NaN activates on the first unpaused
        // pass.
        if (!(delay > 0.f) && !paused) {
            Activate(position);
            co_return;
        }
        if (!paused) delay -= eng::Time::deltaTime();
        co_await eng::WaitFrames(1);
    }
}

}  // namespace ruckmill
