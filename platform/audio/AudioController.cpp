/*
 * Plays sounds by name: an item id leads to one of the item's clips, which is started on a voice
 * of the audio system and tracked in a fixed table of instances. An instance waits or sounds, may
 * fade, and then becomes free again; update drives these steps, so delayed starts, fades and the
 * freeing of finished sounds depend on it running each frame. Callers hold handles made of slot
 * and generation, which stop matching once the instance is released. Music is an ordinary instance
 * whose handle is remembered.
 */
#include "platform/audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace eng {
namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first, or the subtraction would wrap around for a tail longer than
    // the string.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Twelve semitones double the pitch: 12 gives 2, 0 gives 1 and -12 gives 0.5.
float AudioController::pitchOfShift(float semitones) { return std::exp2(semitones / 12.f); }

void AudioController::awake() {
    // A prototype must not become the current controller.
    if (gameObject().isPrototype()) return;
    if (AudioController* other = instance_.get(); other && other != this)
        Log::warning("audio: a second audio controller replaces the first");
    instance_ = this;
    gameObject().dontDestroyOnLoad();
}

void AudioController::onDestroy() {
    stopAll();
    // When a newer controller has taken over, destroying this one must leave that registration
    // alone.
    if (instance_.get() == this) instance_.reset();
}

AudioCategory* AudioController::findCategory(std::string_view name) {
    for (auto& c : categories_)
        if (c->name() == name) return c.get();
    return nullptr;
}

// Creates the category when the name is new, whereas findCategory returns null. Categories are
// held by pointer, so a returned reference survives growth of the list.
AudioCategory& AudioController::category(std::string_view name) {
    if (AudioCategory* c = findCategory(name)) return *c;
    categories_.push_back(std::make_unique<AudioCategory>(std::string(name)));
    return *categories_.back();
}

