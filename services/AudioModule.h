// The game's only sound player: bus events become sounds and music of the audio library, the saved mute
// setting holds, and the weapons with continuous sound get their own small players.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bus/AbstractModule.h"
#include "platform/audio/audio.h"

namespace ruckmill {

class CustomChainSawAudio;
class CustomMinigunAudioLoopper;

class AudioModule : public AbstractModule {
public:
    // Where the sound folders' clips come from; the game hands in its content's folders. Empty: no clips.
    static inline eng::AudioFolderSource folderSource;

    static constexpr const char* CONTROLLER_TEMPLATE = "AudioController";
    static constexpr const char* CHAIN_SAW_TEMPLATE = "CustomAudioChainSaw";
    // The item whose first clip the chain saw's own sound source plays.
    static constexpr const char* CHAIN_SAW_ENGINE_ITEM = "ChainSawEngine";
    // The score sound's pitch shift, in semitones, at a full frenzy build-up: a major third up.
    static constexpr float SCORE_PITCH_SHIFT_RANGE = 4.f;

    eng::AudioItem* scoreSound = nullptr;
    eng::Handle<CustomChainSawAudio> chainSawAudio;
    eng::Handle<CustomMinigunAudioLoopper> minigunAudio;
    bool prepareFanfare = false;
    float currentFrenzyBuildup = 0.f;
    bool isInFrenzy = false;
    bool playScoreSoundOnEndOfFrame = false;
    std::vector<std::string> folderNamesToLoad = {"Avatar", "Ingame", "Menu", "Music", "Music2"};
    bool isTimeStopped = false;

    void awake() override;
    void start() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    eng::AudioController* controller() const { return controller_.get(); }

private:
    void loadSounds();
    void effectTable(const PEventPtr& e);
    void musicTable(const PEventPtr& e);
    void playIfKnown(std::string_view id);
    void playUnlessPlaying(const char* id, float delay);
    void leaveRoundSound();
    eng::Routine scoreSoundAtEndOfFrame();

    eng::Handle<eng::AudioController> controller_;
};

// The templates of the sound layer, where the content has not brought its own: the library's controller and
// the chain saw's engine sound.
void registerSoundTemplates(eng::ResourceRegistry& registry);

}  // namespace ruckmill
