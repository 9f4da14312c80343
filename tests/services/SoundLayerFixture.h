// The sound layer alone on a core, fed clips of its own making: every id the tables name, a few variants,
// an optional folder, loops where the names ask for them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/boot/TheDevice.h"
#include "core/bus/GamePayloads.h"
#include "platform/audio/audio.h"
#include "services/AudioModule.h"
#include "tests/core/CoreFixture.h"
#include "tests/platform/audio/AudioTestSignals.h"
#include "tests/support/TestCore.h"

namespace ruckmill::test {

// Maps a folder to the clips it delivers. The endings matter to the loader: "-1" and "-2" become
// variants of one item, "-loop" makes it loop. The map is built on first use and shared by every
// test.
inline const std::map<std::string, std::vector<std::string>>& soundListing() {
    static const std::map<std::string, std::vector<std::string>> listing = {
        {"Avatar", {"Wave", "Cheer-1", "Cheer-2"}},
        {"Ingame",
         {"ScoreSound",          "MegaCombo",         "EpicCombo",      "CountdownGameOver3", "CountdownGameOver5",
          "Countdown",           "CountdownTutorial", "Watertank",      "powerup-pickup",     "PowerupFreeze",
          "PowerupCoffee",       "PowerupGrowup",     "WhirlWind-loop", "FrenzyOver",         "ChainSawIdle-loop",
          "ChainSawEngine-loop", "minigun-shoot1",    "CoinRoll-loop",  "Debris-1",           "Debris-2"}},
        {"Ingame-optional", {"Debris-3", "Sparkle"}},
        {"Menu",
         {"ButtonToggle", "ButtonRelease", "ButtonLocked", "ButtonPress", "ButtonAppear", "Attention", "CoinsReceived",
          "ScoreCount", "ScoreCountDing", "CoinCountDing", "CameraShutter", "Success", "FanfareBasic", "FanfareRich",
          "FanfareHighScore"}},
        {"Music", {"MenuMusic", "GameMusic"}},
        {"Music2", {"Frenzy-loop"}},
    };
    return listing;
}

class SoundLayerFixture : public CoreFixture {
public:
    // Sets the statics before any core exists, so that boot() already loads from the made-up
    // folders. Tier 3 lets the optional folder in.
    SoundLayerFixture() {
        TheDevice::performanceTier = 3;
        AudioModule::folderSource = [](std::string_view folder) {
            std::vector<eng::AudioClipData> clips;
            auto it = soundListing().find(std::string(folder));
            // A folder that is not listed yields no clips instead of an error.
            if (it == soundListing().end()) return clips;
            for (const std::string& name : it->second)
                clips.push_back({std::string(folder) + "/" + name, eng::test::sineClip(441.0, clipSeconds)});
            return clips;
        };
    }
    // Both values are static and would otherwise carry over into later tests of the same process.
    ~SoundLayerFixture() override {
        AudioModule::folderSource = {};
        TheDevice::performanceTier = 0;
    }

    // The core as the splash leaves it: its first frame run (the mute setting told), the sounds loaded.
    AudioModule* boot() {
        makeTestCore(
            [this](Hubward& core) {
                // The order counts: the probe is added behind the module and so hears each event
                // after it. Anything the module sends while handling an event reaches the probe
                // before that event does.
                module = core.add<AudioModule>();
                probe = core.add<Probe>();
            },
            true);
        runFrames(1);
        send(PEvent::LoadStateAudio);
        // Fetched after the load request, so tests can look up items at once. The clear that
        // follows makes their counts start at zero.
        lib = module->controller();
        audio().clearCalls();
        return module;
    }

    eng::AudioSystem& audio() { return eng::AudioSystem::get(); }
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    void sendInt(PEvent id, int v) { Hubward::dispatchEvent(std::make_shared<IntPEventObject>(id, v)); }
    void sendFloat(PEvent id, float v) { Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(id, v)); }
    void sendText(PEvent id, std::string v) { Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(id, v)); }
    void sendScore(int count, ScoreType type = ScoreType::Normal) {
        Hubward::dispatchEvent(std::make_shared<ScorePEventObject>(PEvent::AddScore, count, type, false, 0.f, false));
    }

    // The backend's plays since the last clear, by clip name.
    std::vector<const eng::AudioCall*> plays() {
        // Holds pointers into the backend's own call list; later frames or a clear can invalidate
        // them, so ask again instead of keeping the result.
        std::vector<const eng::AudioCall*> out;
        for (const eng::AudioCall& c : audio().calls())
            if (c.kind == eng::AudioCall::Kind::Play) out.push_back(&c);
        return out;
    }
    std::vector<std::string> playedNames() {
        std::vector<std::string> out;
        for (const eng::AudioCall* c : plays()) out.push_back(audio().clipName(c->clip));
        return out;
    }
    int timesPlayed(const std::string& clip) {
        int n = 0;
        // Whole names including the folder are compared, so a variant such as "Debris-1" has to be
        // named in full.
        for (const std::string& s : playedNames()) n += s == clip ? 1 : 0;
        return n;
    }
    // What the backend was last told about the voice of the latest play of this clip.
    struct VoiceView {
        bool found = false;
        bool stopped = false;
        bool paused = false;
        float gain = 0.f;
    };
    // Finds the clip's latest play, then follows the later calls on that voice. Play at gain 0.8,
    // Pause, Gain 0, Resume ends as not paused with gain 0. A clip that was never played returns
    // with found still false.
    VoiceView voiceOf(const std::string& clip) {
        const std::vector<eng::AudioCall>& calls = audio().calls();
        // One past the end stands for "no play found".
        size_t from = calls.size();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == eng::AudioCall::Kind::Play && audio().clipName(calls[i].clip) == clip) from = i;
        VoiceView v;
        if (from == calls.size()) return v;
        v.found = true;
        v.gain = calls[from].gain;
        for (size_t i = from + 1; i < calls.size() && !v.stopped; ++i) {
            const eng::AudioCall& c = calls[i];
            if (c.voice != calls[from].voice) continue;
            // Another play on the same voice means the voice now belongs to a different sound, so
            // this one counts as stopped and the loop ends.
            if (c.kind == eng::AudioCall::Kind::Play || c.kind == eng::AudioCall::Kind::Stop) v.stopped = true;
            if (c.kind == eng::AudioCall::Kind::Pause) v.paused = true;
            if (c.kind == eng::AudioCall::Kind::Resume) v.paused = false;
            if (c.kind == eng::AudioCall::Kind::Gain) v.gain = c.gain;
        }
        return v;
    }
    // Heard: sounding, not paused, at some gain, with the listener on.
    bool audible(const std::string& clip) {
        // Silence can come from a stop, a pause, zero gain or the global mute. Tests that care
        // which one it was look at voiceOf() directly.
        VoiceView v = voiceOf(clip);
        return v.found && !v.stopped && !v.paused && v.gain > 0.f && audio().globalVolume() > 0.f;
    }

    // Read when a folder is loaded, so a change has to come before boot(). It is static, so
    // whoever changes it must put it back.
    static inline double clipSeconds = 0.5;
    // This and the two pointers below are set by boot() and belong to the core; a second boot() on
    // a new engine replaces them.
    AudioModule* module = nullptr;
    eng::AudioController* lib = nullptr;
    Probe* probe = nullptr;
};

}  // namespace ruckmill::test
