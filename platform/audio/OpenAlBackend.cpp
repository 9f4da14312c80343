// The only file that sees OpenAL: sources are the voices, buffers the clips, the listener's gain the
// global volume. Pausing is asked of each source, since the device pause does not act on loopback devices.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {
namespace {

// A voice number indexes sources_ and started_, and a clip id indexes buffers_, where 0 marks a
// clip with no buffer. Once init has been called the object owns the device, whether or not init
// succeeds.
class OpenAlBackend final : public AudioBackend {
public:
    ~OpenAlBackend() override {
        // The order matters: the AL calls need a current context, a buffer cannot be deleted while
        // a source still uses it, a context must not be current when it is destroyed, and the
        // device closes after its context. This also runs after a failed init, when some of these
        // may not exist.
        if (context_) {
            alcMakeContextCurrent(context_);
            if (!sources_.empty()) {
                alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
                alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
            }
            for (ALuint b : buffers_)
                if (b != 0) alDeleteBuffers(1, &b);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }

    const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }

    // Takes the device; makes the context, the listener and the sources.
    bool init(ALCdevice* device, bool loopback, const ALCint* attributes, int voices, std::string& why) {
        // Stored before anything can fail, so a caller that gets false only has to drop the
        // backend and the destructor closes the device.
        device_ = device;
        loopback_ = loopback;
        context_ = alcCreateContext(device_, attributes);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            why = "could not make an OpenAL context";
            return false;
        }
        // With no distance model, and each source placed at the listener below, position does not
        // change loudness; that is left to the source and listener gains.
        alDistanceModel(AL_NONE);
        sources_.assign(static_cast<size_t>(voices), 0);
        alGenSources(voices, sources_.data());
        if (alGetError() != AL_NO_ERROR) {
            // A failed alGenSources creates no names, so the list is emptied to keep the
            // destructor from deleting zeros.
            sources_.clear();
            why = "could not make the sound sources";
            return false;
        }
        for (ALuint s : sources_) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
        }
        started_.assign(sources_.size(), false);
        return true;
    }

    bool uploadClip(AudioClipId clip, const int16_t* samples, size_t count, int sampleRate) override {
        if (clip < 0 || sampleRate <= 0) return false;
        // The table grows to reach the id: a first upload of clip 5 makes six slots, and the five
        // unused ones stay 0.
        if (static_cast<size_t>(clip) >= buffers_.size()) buffers_.resize(static_cast<size_t>(clip) + 1, 0);
        ALuint& b = buffers_[static_cast<size_t>(clip)];
        // A clip uploaded again keeps its buffer name and only has its data replaced.
        if (b == 0) alGenBuffers(1, &b);
        alBufferData(b, AL_FORMAT_MONO16, samples, static_cast<ALsizei>(count * sizeof(int16_t)), sampleRate);
        return alGetError() == AL_NO_ERROR;
    }
    void start(int voice, AudioClipId clip, float gain, float pitch, bool loop, float offsetSeconds) override {
        ALuint s = sources_[static_cast<size_t>(voice)];
        // OpenAL refuses to change the buffer of a playing or paused source, so the voice is
        // stopped before the new clip is attached.
        alSourceStop(s);
        // An id that was not uploaded becomes buffer 0. Playing a source without a buffer stops it
        // at once, so finished soon reports true instead of the caller having to handle an error.
        ALuint b = clip >= 0 && static_cast<size_t>(clip) < buffers_.size() ? buffers_[static_cast<size_t>(clip)] : 0;
        alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_GAIN, gain);
        alSourcef(s, AL_PITCH, pitch);
        // Set after the buffer and before the play call, so that playback begins at this point; a
        // negative offset starts from the beginning.
        alSourcef(s, AL_SEC_OFFSET, std::max(0.f, offsetSeconds));
        alSourcePlay(s);
        alGetError();  // an offset past the end only means the clip is over at once
        started_[static_cast<size_t>(voice)] = true;
    }
    void stop(int voice) override {
        ALuint s = sources_[static_cast<size_t>(voice)];
        alSourceStop(s);
        // Detaching the buffer as well means this idle voice no longer ties up the clip's data.
        alSourcei(s, AL_BUFFER, 0);
        started_[static_cast<size_t>(voice)] = false;
    }
    void setPaused(int voice, bool paused) override {
        ALuint s = sources_[static_cast<size_t>(voice)];
        // The state is asked first because playing a stopped source would start its clip over:
        // resuming must only touch a voice that was really paused. The initial value stands if the
        // query writes nothing, and then neither branch acts.
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(s);
        if (!paused && state == AL_PAUSED) alSourcePlay(s);
    }
    void setGain(int voice, float gain) override { alSourcef(sources_[static_cast<size_t>(voice)], AL_GAIN, gain); }
    void setPitch(int voice, float pitch) override { alSourcef(sources_[static_cast<size_t>(voice)], AL_PITCH, pitch); }
    void setListenerGain(float gain) override { alListenerf(AL_GAIN, gain); }
    bool finished(int voice) override {
        // A voice that was not started, or was stopped through stop, needs no query. For the
        // others a paused source does not count as finished, and a looping one stays unfinished
        // until it is stopped.
        if (!started_[static_cast<size_t>(voice)]) return true;
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
        return state == AL_STOPPED || state == AL_INITIAL;
    }
    bool render(int16_t* out, int frames) override {
        if (!loopback_ || !renderSamples_ || frames <= 0) return false;
        // Float samples, turned to 16-bit here: the device's own 16-bit output is dithered, and silence must
        // read as zero.
        mix_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
        renderSamples_(device_, mix_.data(), frames);
        for (int i = 0; i < frames; ++i) {
            float v = mix_[static_cast<size_t>(i * channels_)];
            // Stereo frames are interleaved left and right, and the two are averaged to one: 0.4
            // and 0.2 give 0.3, which is stored as 9830.
            if (channels_ == 2) v = 0.5f * (v + mix_[static_cast<size_t>(i * 2 + 1)]);
            // Clamping comes before scaling so that a loud mix saturates instead of overflowing:
            // 1.5 becomes 32767 and -1.5 becomes -32767.
            out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        }
        return true;
    }

    // Both are filled in by openOpenAlLoopback. On an ordinary device the pointer stays null and
    // render returns false.
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    int channels_ = 1;

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    std::vector<ALuint> sources_;
    std::vector<ALuint> buffers_;
    std::vector<bool> started_;
    std::vector<float> mix_;
};

}  // namespace

