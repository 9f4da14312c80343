/*
 * Glides pitch and volume toward targets that callers set, at fixed rates per second of frame
 * time, and starts or stops the source as the volume leaves or reaches zero.
 */
#include "services/CustomChainSawAudio.h"

#include "platform/audio/AudioController.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {
namespace {

// Clamps to the target instead of overshooting, so the inequality checks in update turn false once
// a glide ends.
float moveToward(float current, float target, float step) {
    if (current < target) return current + step >= target ? target : current + step;
    return current - step <= target ? target : current - step;
}

}  // namespace

void CustomChainSawAudio::awake() { m_audioSource = gameObject().getComponent<eng::AudioSource>(); }

void CustomChainSawAudio::destroy() { eng::GameObject::destroy(&gameObject()); }

void CustomChainSawAudio::update() {
    if (!m_audioSource) return;
    const float dt = eng::Time::deltaTime();
    if (targetPitch != currentPitch) {
        currentPitch = moveToward(currentPitch, targetPitch, additionSpeed * dt);
        m_audioSource->setPitch(currentPitch);
    }
    if (targetVolume != currentVolume) {
        currentVolume = moveToward(currentVolume, targetVolume, volumeAddition * dt);
        eng::AudioController* lib = eng::AudioController::instance();
        // Under a zero global volume an unfinished fade is put back to zero each frame, so it
        // climbs from silence once sound returns.
        if (lib && lib->globalVolume() == 0.f) currentVolume = 0.f;
        m_audioSource->setVolume(currentVolume);
        bool playing = m_audioSource->isPlaying();
        if (playing && currentVolume == 0.f) m_audioSource->stop();
        if (!playing && currentVolume > 0.f) m_audioSource->play();
    }
}

}  // namespace ruckmill
