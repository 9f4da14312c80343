// What the audio facility asks of a sound output, voice by voice; no library header shows through, so the
// recording null backend and OpenAL Soft stand behind the same calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

using AudioClipId = int32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Mono 16-bit samples; the backend keeps its own copy.
    virtual bool uploadClip(AudioClipId clip, const int16_t* samples, size_t count, int sampleRate) = 0;
    virtual void start(int voice, AudioClipId clip, float gain, float pitch, bool loop, float offsetSeconds) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void setGain(int voice, float gain) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    virtual void setListenerGain(float gain) = 0;
    // A started voice that is not looping has played to its end.
    virtual bool finished(int voice) = 0;
    // The recording backend moves its play positions on; real outputs play by themselves.
    virtual void advance(float /*realSeconds*/) {}
    // Loopback only: mixes the next `frames` mono samples into `out`.
    virtual bool render(int16_t* /*out*/, int /*frames*/) { return false; }
};

// Plays nothing and needs no device: keeps each voice's position in real time so that sounds end when
// they would have, which is all the game logic can observe.
std::unique_ptr<AudioBackend> makeRecordingBackend(int voices);

// OpenAL Soft on the default device, or none with the reason.
std::unique_ptr<AudioBackend> openOpenAlDevice(int voices, std::string& why);
// OpenAL Soft mixing into memory, read back as mono 16-bit samples, or none with the reason.
std::unique_ptr<AudioBackend> openOpenAlLoopback(int voices, int sampleRate, std::string& why);

}  // namespace eng