// The variables are set before the device is opened because the library reads them as it starts
// up. The last argument of 0 leaves a value already present in the environment as it is.
std::unique_ptr<AudioBackend> openOpenAlDevice(int voices, std::string& why) {
    // The game says in one line of its own that it runs silent; OpenAL's own lines would only repeat it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Without sound cards ALSA would print its own complaint; a sound server may still answer.
    if (access("/dev/snd", F_OK) != 0) setenv("ALSOFT_DRIVERS", "-alsa", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no sound device could be opened";
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>();
    const ALCint attributes[] = {ALC_MONO_SOURCES, voices, 0};
    // On failure the local backend is destroyed on return, which also closes the device, so it
    // must not be closed here as well.
    if (!backend->init(device, false, attributes, voices, why)) return nullptr;
    return backend;
}

std::unique_ptr<AudioBackend> openOpenAlLoopback(int voices, int sampleRate, std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "OpenAL has no loopback rendering";
        return nullptr;
    }
    // Extension functions are looked up at run time, with a null device because none exists until
    // the first of them has been called.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !renderSamples) {
        why = "OpenAL's loopback functions are missing";
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        why = "could not open a loopback device";
        return nullptr;
    }
    // Mono is preferred since it matches the output of render directly; stereo is the fallback
    // that render mixes down, using channels_.
    int channels = formatSupported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) ? 1 : 2;
    if (channels == 2 && !formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // No backend has taken the device yet, so this path has to close it itself.
        alcCloseDevice(device);
        why = "the loopback device takes neither mono nor stereo float samples";
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>();
    backend->renderSamples_ = renderSamples;
    backend->channels_ = channels;
    // A loopback device has no hardware to take a format from, so channels, sample type and rate
    // must be stated, and they must match what was just tested and what render reads. HRTF is
    // turned off so that no headphone filtering colours the mix. The list ends with 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_MONO_SOURCES,
                                 voices,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!backend->init(device, true, attributes, voices, why)) return nullptr;
    return backend;
}

}  // namespace eng