AudioItem* AudioController::item(std::string_view id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

const AudioItem* AudioController::findItem(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool AudioController::exists(std::string_view id) const { return findItem(id) != nullptr; }

AudioItem& AudioController::addItem(AudioCategory& cat, std::string id, AudioClipId clip) {
    // For an id already in use the clip joins the existing item, which stays in its own category;
    // `cat` is then ignored.
    if (AudioItem* existing = item(id)) {
        Log::warning("audio: item '", id, "' exists already; the clip is added to it");
        existing->subItems.push_back({clip});
        return *existing;
    }
    auto made = std::make_unique<AudioItem>();
    made->id = std::move(id);
    made->category = &cat;
    made->subItems.push_back({clip});
    // items_ owns the item, while byId_ and the category keep this plain pointer. The key comes
    // from raw->id because `id` has been moved from.
    AudioItem* raw = made.get();
    items_.push_back(std::move(made));
    byId_.emplace(raw->id, raw);
    cat.items_.push_back(raw);
    return *raw;
}

void AudioController::addClipsByName(AudioCategory& cat, const std::vector<NamedClip>& clips,
                                     std::string_view loopingCategory) {
    for (const NamedClip& c : clips) {
        std::string_view n = c.name;
        std::string_view id = n;
        // A dash and one last character mark a variant: "step-1" and "step-2" both become clips of
        // "step". A name such as "wind-loop" gives the id "wind" and makes it loop.
        if (n.size() >= 2 && n[n.size() - 2] == '-') id = n.substr(0, n.size() - 2);
        bool loops = endsWith(n, "-loop");
        if (loops) id = n.substr(0, n.size() - 5);
        AudioItem* it = item(id);
        if (it) {
            it->subItems.push_back({c.clip});
            // From the second clip on the item picks at random; otherwise the added variants might
            // not be heard.
            it->pick = SubItemPick::Random;
        } else {
            it = &addItem(cat, std::string(id), c.clip);
        }
        // Looping belongs to the item, so one "-loop" name makes its other clips loop too.
        if (loops || cat.name() == loopingCategory) it->loop = ItemLoop::LoopSubItem;
    }
}

void AudioController::warnUnknown(std::string_view id) {
    // Remembering the id keeps a sound that is asked for every frame from filling the log.
    if (warned_.find(id) != warned_.end()) return;
    warned_.emplace(id);
    Log::warning("audio: no item '", id, "'; not played");
}

void AudioController::warnUnknownCategory(std::string_view name) {
    if (warnedCategories_.find(name) != warnedCategories_.end()) return;
    warnedCategories_.emplace(name);
    Log::warning("audio: no category '", name, "'; its volume stays unset");
}

// Null for a handle that is out of range, freed or outdated. If slot 3 is released at generation 5
// it moves on to 6, so the old handle cannot reach the sound that uses the slot next.
AudioController::Instance* AudioController::instanceOf(AudioInstanceHandle h) {
    if (h.index < 0 || h.index >= MAX_INSTANCES) return nullptr;
    Instance& in = instances_[h.index];
    return in.state != State::Free && in.generation == h.generation ? &in : nullptr;
}

const AudioController::Instance* AudioController::instanceOf(AudioInstanceHandle h) const {
    return const_cast<AudioController*>(this)->instanceOf(h);
}

int AudioController::pickSubItem(const AudioItem& it) {
    if (it.pick == SubItemPick::First || it.subItems.size() < 2) return 0;
    float total = 0.f;
    for (const AudioSubItem& s : it.subItems) total += std::max(0.f, s.probability);
    if (total <= 0.f) return 0;
    // Weighted pick: with probabilities 1 and 3 the total is 4; a draw of 0.5 falls to -0.5 at the
    // first clip and picks it, while 2.5 leaves 1.5 and picks the second. Negative weights count
    // as zero, and the return after the loop catches a remainder left by rounding.
    float r = AudioSystem::get().random().range(0.f, total);
    for (size_t i = 0; i < it.subItems.size(); ++i) {
        r -= std::max(0.f, it.subItems[i].probability);
        if (r <= 0.f) return static_cast<int>(i);
    }
    return static_cast<int>(it.subItems.size()) - 1;
}

// Multiplies the instance, item, category and clip volumes, then the share of the fade that is
// left: 0.5 * 0.8 * 1 * 1 halfway through a fade gives 0.2. It reads in.subItem, so startVoice has
// to pick the clip before calling it.
float AudioController::gainOf(const Instance& in) const {
    const AudioItem& it = *in.item;
    float gain = in.volume * it.volume * it.category->volume();
    if (!it.subItems.empty()) gain *= it.subItems[static_cast<size_t>(in.subItem)].volume;
    if (in.state == State::Fading && in.fadeTotal > 0.f) gain *= in.fadeLeft / in.fadeTotal;
    return gain;
}

// Runs at once for an undelayed sound and from update for a delayed one, so clip and gain are
// settled at the moment of starting, and a category volume changed during the wait is heard. The
// item must have at least one clip, which startInstance checks.
void AudioController::startVoice(Instance& in) {
    const AudioItem& it = *in.item;
    in.subItem = pickSubItem(it);
    const AudioSubItem& sub = it.subItems[static_cast<size_t>(in.subItem)];
    in.pitch = it.pitch * pitchOfShift(sub.pitchShift);
    in.state = State::Sounding;
    in.voice =
        AudioSystem::get().play(sub.clip, gainOf(in), in.pitch, it.loop == ItemLoop::LoopSubItem, in.startOffset);
    if (!in.voice.valid()) release(in);
}

AudioInstanceHandle AudioController::startInstance(AudioItem& it, float volume, float delay, float startOffset) {
    if (it.subItems.empty()) return {};
    int slot = -1;
    for (int i = 0; i < MAX_INSTANCES && slot < 0; ++i)
        if (instances_[i].state == State::Free) slot = i;
    if (slot < 0) return {};  // as many instances as voices twice over: nobody would hear one more
    Instance& in = instances_[slot];
    in.item = &it;
    in.volume = volume;
    in.startOffset = startOffset;
    in.fadeLeft = in.fadeTotal = 0.f;
    in.paused = false;
    in.voice = {};
    // Taken before startVoice: if no voice can be had, release raises the generation and the
    // returned handle is already dead.
    AudioInstanceHandle h{slot, in.generation};
    if (delay > 0.f) {
        in.state = State::Waiting;
        // Counted from the start of this frame, as routine waits are.
        in.startAt = Time::realTimeAsDouble() + delay;
    } else {
        startVoice(in);
    }
    return h;
}

// The one way back to Free. Clearing `item` means other code must test the state before following
// it, and the raised generation invalidates handles still held.
void AudioController::release(Instance& in) {
    if (in.voice.valid()) AudioSystem::get().stop(in.voice);
    in.voice = {};
    in.item = nullptr;
    in.state = State::Free;
    in.paused = false;
    ++in.generation;
}

void AudioController::stopInstance(Instance& in, float fade) {
    // Only a sounding, unpaused instance can begin a fade. A waiting one has nothing to fade and a
    // paused one would never finish, as update halts paused fades, so both are released at once.
    // During a fade, a new request with a fade keeps the first one's timing, and a zero fade cuts
    // the sound off.
    if (fade > 0.f && in.state == State::Sounding && !in.paused) {
        in.state = State::Fading;
        in.fadeLeft = in.fadeTotal = fade;
        return;
    }
    if (in.state == State::Fading && fade > 0.f) return;  // already on its way out
    release(in);
}

void AudioController::setPaused(Instance& in, bool paused) {
    if (in.paused == paused) return;
    in.paused = paused;
    // A waiting instance has no voice yet; for it the flag alone matters, and update holds its
    // start back.
    if (in.voice.valid()) AudioSystem::get().setPaused(in.voice, paused);
}

AudioInstanceHandle AudioController::play(std::string_view id, float volume, float delay, float startOffset) {
    AudioItem* it = item(id);
    if (!it) {
        warnUnknown(id);
        return {};
    }
    return startInstance(*it, volume, delay, startOffset);
}

void AudioController::stop(std::string_view id, float fade) {
    for (Instance& in : instances_)
        if (in.state != State::Free && in.item->id == id) stopInstance(in, fade);
}

bool AudioController::isPlaying(std::string_view id) const { return playingCount(id) > 0; }

// Delayed sounds still waiting and sounds fading out count as playing; paused ones are left to
// pausedCount.
int AudioController::playingCount(std::string_view id) const {
    int n = 0;
    for (const Instance& in : instances_)
        if (in.state != State::Free && !in.paused && in.item->id == id) ++n;
    return n;
}

int AudioController::pausedCount(std::string_view id) const {
    int n = 0;
    for (const Instance& in : instances_)
        if (in.state != State::Free && in.paused && in.item->id == id) ++n;
    return n;
}

bool AudioController::isAlive(AudioInstanceHandle h) const { return instanceOf(h) != nullptr; }

float AudioController::instancePitch(AudioInstanceHandle h) const {
    const Instance* in = instanceOf(h);
    return in ? in->pitch : 0.f;
}

void AudioController::pauseCategory(std::string_view name) {
    for (Instance& in : instances_)
        if (in.state != State::Free && in.item->category->name() == name) setPaused(in, true);
}

void AudioController::unpauseCategory(std::string_view name) {
    for (Instance& in : instances_)
        if (in.state != State::Free && in.item->category->name() == name) setPaused(in, false);
}

void AudioController::stopCategory(std::string_view name, float fade) {
    for (Instance& in : instances_)
        if (in.state != State::Free && in.item->category->name() == name) stopInstance(in, fade);
}

void AudioController::setCategoryVolume(std::string_view name, float volume) {
    AudioCategory* cat = findCategory(name);
    if (!cat) {
        warnUnknownCategory(name);
        return;
    }
    cat->volume_ = volume;
    // Voices already playing get the new gain now; waiting instances pick it up when they start.
    for (Instance& in : instances_)
        if (in.state != State::Free && in.item->category == cat && in.voice.valid())
            AudioSystem::get().setGain(in.voice, gainOf(in));
}

void AudioController::destroyPausedInstances(std::string_view name) {
    for (Instance& in : instances_)
        if (in.state != State::Free && in.paused && in.item->category->name() == name) release(in);
}

void AudioController::destroyPausedInstancesOfItem(std::string_view id) {
    for (Instance& in : instances_)
        if (in.state != State::Free && in.paused && in.item->id == id) release(in);
}

void AudioController::unpauseAll() {
    for (Instance& in : instances_)
        if (in.state != State::Free) setPaused(in, false);
}

void AudioController::stopAll() {
    for (Instance& in : instances_)
        if (in.state != State::Free) release(in);
}

void AudioController::playMusic(std::string_view id, float volume, float delay, float startOffset) {
    stopMusic();
    // Overwritten even when play fails, so an unknown id leaves no current music. A previous track
    // still fading is finished by update but can no longer be reached through music_.
    music_ = play(id, volume, delay, startOffset);
}

void AudioController::stopMusic(float fade) {
    if (Instance* in = instanceOf(music_)) stopInstance(*in, fade);
    // With a fade the handle is kept, so pauseMusic and unpauseMusic still act on the track until
    // it is released.
    if (fade <= 0.f) music_ = {};
}

void AudioController::pauseMusic() {
    if (Instance* in = instanceOf(music_)) setPaused(*in, true);
}

void AudioController::unpauseMusic() {
    if (Instance* in = instanceOf(music_)) setPaused(*in, false);
}

// A track that is fading out no longer counts as current, though isMusicPlaying stays true for it
// until the fade ends.
const AudioItem* AudioController::currentMusic() const {
    const Instance* in = instanceOf(music_);
    return in && in->state != State::Fading ? in->item : nullptr;
}

bool AudioController::isMusicPlaying() const {
    const Instance* in = instanceOf(music_);
    return in && !in->paused;
}

void AudioController::setGlobalVolume(float volume) { AudioSystem::get().setGlobalVolume(volume); }

float AudioController::globalVolume() const {
    // Looks the system up without requiring one; with none running the answer is full volume.
    AudioSystem* audio = AudioSystem::findCurrent();
    return audio ? audio->globalVolume() : 1.f;
}

void AudioController::update() {
    AudioWorkScope work;
    AudioSystem& audio = AudioSystem::get();
    const float dt = Time::unscaledDeltaTime();
    const double now = Time::realTimeAsDouble();
    for (Instance& in : instances_) {
        switch (in.state) {
            case State::Free:
                break;
            // A paused wait moves its start time along by each frame's length, so a sound due in 2
            // seconds is still due in about 2 after a long pause.
            case State::Waiting:
                if (in.paused)
                    in.startAt += dt;  // the wait stands still while paused
                else if (now >= in.startAt)
                    startVoice(in);
                break;
            case State::Sounding:
                // A clip that has played to its end is noticed here; until then its slot stays
                // taken and it counts as playing.
                if (!audio.isAlive(in.voice)) release(in);
                break;
            case State::Fading:
                if (in.paused) break;
                // A fade of 0.5 s after two frames of 0.1 s has 0.3 left, so gainOf scales the
                // voice by 0.6.
                in.fadeLeft -= dt;
                if (in.fadeLeft <= 0.f || !audio.isAlive(in.voice))
                    release(in);
                else
                    audio.setGain(in.voice, gainOf(in));
                break;
        }
    }
}

void registerAudioControllerTemplate(ResourceRegistry& registry, std::string path) {
    // Only the recipe is registered here; the controller comes into being when the function is run
    // on a root object.
    registry.registerTemplate(std::move(path), [](GameObject& root) { root.addComponent<AudioController>(); });
}

}  // namespace eng
