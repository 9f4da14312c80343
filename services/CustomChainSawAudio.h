// The chain saw's engine: one looping sound source whose pitch and volume glide toward targets, so the
// engine revs with load instead of jumping between clips.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class CustomChainSawAudio : public eng::Component {
public:
    static constexpr float idlePitch = 0.3f;
    static constexpr float lowPitchValue = 1.f;
    static constexpr float highPicth = 1.2f;
    static constexpr float maxVolume = 0.8f;
    static constexpr float minVolume = 0.f;

    eng::AudioSource* m_audioSource = nullptr;
    float targetPitch = 0.f;
    float currentPitch = 0.f;
    float additionSpeed = 1.7f;
    float targetVolume = 0.f;
    float currentVolume = 0.f;
    float volumeAddition = 1.f;

    void setTargetPitch(float pitch) { targetPitch = pitch; }
    void fadeTo(float target) { targetVolume = target; }
    void destroy();

    void awake() override;
    void update() override;
};

}  // namespace ruckmill
