// The audio library: named items in categories, each item one or more sub-items (clip, probability,
// volume, pitch shift in semitones), played as instances with a delay, a start offset and a fading stop;
// a music channel; pause, stop and volume per category; the global volume. One controller lives on its
// object, made from its template; all its per-frame work runs in a fixed pool without allocating.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {

class AudioCategory;
class ResourceRegistry;

enum class SubItemPick : uint8_t { First, Random };
enum class ItemLoop : uint8_t { None, LoopSubItem };

struct AudioSubItem {
    AudioClipId clip = NO_AUDIO_CLIP;
    float probability = 1.f;
    float volume = 1.f;
    float pitchShift = 0.f;  // semitones on top of the item's pitch
};

struct AudioItem {
    std::string id;
    AudioCategory* category = nullptr;
    std::vector<AudioSubItem> subItems;
    SubItemPick pick = SubItemPick::First;
    ItemLoop loop = ItemLoop::None;
    float volume = 1.f;
    float pitch = 1.f;
};

class AudioCategory {
public:
    explicit AudioCategory(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    const std::vector<AudioItem*>& items() const { return items_; }

private:
    friend class AudioController;
    std::string name_;
    float volume_ = 1.f;
    std::vector<AudioItem*> items_;
};

// One clip of a folder listing, by its name without the folder.
struct NamedClip {
    std::string name;
    AudioClipId clip = NO_AUDIO_CLIP;
};

// A played item; empty once the instance ended.
struct AudioInstanceHandle {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

class AudioController : public Component {
public:
    static constexpr int MAX_INSTANCES = 64;
    // The pitch factor of a shift in semitones.
    static float pitchOfShift(float semitones);

    static AudioController* instance() { return instance_.get(); }

    // Items and categories.
    AudioCategory& category(std::string_view name);  // made when missing
    AudioCategory* findCategory(std::string_view name);
    AudioItem* item(std::string_view id);
    bool exists(std::string_view id) const;
    AudioItem& addItem(AudioCategory& category, std::string id, AudioClipId clip);
    // The naming rules: "Name-1", "Name-2" become sub-items of "Name", picked at random; "Name-loop" makes
    // a looping item "Name"; a clip whose item exists (in any category) joins it; every item of a category
    // named `loopingCategory` loops.
    void addClipsByName(AudioCategory& category, const std::vector<NamedClip>& clips,
                        std::string_view loopingCategory = "Music");

    // Instances. An unknown id is logged once and ignored.
    AudioInstanceHandle play(std::string_view id, float volume = 1.f, float delay = 0.f, float startOffset = 0.f);
    void stop(std::string_view id, float fade = 0.f);
    bool isPlaying(std::string_view id) const;
    // Sounding or waiting for their delay; paused ones are not counted.
    int playingCount(std::string_view id) const;
    int pausedCount(std::string_view id) const;
    bool isAlive(AudioInstanceHandle h) const;
    float instancePitch(AudioInstanceHandle h) const;

    void pauseCategory(std::string_view name);
    void unpauseCategory(std::string_view name);
    void stopCategory(std::string_view name, float fade = 0.f);
    void setCategoryVolume(std::string_view name, float volume);
    void destroyPausedInstances(std::string_view category);
    void destroyPausedInstancesOfItem(std::string_view id);
    void unpauseAll();
    void stopAll();

    // The music channel: one item at a time.
    void playMusic(std::string_view id, float volume = 1.f, float delay = 0.f, float startOffset = 0.f);
    void stopMusic(float fade = 0.f);
    void pauseMusic();
    void unpauseMusic();
    const AudioItem* currentMusic() const;
    bool isMusicPlaying() const;

    void setGlobalVolume(float volume);
    float globalVolume() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    enum class State : uint8_t { Free, Waiting, Sounding, Fading };
    struct Instance {
        AudioItem* item = nullptr;
        VoiceHandle voice;
        uint32_t generation = 0;
        int subItem = 0;
        float volume = 1.f;
        double startAt = 0.0;  // real time the voice starts at, while waiting
        float startOffset = 0.f;
        float fadeLeft = 0.f;
        float fadeTotal = 0.f;
        float pitch = 1.f;
        State state = State::Free;
        bool paused = false;
    };

    const AudioItem* findItem(std::string_view id) const;
    AudioInstanceHandle startInstance(AudioItem& item, float volume, float delay, float startOffset);
    int pickSubItem(const AudioItem& item);
    float gainOf(const Instance& in) const;
    void startVoice(Instance& in);
    void release(Instance& in);
    void stopInstance(Instance& in, float fade);
    void setPaused(Instance& in, bool paused);
    void warnUnknown(std::string_view id);
    void warnUnknownCategory(std::string_view name);
    Instance* instanceOf(AudioInstanceHandle h);
    const Instance* instanceOf(AudioInstanceHandle h) const;

    std::vector<std::unique_ptr<AudioCategory>> categories_;
    std::vector<std::unique_ptr<AudioItem>> items_;
    std::map<std::string, AudioItem*, std::less<>> byId_;
    std::set<std::string, std::less<>> warned_;
    std::set<std::string, std::less<>> warnedCategories_;
    Instance instances_[MAX_INSTANCES];
    AudioInstanceHandle music_;

    static inline Handle<AudioController> instance_;
};

// The controller's template: an object carrying the controller, kept across scene loads.
void registerAudioControllerTemplate(ResourceRegistry& registry, std::string path = "AudioController");

}  // namespace eng
