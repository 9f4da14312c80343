/*
 * Keeps the loaded clips and a fixed pool of voices, and forwards what they do to one replaceable
 * backend. A clip id is an index into the clip list; a voice handle is an index plus a generation,
 * so a handle to a voice that has ended is ignored. Calls clean their values, write them to a
 * bounded log and pass them on. Once a frame lateFrame moves the backend on and frees the voices
 * that have played out.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"

namespace eng {
namespace {

// Pitch 0 would freeze a voice for ever; the gliding sounds start there.
constexpr float MIN_PITCH = 1.f / 64.f;

// NaN and infinity fall back to normal pitch 1, while 0 or a negative value is raised to 1/64.
float safePitch(float pitch) { return std::isfinite(pitch) ? std::max(MIN_PITCH, pitch) : 1.f; }
// A gain that is not finite turns silent instead of loud; there is no upper limit, so 1.5 passes
// unchanged.
float safeGain(float gain) { return std::isfinite(gain) ? std::max(0.f, gain) : 0.f; }

double realNow() {
    Engine* e = Engine::currentOrNull();
    return e ? e->timeState().realTime : 0.0;
}

}  // namespace

AudioSystem::AudioSystem() : backend_(makeRecordingBackend(VOICES)) {
    Engine* e = Engine::currentOrNull();
    random_.setSeed((e ? e->settings().seed : 1u) ^ 0xA0D10u);
    // record() takes the reserved capacity as the log's limit, so this must come before the first
    // recorded call.
    calls_.reserve(CALL_LOG_CAPACITY);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::get() { return Engine::current().facility<AudioSystem>(); }

AudioSystem* AudioSystem::findCurrent() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findFacility<AudioSystem>() : nullptr;
}

// Voices are released while the old backend is still there to stop them, which also makes their
// handles stale. The new backend then gets every clip under its old id and the current global
// volume, so ids held elsewhere stay good across the switch.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    for (int i = 0; i < VOICES; ++i)
        if (voices_[i].active) release(i);
    backend_ = std::move(backend);
    for (size_t c = 0; c < clips_.size(); ++c) {
        const Clip& clip = clips_[c];
        backend_->uploadClip(static_cast<AudioClipId>(c), clip.samples.data(), clip.samples.size(), clip.sampleRate);
    }
    backend_->setListenerGain(globalVolume_);
}

bool AudioSystem::openDevice() {
    std::string why;
    auto device = openOpenAlDevice(VOICES, why);
    if (!device) {
        Log::warning("audio: ", why, "; the game runs silent");
        return false;
    }
    setBackend(std::move(device));
    return true;
}

bool AudioSystem::openLoopback(int sampleRate) {
    std::string why;
    auto loopback = openOpenAlLoopback(VOICES, sampleRate, why);
    if (!loopback) {
        Log::warning("audio: ", why, "; the game runs silent");
        return false;
    }
    setBackend(std::move(loopback));
    return true;
}

void AudioSystem::useRecording() { setBackend(makeRecordingBackend(VOICES)); }

// A backend that cannot mix into memory leaves the buffer zeroed, so the caller gets silence
// rather than leftover samples.
bool AudioSystem::renderLoopback(std::span<int16_t> out) {
    if (backend_->render(out.data(), static_cast<int>(out.size()))) return true;
    std::fill(out.begin(), out.end(), int16_t{0});
    return false;
}

AudioClipId AudioSystem::loadClip(std::string name, std::span<const int16_t> samples, int sampleRate) {
    return loadClip(std::move(name), std::vector<int16_t>(samples.begin(), samples.end()), sampleRate);
}

AudioClipId AudioSystem::loadClip(std::string name, std::vector<int16_t>&& samples, int sampleRate) {
    if (samples.empty() || sampleRate < 8000 || sampleRate > 192000) {
        Log::warning("audio: clip '", name, "' has no samples or a sample rate of ", sampleRate, "; not loaded");
        return NO_AUDIO_CLIP;
    }
    // Loading a name again replaces the samples under the same id, so items that hold the id need
    // no update.
    AudioClipId id = findClip(name);
    if (id == NO_AUDIO_CLIP) {
        id = static_cast<AudioClipId>(clips_.size());
        clips_.push_back({std::move(name), {}, sampleRate});
    }
    Clip& clip = clips_[static_cast<size_t>(id)];
    clip.samples = std::move(samples);
    clip.sampleRate = sampleRate;
    // A refused clip keeps its entry and id, and setBackend offers it again to the next backend.
    // The warning reads clip.name because `name` may have been moved from above.
    if (!backend_->uploadClip(id, clip.samples.data(), clip.samples.size(), sampleRate))
        Log::warning("audio: the ", backend_->name(), " backend refused clip '", clip.name, "'");
    return id;
}

AudioClipId AudioSystem::findClip(std::string_view name) const {
    for (size_t c = 0; c < clips_.size(); ++c)
        if (clips_[c].name == name) return static_cast<AudioClipId>(c);
    return NO_AUDIO_CLIP;
}

// An id out of range gives a reference to a static empty string, which outlives the call.
const std::string& AudioSystem::clipName(AudioClipId clip) const {
    static const std::string none;
    return clip >= 0 && static_cast<size_t>(clip) < clips_.size() ? clips_[static_cast<size_t>(clip)].name : none;
}

double AudioSystem::clipLength(AudioClipId clip) const {
    if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return 0.0;
    const Clip& c = clips_[static_cast<size_t>(clip)];
    // Seconds at pitch 1: 22050 samples at 44100 Hz give 0.5. The rate is never zero, since
    // loadClip rejects less than 8000.
    return static_cast<double>(c.samples.size()) / c.sampleRate;
}

// A full log is emptied in one go, so the call that finds it full becomes its only entry; clear()
// keeps the capacity.
void AudioSystem::record(AudioCall::Kind kind, int voice, AudioClipId clip, float gain, float pitch, float offset,
                         bool loop) {
    // A long run keeps only its latest stretch, without ever growing the log.
    if (calls_.size() == calls_.capacity()) calls_.clear();
    calls_.push_back({kind, voice, clip, gain, pitch, offset, loop, realNow()});
}

// Handle {3, 5} finds voice 3 only while its generation is 5; after a release it is 6, and the old
// handle gives null even if the voice plays again.
AudioSystem::Voice* AudioSystem::voiceOf(VoiceHandle h) {
    if (h.index < 0 || h.index >= VOICES) return nullptr;
    Voice& v = voices_[h.index];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::voiceOf(VoiceHandle h) const {
    return const_cast<AudioSystem*>(this)->voiceOf(h);
}

void AudioSystem::release(int index) {
    Voice& v = voices_[index];
    backend_->stop(index);
    v.active = false;
    v.paused = false;
    ++v.generation;
}

// Takes the lowest free voice, or else cuts the one-shot with the smallest start number, paused
// ones included. An unknown clip, or a pool full of loops, gives an empty handle.
VoiceHandle AudioSystem::play(AudioClipId clip, float gain, float pitch, bool loop, float offsetSeconds) {
    if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return {};
    int chosen = -1;
    for (int i = 0; i < VOICES && chosen < 0; ++i)
        if (!voices_[i].active) chosen = i;
    if (chosen < 0) {
        // Every voice busy: the oldest one-shot gives way; loops are never cut.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < VOICES; ++i)
            if (!voices_[i].loop && voices_[i].startedAt < oldest) {
                oldest = voices_[i].startedAt;
                chosen = i;
            }
        if (chosen < 0) {
            if (!warnedFull_) Log::warning("audio: all ", VOICES, " voices are looping; a sound was dropped");
            warnedFull_ = true;
            return {};
        }
        // Raises the generation, so the owner of the cut sound cannot control the new one through
        // its old handle.
        release(chosen);
    }
    Voice& v = voices_[chosen];
    v.clip = clip;
    v.loop = loop;
    v.active = true;
    v.paused = false;
    v.startedAt = ++starts_;
    gain = safeGain(gain);
    pitch = safePitch(pitch);
    // With 0 as the first argument, std::max turns a NaN offset into 0 as well as a negative one.
    offsetSeconds = std::max(0.f, offsetSeconds);
    backend_->start(chosen, clip, gain, pitch, loop, offsetSeconds);
    // Only the backend is paused here; v.paused stays false, so lifting the global pause lets the
    // sound begin.
    if (globalPause_) backend_->setPaused(chosen, true);
    record(AudioCall::Kind::Play, chosen, clip, gain, pitch, offsetSeconds, loop);
    return {static_cast<int16_t>(chosen), v.generation};
}

void AudioSystem::stop(VoiceHandle voice) {
    if (Voice* v = voiceOf(voice)) {
        record(AudioCall::Kind::Stop, voice.index, v->clip, 0.f, 0.f, 0.f, v->loop);
        release(voice.index);
    }
}

void AudioSystem::setPaused(VoiceHandle voice, bool paused) {
    Voice* v = voiceOf(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    record(paused ? AudioCall::Kind::Pause : AudioCall::Kind::Resume, voice.index, v->clip, 0.f, 0.f, 0.f, v->loop);
    // A voice resumed during the global pause stays silent until that ends, but its own flag is
    // already cleared.
    backend_->setPaused(voice.index, paused || globalPause_);
}

void AudioSystem::setGain(VoiceHandle voice, float gain) {
    if (Voice* v = voiceOf(voice)) {
        gain = safeGain(gain);
        record(AudioCall::Kind::Gain, voice.index, v->clip, gain, 0.f, 0.f, v->loop);
        backend_->setGain(voice.index, gain);
    }
}

void AudioSystem::setPitch(VoiceHandle voice, float pitch) {
    if (Voice* v = voiceOf(voice)) {
        pitch = safePitch(pitch);
        record(AudioCall::Kind::Pitch, voice.index, v->clip, 0.f, pitch, 0.f, v->loop);
        backend_->setPitch(voice.index, pitch);
    }
}

bool AudioSystem::isAlive(VoiceHandle voice) const { return voiceOf(voice) != nullptr; }

bool AudioSystem::isPaused(VoiceHandle voice) const {
    const Voice* v = voiceOf(voice);
    return v && v->paused;
}

int AudioSystem::busyVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.active ? 1 : 0;
    return n;
}

void AudioSystem::setGlobalVolume(float volume) {
    globalVolume_ = safeGain(volume);
    record(AudioCall::Kind::ListenerGain, -1, NO_AUDIO_CLIP, globalVolume_, 0.f, 0.f, false);
    backend_->setListenerGain(globalVolume_);
}

// Each voice's own flag is left alone, so a voice paused by itself before the global pause is
// still paused after it.
void AudioSystem::setGlobalPause(bool paused) {
    if (paused == globalPause_) return;
    globalPause_ = paused;
    for (int i = 0; i < VOICES; ++i)
        if (voices_[i].active) backend_->setPaused(i, paused || voices_[i].paused);
}

void AudioSystem::lateFrame() {
    AudioWorkScope work;
    Engine* e = Engine::currentOrNull();
    // Advancing comes before the finished() check, so a sound that ends within this frame frees
    // its voice now. During the global pause the positions stand still.
    if (e && !globalPause_) backend_->advance(e->timeState().realDeltaTime);
    for (int i = 0; i < VOICES; ++i)
        if (voices_[i].active && backend_->finished(i)) release(i);
}

AudioWorkScope::AudioWorkScope()
    : start_(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

// Uses findCurrent because a scope may end with no engine current; the measured time is then
// dropped.
AudioWorkScope::~AudioWorkScope() {
    int64_t end =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (AudioSystem* a = AudioSystem::findCurrent()) a->addWorkSeconds(static_cast<double>(end - start_) * 1e-9);
}

}  // namespace eng
