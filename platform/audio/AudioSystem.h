// The sound facility: clips loaded from memory, a fixed pool of voices with their own pitch and gain,
// looping, the listener's gain as the global volume and a global pause done voice by voice. It plays
// through a recording null backend unless asked for a device or a loopback rendering; losing the device
// never stops the game. Nothing here allocates once the clips are loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/random/Random.h"

namespace eng {

inline constexpr AudioClipId NO_AUDIO_CLIP = -1;
inline constexpr int AUDIO_SAMPLE_RATE = 44100;

// A voice as the caller holds it: empty once the voice ended and was given to another sound.
struct VoiceHandle {
    int16_t index = -1;
    uint16_t generation = 0;
    bool valid() const { return index >= 0; }
};

// One call the facility passed on to its backend, kept for tests and tools.
struct AudioCall {
    enum class Kind : uint8_t { Play, Stop, Pause, Resume, Gain, Pitch, ListenerGain };
    Kind kind = Kind::Play;
    int voice = -1;
    AudioClipId clip = NO_AUDIO_CLIP;
    float gain = 1.f;
    float pitch = 1.f;
    float offset = 0.f;
    bool loop = false;
    double time = 0.0;  // the engine's real time
};

class AudioSystem : public EngineSystem {
public:
    static constexpr int VOICES = 32;
    static constexpr size_t CALL_LOG_CAPACITY = 4096;

    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& get();
    static AudioSystem* findCurrent();

    // Backends. A device that cannot be opened leaves the recording backend in place, with one log line.
    bool openDevice();
    bool openLoopback(int sampleRate = AUDIO_SAMPLE_RATE);
    void useRecording();
    const char* backendName() const { return backend_->name(); }
    // Loopback only: the next `frames` mixed mono samples; false (and silence) on any other backend.
    bool renderLoopback(std::span<int16_t> out);

    // Mono 16-bit clips; a name already loaded is replaced. Bad input gives NO_AUDIO_CLIP and one log line.
    AudioClipId loadClip(std::string name, std::span<const int16_t> samples, int sampleRate = AUDIO_SAMPLE_RATE);
    // The same, keeping the caller's buffer instead of copying it (a loading frame hands over megabytes).
    AudioClipId loadClip(std::string name, std::vector<int16_t>&& samples, int sampleRate = AUDIO_SAMPLE_RATE);
    AudioClipId findClip(std::string_view name) const;
    const std::string& clipName(AudioClipId clip) const;
    double clipLength(AudioClipId clip) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // An empty handle when every voice is busy with a looping sound (the oldest other voice is taken first).
    VoiceHandle play(AudioClipId clip, float gain = 1.f, float pitch = 1.f, bool loop = false,
                     float offsetSeconds = 0.f);
    void stop(VoiceHandle voice);
    void setPaused(VoiceHandle voice, bool paused);
    void setGain(VoiceHandle voice, float gain);
    void setPitch(VoiceHandle voice, float pitch);
    // Still sounding or paused: not yet ended, stopped or taken by another sound.
    bool isAlive(VoiceHandle voice) const;
    bool isPaused(VoiceHandle voice) const;
    int busyVoices() const;

    void setGlobalVolume(float volume);
    float globalVolume() const { return globalVolume_; }
    void setGlobalPause(bool paused);
    bool globalPause() const { return globalPause_; }

    // The sub-item picks and other choices of the sound layer: a stream of its own, seeded from the
    // engine's seed, so sounds leave the game's random sequence alone.
    RandomStream& random() { return random_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // The audio layer's own work this run, for the benchmark figures.
    double workSeconds() const { return workSeconds_; }
    void addWorkSeconds(double s) { workSeconds_ += s; }

    void lateFrame() override;

private:
    struct Clip {
        std::string name;
        std::vector<int16_t> samples;
        int sampleRate = AUDIO_SAMPLE_RATE;
    };
    struct Voice {
        AudioClipId clip = NO_AUDIO_CLIP;
        uint64_t startedAt = 0;
        uint16_t generation = 0;
        bool loop = false;
        bool active = false;
        bool paused = false;
    };

    Voice* voiceOf(VoiceHandle h);
    const Voice* voiceOf(VoiceHandle h) const;
    void release(int index);
    void setBackend(std::unique_ptr<AudioBackend> backend);
    void record(AudioCall::Kind kind, int voice, AudioClipId clip, float gain, float pitch, float offset, bool loop);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Clip> clips_;
    Voice voices_[VOICES];
    std::vector<AudioCall> calls_;
    RandomStream random_;
    uint64_t starts_ = 0;
    float globalVolume_ = 1.f;
    bool globalPause_ = false;
    bool warnedFull_ = false;
    double workSeconds_ = 0.0;
};

// Adds the scope's wall time to the audio layer's work figure.
class AudioWorkScope {
public:
    AudioWorkScope();
    ~AudioWorkScope();
    AudioWorkScope(const AudioWorkScope&) = delete;
    AudioWorkScope& operator=(const AudioWorkScope&) = delete;

private:
    int64_t start_;
};

}  // namespace eng
