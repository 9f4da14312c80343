/*
 * Translates bus events into calls on the audio library. A few events are answered directly in
 * handleEvent; the rest pass through effectTable and then musicTable, and events that enter or end
 * a round finish with leaveRoundSound. Both tables share the frenzy and freeze flags, so the order
 * in which they run is part of the behaviour. The chain saw and minigun loops are separate
 * components held by handles, created when the weapon starts.
 */
#include "services/AudioModule.h"

#include <cstdio>

#include "core/Hubward.h"
#include "core/boot/TheDevice.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "platform/routine/routine.h"
#include "platform/scene/GameObject.h"
#include "round/GameModule.h"
#include "services/CustomChainSawAudio.h"
#include "services/CustomMinigunAudioLoopper.h"

namespace ruckmill {

// Each template is registered only if its name is still free, so one supplied by the content wins,
// and calling this again changes nothing.
void registerSoundTemplates(eng::ResourceRegistry& registry) {
    if (!registry.exists(AudioModule::CONTROLLER_TEMPLATE))
        eng::registerAudioControllerTemplate(registry, AudioModule::CONTROLLER_TEMPLATE);
    if (registry.exists(AudioModule::CHAIN_SAW_TEMPLATE)) return;
    // This runs at every instantiation, not at registration, so the engine clip is looked up among
    // the sounds loaded by then. Without a controller or the engine item the saw is still built,
    // with no clip set on its source.
    registry.registerTemplate(AudioModule::CHAIN_SAW_TEMPLATE, [](eng::GameObject& root) {
        auto* source = root.addComponent<eng::AudioSource>();
        source->loop = true;
        eng::AudioController* lib = eng::AudioController::instance();
        eng::AudioItem* engine = lib ? lib->item(AudioModule::CHAIN_SAW_ENGINE_ITEM) : nullptr;
        if (engine && !engine->subItems.empty()) source->clip = engine->subItems.front().clip;
        root.addComponent<CustomChainSawAudio>();
    });
}

void AudioModule::awake() {
    // The content may bring templates with its own settings; otherwise the layer's own ones serve.
    eng::ResourceRegistry& registry = eng::Resources::registry();
    if (!registry.exists(CONTROLLER_TEMPLATE) || !registry.exists(CHAIN_SAW_TEMPLATE)) registerSoundTemplates(registry);
    // Three outcomes are covered: a template with a controller is used as it is, an object without
    // one gets a bare controller added, and if nothing was made a new object is created.
    // controller_ is therefore set from a real component either way.
    eng::GameObject* made = eng::Resources::instantiate(CONTROLLER_TEMPLATE);
    eng::AudioController* lib = made ? made->getComponent<eng::AudioController>() : nullptr;
    if (!lib) {
        eng::Log::warning("audio: template '", CONTROLLER_TEMPLATE, "' has no audio controller; using a bare one");
        if (!made) made = eng::GameObject::create(CONTROLLER_TEMPLATE);
        lib = made->addComponent<eng::AudioController>();
    }
    controller_ = lib;
    isInFrenzy = false;
}

void AudioModule::start() {
    // The item may not exist yet at this point; loadSounds looks it up again once the clips are
    // in.
    if (eng::AudioController* lib = controller()) scoreSound = lib->item("ScoreSound");
    const bool muted = SaveManager::loadValueBool(DataKeys::AUDIO_MUTE);
    // The saved mute setting is applied by sending the same event a toggle sends, so the volume is
    // set in one place, effectTable. That also writes the value just read back to the save.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(muted ? PEvent::ToggleAudioOff : PEvent::ToggleAudioOn));
}

void AudioModule::loadSounds() {
    eng::AudioController* lib = controller();
    if (!lib) return;
    int loaded = eng::loadAudioFolders(*lib, folderNamesToLoad, TheDevice::performanceTier > 1, folderSource);
    if (loaded == 0) eng::Log::info("audio: no sound clips were handed in; the game plays silent");
    scoreSound = lib->item("ScoreSound");
}

// The library logs an unknown id once and plays nothing.
void AudioModule::playIfKnown(std::string_view id) {
    if (eng::AudioController* lib = controller()) lib->play(id);
}

// Needs a live controller, which it does not check. It is called from the two tables, which
// handleEvent enters only after making sure of one.
void AudioModule::playUnlessPlaying(const char* id, float delay) {
    eng::AudioController* lib = controller();
    if (!lib->isPlaying(id)) lib->play(id, 1.f, delay);
}

// effectTable must run before musicTable. On EnterFrenzy and ExitFrenzy the first reads isInFrenzy
// as it was before the event, and the second then updates it. Swapped, EnterFrenzy would find the
// flag already true and skip the frenzy sound, and ExitFrenzy would find it false and never play
// FrenzyOver.
void AudioModule::handleEvent(const PEventPtr& thisEvent) {
    eng::AudioWorkScope work;
    switch (thisEvent->m_event) {
        case PEvent::AvatarAnimation:
            // Every clip of the menu character is announced; only a few of them have a sound.
            if (auto m = payloadAs<MessagePEventObject>(thisEvent))
                if (eng::AudioController* lib = controller(); lib && lib->exists(m->m_message)) lib->play(m->m_message);
            return;
        case PEvent::EffectAudio:
            if (auto m = payloadAs<MessagePEventObject>(thisEvent)) playIfKnown(m->m_message);
            return;
        case PEvent::SilenceableAudio:
            // During a frenzy the id gets a suffix, so "Hit" would be asked for as "Hit-silent".
            // If the library has no such item, the sound is simply left out.
            if (auto m = payloadAs<MessagePEventObject>(thisEvent))
                playIfKnown(isInFrenzy ? m->m_message + "-silent" : m->m_message);
            return;
        case PEvent::LoadStateAudio:
            loadSounds();
            // Completion is announced even when no clip was loaded or there is no controller, so
            // whatever waits for this step is not held up by missing sound.
            Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateAudioComplete));
            return;
        default:
            break;
    }
    // From here on both tables and leaveRoundSound dereference the controller without checking it.
    if (!controller()) return;
    effectTable(thisEvent);
    musicTable(thisEvent);
    switch (thisEvent->m_event) {
        case PEvent::EnterGame:
        case PEvent::ExitGame:
        case PEvent::GameOver:
            leaveRoundSound();
            break;
        default:
            break;
    }
}

