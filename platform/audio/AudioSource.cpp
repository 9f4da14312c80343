/*
 * Drives one voice of the audio system. Volume and pitch are also kept here, so values set while
 * nothing plays apply at the next play().
 */
#include "platform/audio/AudioSource.h"

namespace eng {

void AudioSource::play() {
    AudioSystem& audio = AudioSystem::get();
    // Stopped first: the handle is overwritten next, and a looping voice would sound on with no
    // handle here to stop it.
    audio.stop(voice_);
    voice_ = audio.play(clip, volume_, pitch_, loop);
}

void AudioSource::stop() {
    if (AudioSystem* audio = AudioSystem::findCurrent()) audio->stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::findCurrent();
    return audio && audio->isAlive(voice_) && !audio->isPaused(voice_);
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (AudioSystem* audio = AudioSystem::findCurrent()) audio->setGain(voice_, volume);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    if (AudioSystem* audio = AudioSystem::findCurrent()) audio->setPitch(voice_, pitch);
}

void AudioSource::onDestroy() { stop(); }

}  // namespace eng
