// A plain sound source on an object: one clip with its own volume and pitch, which the owner starts,
// stops and retunes while it plays (the gliding engine sounds).
#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioClipId clip = NO_AUDIO_CLIP;
    bool loop = false;

    void play();
    void stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    void setVolume(float volume);
    void setPitch(float pitch);

    void onDestroy() override;

private:
    VoiceHandle voice_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
};

}  // namespace eng