// A round left during a freeze or a frenzy, or from the pause screen, must not hand the next one its
// stopped clock, its silenced music or paused frenzy loops that the next "unpause everything" would wake.
void AudioModule::leaveRoundSound() {
    eng::AudioController& lib = *controller();
    isTimeStopped = false;
    // Destroying comes before the unpausing below: a loop woken by unpauseCategory would no longer
    // count as paused and would be missed here.
    lib.destroyPausedInstancesOfItem("Frenzy");
    lib.destroyPausedInstancesOfItem("WhirlWind");
    // Undoes the zero volume set by EnterFrenzy for a round that ended without an ExitFrenzy.
    lib.setCategoryVolume("Music", 1.f);
    lib.unpauseCategory("Music");
    lib.unpauseCategory("Music2");
}

// Merges the score events of one frame into a single sound. The first AddScore sets the flag and
// starts this routine, and later ones in that frame find the flag set and start nothing. Ten hits
// in a frame give one ScoreSound.
eng::Routine AudioModule::scoreSoundAtEndOfFrame() {
    co_await eng::WaitEndOfFrame{};
    // EnterGame clears the flag, so a sound still pending from before the new round is dropped.
    if (!playScoreSoundOnEndOfFrame) co_return;
    playScoreSoundOnEndOfFrame = false;
    if (eng::AudioController* lib = controller()) lib->play("ScoreSound");
}

