/*
 * Plays nothing and keeps only time: an upload leaves a clip's length in seconds, start copies
 * that length into a voice, advance moves the voice's position, and finished compares the two.
 * Gains are ignored because they have no bearing on when a clip ends. Time passes only through
 * advance, so without those calls a started clip of some length does not finish.
 */
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {
namespace {

class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(int voices) : voices_(static_cast<size_t>(voices)) {}
    const char* name() const override { return "recording"; }

    bool uploadClip(AudioClipId clip, const int16_t*, size_t count, int sampleRate) override {
        if (clip < 0 || sampleRate <= 0) return false;
        if (static_cast<size_t>(clip) >= lengths_.size()) lengths_.resize(static_cast<size_t>(clip) + 1, 0.0);
        // 22050 samples at 44100 Hz are stored as 0.5 seconds.
        lengths_[static_cast<size_t>(clip)] = static_cast<double>(count) / sampleRate;
        return true;
    }
    void start(int voice, AudioClipId clip, float, float pitch, bool loop, float offsetSeconds) override {
        Voice& v = voices_[static_cast<size_t>(voice)];
        // Copied at the start, so a later upload does not alter a voice already running. An
        // unknown clip has length 0 and is finished at once unless it loops.
        v.length = clip >= 0 && static_cast<size_t>(clip) < lengths_.size() ? lengths_[static_cast<size_t>(clip)] : 0.0;
        v.position = offsetSeconds;
        v.pitch = pitch;
        v.loop = loop;
        v.paused = false;
        v.active = true;
    }
    void stop(int voice) override { voices_[static_cast<size_t>(voice)].active = false; }
    void setPaused(int voice, bool paused) override { voices_[static_cast<size_t>(voice)].paused = paused; }
    void setGain(int, float) override {}
    void setPitch(int voice, float pitch) override { voices_[static_cast<size_t>(voice)].pitch = pitch; }
    void setListenerGain(float) override {}
    bool finished(int voice) override {
        const Voice& v = voices_[static_cast<size_t>(voice)];
        // The position of a looping voice is not wrapped and may run far past the length, so the
        // loop flag has to be tested first.
        return !v.active || (!v.loop && v.position >= v.length);
    }
    void advance(float realSeconds) override {
        // Pitch scales the speed: at pitch 2, 0.1 s of real time moves the position by 0.2, so a
        // one-second clip ends after half a second.
        for (Voice& v : voices_)
            if (v.active && !v.paused) v.position += static_cast<double>(realSeconds) * v.pitch;
    }

private:
    struct Voice {
        double length = 0.0;
        double position = 0.0;
        float pitch = 1.f;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    std::vector<Voice> voices_;
    std::vector<double> lengths_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeRecordingBackend(int voices) { return std::make_unique<RecordingBackend>(voices); }

}  // namespace eng