void AudioModule::effectTable(const PEventPtr& e) {
    eng::AudioController& lib = *controller();
    switch (e->m_event) {
        case PEvent::EnterGame:
            playScoreSoundOnEndOfFrame = false;
            break;
        case PEvent::ExitGame:
        case PEvent::DiscButtonReleaseOutside:
            lib.stopCategory("Avatar");
            break;
        // These are the sounds beside the main track; musicTable pauses the music itself for the
        // same event.
        case PEvent::Pause:
            lib.pauseCategory("Ingame");
            lib.pauseCategory("Music2");
            break;
        case PEvent::Resume:
            lib.stopCategory("Avatar");
            lib.unpauseCategory("Ingame");
            lib.unpauseCategory("Music2");
            break;
        case PEvent::AddTime:
            // A second AddTime while the sound is still playing adds nothing, so quick pickups do
            // not pile up.
            playUnlessPlaying("Watertank", 0.1f);
            break;
        case PEvent::EnterTutorial:
            lib.play("CountdownTutorial");
            break;
        case PEvent::TutorialDone:
            lib.play("Success", 1.f, 0.5f);
            break;
        case PEvent::EnterFrenzy:
            // Still the state before this event. A repeated EnterFrenzy leaves the running Frenzy
            // sound alone, although musicTable restarts WhirlWind.
            if (isInFrenzy) break;
            if (CustomChainSawAudio* saw = chainSawAudio.get()) saw->fadeTo(0.f);
            if (lib.isPlaying("ChainSawIdle")) lib.stop("ChainSawIdle");
            lib.stop("Frenzy");
            lib.play("Frenzy");
            // The freeze paused this category when it began, which does not cover a sound started
            // since. Pausing again holds a frenzy that begins while the clock is stopped.
            if (isTimeStopped) lib.pauseCategory("Music2");
            break;
        case PEvent::ExitFrenzy:
            lib.stop("Frenzy");
            // FrenzyOver needs a frenzy that was really running; an ExitFrenzy without one stays
            // quiet.
            if (isInFrenzy) lib.play("FrenzyOver");
            break;
        case PEvent::StartCountdown:
            lib.play("Countdown");
            break;
        case PEvent::TimerTick:
            // A tick of 5 plays CountdownGameOver5 and a tick of 6 plays nothing. There is no
            // lower bound, so 0 asks for CountdownGameOver0.
            if (auto t = payloadAs<IntPEventObject>(e); t && t->m_int <= 5) {
                // The name takes 17 characters, an int at most 11 and the terminator one, 29 in
                // all, so 40 leaves room.
                char id[40];
                std::snprintf(id, sizeof id, "CountdownGameOver%d", static_cast<int>(t->m_int));
                lib.play(id);
            }
            break;
        case PEvent::AddScore: {
            auto s = payloadAs<ScorePEventObject>(e);
            // A negative count ends the case here, which silences the combo sounds below as well;
            // a count of zero goes on.
            if (!s || s->scoreCount < 0) break;
            eng::AudioItem* score = lib.item("ScoreSound");
            if (!isInFrenzy && score && !score->subItems.empty()) {
                // The shift grows in proportion to the buildup: 0 leaves the pitch unshifted and
                // 0.5 gives half the range. It is written to the shared item before the flag is
                // checked, so the sound at the end of the frame uses the buildup of the last
                // score, not the first.
                score->subItems.front().pitchShift = currentFrenzyBuildup * SCORE_PITCH_SHIFT_RANGE;
                if (!playScoreSoundOnEndOfFrame) {
                    playScoreSoundOnEndOfFrame = true;
                    startRoutine(scoreSoundAtEndOfFrame());
                }
            }
            // Outside the frenzy check above, so combos are heard during a frenzy while the plain
            // score sound is not.
            if (s->scoreType == ScoreType::MegaCombo) playUnlessPlaying("MegaCombo", 0.1f);
            if (s->scoreType == ScoreType::EpicCombo) playUnlessPlaying("EpicCombo", 0.1f);
            break;
        }
        case PEvent::ActivatePoweUp:
            lib.play("powerup-pickup");
            break;
        case PEvent::StartUpdatingScores:
            lib.play("ScoreCount", 1.f, 0.5f);
            break;
        case PEvent::StopUpdatingScores:
            lib.stopCategory("Avatar");
            lib.play("ScoreCountDing");
            break;
        case PEvent::StopUpdatingCoins:
            lib.stopCategory("Avatar");
            if (Hubward::gameMode() != GameMode::Car) lib.play("CoinCountDing");
            break;
        case PEvent::Fanfare:
            if (auto f = payloadAs<IntPEventObject>(e)) {
                lib.stopCategory("Avatar");
                // 3 selects the rich fanfare and 5 the high score one; any other value, such as 4,
                // falls back to the basic one.
                const char* id = f->m_int == 3 ? "FanfareRich" : f->m_int == 5 ? "FanfareHighScore" : "FanfareBasic";
                lib.play(id, 1.f, 0.25f);
            }
            break;
        case PEvent::PreScreenShotEffects:
            lib.play("CameraShutter");
            break;
        case PEvent::DoubleSpeedStarted:
            lib.play("PowerupCoffee", 1.f, 0.1f);
            break;
        case PEvent::CoinsReceived:
            // With none or one playing another may start, so two can overlap and a third is
            // dropped.
            if (lib.playingCount("CoinsReceived") <= 1) lib.play("CoinsReceived");
            break;
        case PEvent::NoCoins:
            lib.play("Attention");
            break;
        case PEvent::ButtonToggle:
            lib.play("ButtonToggle");
            break;
        case PEvent::ButtonRelease:
            lib.play("ButtonRelease");
            break;
        case PEvent::ButtonLocked:
            lib.play("ButtonLocked");
            break;
        case PEvent::DiscButtonPress:
            lib.stopCategory("Avatar");
            lib.play("ButtonPress");
            break;
        case PEvent::DiscButtonRelease:
            lib.stopCategory("Avatar");
            lib.play("ButtonRelease");
            break;
        case PEvent::ButtonAppear:
            lib.play("ButtonAppear");
            break;
        case PEvent::ToggleAudioOff:
            SaveManager::saveValue(DataKeys::AUDIO_MUTE, true);
            // Muting sets the volume and stops nothing, so the flags and loops tracked here go on
            // as usual and unmuting needs no catching up.
            lib.setGlobalVolume(0.f);
            break;
        case PEvent::ToggleAudioOn:
            SaveManager::saveValue(DataKeys::AUDIO_MUTE, false);
            lib.setGlobalVolume(1.f);
            break;
        case PEvent::SetFrenzyBuildup:
            // Stored for later: the pitch changes with the next AddScore, not now.
            if (auto f = payloadAs<FloatPEventObject>(e)) currentFrenzyBuildup = f->m_float;
            break;
        case PEvent::EpicEffect:
            playUnlessPlaying("EpicCombo", 0.1f);
            break;
        case PEvent::DoubleSizeStarted:
            lib.play("PowerupGrowup", 1.f, 0.1f);
            break;
        default:
            break;
    }
}

void AudioModule::musicTable(const PEventPtr& e) {
    eng::AudioController& lib = *controller();
    // Leaves the track alone when it is already the current one, so moving between menu and shop
    // does not restart it.
    auto playMenuMusic = [&lib] {
        const eng::AudioItem* current = lib.currentMusic();
        if (!current || current->id != "MenuMusic") lib.playMusic("MenuMusic");
    };
    switch (e->m_event) {
        case PEvent::EnterMenu:
            // PrepareFanfare holds back the menu music for one menu entry. The sequence is
            // PrepareFanfare, EnterMenu without music, then FanfareOver, which starts it. The flag
            // is cleared here, so the entry after that plays music again.
            if (!prepareFanfare) playMenuMusic();
            prepareFanfare = false;
            break;
        case PEvent::EnterShop:
        case PEvent::FanfareOver:
            playMenuMusic();
            break;
        case PEvent::EnterGame:
        case PEvent::EnterTutorial:
        case PEvent::ExitTutorial:
            lib.stopMusic();
            isInFrenzy = false;
            break;
        case PEvent::ExitGame:
        case PEvent::GameOver:
            // A round left from the pause screen still has its music paused, so the pause is
            // lifted before the track is stopped.
            lib.unpauseMusic();
            lib.stopMusic();
            // Pause may have left in-game sounds paused; if they stayed, the Resume of a later
            // round would unpause them.
            lib.destroyPausedInstances("Ingame");
            if (CustomMinigunAudioLoopper* gun = minigunAudio.get()) eng::GameObject::destroy(gun);
            // With the handle empty, the next MiniGunStarted adds a fresh component instead of
            // using the one being destroyed.
            minigunAudio.reset();
            isInFrenzy = false;
            break;
        case PEvent::StartGame:
        case PEvent::StartTutorial:
            lib.stopMusic();
            lib.playMusic("GameMusic");
            break;
        case PEvent::Pause:
            lib.pauseMusic();
            break;
        case PEvent::Resume:
            lib.unpauseMusic();
            break;
        case PEvent::EnterFrenzy:
            isInFrenzy = true;
            lib.stop("WhirlWind");
            lib.play("WhirlWind");
            // The track is turned down rather than paused, so it runs on unheard and ExitFrenzy
            // only has to restore the volume.
            lib.setCategoryVolume("Music", 0.f);
            break;
        case PEvent::ExitFrenzy:
            isInFrenzy = false;
            lib.stop("WhirlWind");
            lib.setCategoryVolume("Music", 1.f);
            break;
        case PEvent::TimerSleepStarted:
            // The flag outlasts this event so that a frenzy starting during the freeze knows to
            // pause its own sound in effectTable.
            isTimeStopped = true;
            lib.stop("PowerupFreeze");
            lib.play("PowerupFreeze");
            lib.pauseCategory("Music");
            lib.pauseCategory("Music2");
            break;
        case PEvent::TimerSleepEnded:
            isTimeStopped = false;
            lib.unpauseAll();
            break;
        case PEvent::PrepareFanfare:
            prepareFanfare = true;
            break;
        case PEvent::ChainSawStarted:
            // One saw at a time: a second start while the first is alive keeps the existing
            // object.
            if (!chainSawAudio)
                if (eng::GameObject* made = eng::Resources::instantiate(CHAIN_SAW_TEMPLATE))
                    chainSawAudio = made->getComponent<CustomChainSawAudio>();
            break;
        case PEvent::ChainSawIdle:
            if (CustomChainSawAudio* saw = chainSawAudio.get()) {
                saw->fadeTo(CustomChainSawAudio::minVolume);
                saw->setTargetPitch(CustomChainSawAudio::idlePitch);
            }
            // The volume and pitch targets above are set even while the game is paused, but the
            // idle sound is not started then, since it would play over the pause screen.
            if (!GameModule::isGamePaused()) playUnlessPlaying("ChainSawIdle", 0.f);
            break;
        case PEvent::ChainSawSawing:
            if (CustomChainSawAudio* saw = chainSawAudio.get()) {
                saw->fadeTo(CustomChainSawAudio::maxVolume);
                saw->setTargetPitch(CustomChainSawAudio::highPicth);
            }
            if (lib.isPlaying("ChainSawIdle")) lib.stop("ChainSawIdle", 0.2f);
            break;
        case PEvent::ChainSawEnded:
            if (CustomChainSawAudio* saw = chainSawAudio.get()) saw->destroy();
            // Emptying the handle lets the next ChainSawStarted build a new saw, and later saw
            // events find nothing to act on.
            chainSawAudio.reset();
            if (lib.isPlaying("ChainSawIdle")) lib.stop("ChainSawIdle");
            break;
        case PEvent::ChainHit:
            if (CustomChainSawAudio* saw = chainSawAudio.get()) saw->setTargetPitch(CustomChainSawAudio::lowPitchValue);
            break;
        case PEvent::ChainHitEnd:
            // Back to the same pitch that ChainSawSawing sets, so the end of a hit sounds like
            // free sawing whatever the pitch was before.
            if (CustomChainSawAudio* saw = chainSawAudio.get()) saw->setTargetPitch(CustomChainSawAudio::highPicth);
            break;
        case PEvent::CoinRollStarted:
            playUnlessPlaying("CoinRoll", 0.f);
            break;
        case PEvent::CoinRollEnded:
            if (lib.isPlaying("CoinRoll")) lib.stop("CoinRoll");
            break;
        case PEvent::MiniGunStarted:
            // The component is added at the first burst and kept between bursts, because
            // MiniGunEnded ends the loop without removing it. ExitGame or GameOver destroys it.
            if (!minigunAudio) minigunAudio = gameObject().addComponent<CustomMinigunAudioLoopper>();
            minigunAudio->startShootLoop();
            break;
        case PEvent::MiniGunEnded:
            if (CustomMinigunAudioLoopper* gun = minigunAudio.get()) gun->endShootLoop();
            break;
        default:
            break;
    }
}

}  // namespace ruckmill
