// The sound layer on the recording backend: bus events to the library's calls, the loading rules, the mute
// setting, the freeze and the pause screen, and the rounds left in odd states.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/os/Log.h"
#include "platform/time/Time.h"
#include "services/CustomChainSawAudio.h"
#include "services/CustomMinigunAudioLoopper.h"
#include "tests/services/SoundLayerFixture.h"

namespace ruckmill::test {
namespace {

// Adds nothing to SoundLayerFixture but its own type, which gives the suite its name and lets the
// table's lambdas take the fixture as an argument.
class AudioModuleTest : public SoundLayerFixture {};

// One row of the event table. The lambda gets the running fixture as an argument, since the table
// is built before any row is played.
struct EventCase {
    const char* name;
    std::function<void(AudioModuleTest&)> raise;
    // Matched as a prefix, so "Ingame/Debris-" accepts whichever of the item's variants the random
    // pick gives.
    const char* clip;  // nullptr: nothing is played
    // Seconds from raising the event to the play call, on the engine's clock. Rows that play
    // nothing leave it at 0.
    double delay;
};

// Each row starts from a silent library and an empty call record, raises one event and runs frames
// until something is played or the row's time is up. One boot serves all rows, so a row must not
// leave sounds behind for the next.
TEST_F(AudioModuleTest, EventsPlayTheirSoundsAfterTheirDelays) {
    const EventCase cases[] = {
        {"TimerTick 6", [](AudioModuleTest& t) { t.sendInt(PEvent::TimerTick, 6); }, nullptr, 0.0},
        {"TimerTick 3", [](AudioModuleTest& t) { t.sendInt(PEvent::TimerTick, 3); }, "Ingame/CountdownGameOver3", 0.0},
        {"TimerTick 5", [](AudioModuleTest& t) { t.sendInt(PEvent::TimerTick, 5); }, "Ingame/CountdownGameOver5", 0.0},
        {"Fanfare 3", [](AudioModuleTest& t) { t.sendInt(PEvent::Fanfare, 3); }, "Menu/FanfareRich", 0.25},
        {"Fanfare 4", [](AudioModuleTest& t) { t.sendInt(PEvent::Fanfare, 4); }, "Menu/FanfareBasic", 0.25},
        {"Fanfare 5", [](AudioModuleTest& t) { t.sendInt(PEvent::Fanfare, 5); }, "Menu/FanfareHighScore", 0.25},
        {"AddTime", [](AudioModuleTest& t) { t.send(PEvent::AddTime); }, "Ingame/Watertank", 0.1},
        {"TutorialDone", [](AudioModuleTest& t) { t.send(PEvent::TutorialDone); }, "Menu/Success", 0.5},
        {"NoCoins", [](AudioModuleTest& t) { t.send(PEvent::NoCoins); }, "Menu/Attention", 0.0},
        {"DoubleSizeStarted", [](AudioModuleTest& t) { t.send(PEvent::DoubleSizeStarted); }, "Ingame/PowerupGrowup",
         0.1},
        {"MegaCombo", [](AudioModuleTest& t) { t.sendScore(-1, ScoreType::MegaCombo); }, nullptr, 0.0},
        {"EffectAudio", [](AudioModuleTest& t) { t.sendText(PEvent::EffectAudio, "Debris"); }, "Ingame/Debris-", 0.0},
        {"AvatarAnimation", [](AudioModuleTest& t) { t.sendText(PEvent::AvatarAnimation, "Wave"); }, "Avatar/Wave",
         0.0},
    };
    boot();
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: stop the last row's sounds, let a frame pass, then empty the record.
        // Anything recorded during that frame would otherwise count as this row's play.
        lib->stopAll();
        runFrames(1);
        audio().clearCalls();
        // Taken right before the event, as both time limits below are measured from it.
        const double t0 = eng::Time::realTimeAsDouble();
        // The loop after this gives up 0.1 s past the delay, so "Fanfare 3" has 0.35 s to play and
        // a row without a clip is watched for 0.1 s.
        c.raise(*this);
        while (plays().empty() && now() < t0 + c.delay + 0.1) runFrames(1);
        // The name is streamed only when the check fails, and then there is at least one play, so
        // front() is never called on an empty list.
        if (!c.clip) {
            EXPECT_TRUE(plays().empty()) << playedNames().front();
            continue;
        }
        ASSERT_EQ(plays().size(), 1u);
        // rfind with a start position of 0 can match only at the beginning, so this is a plain
        // "starts with" check.
        EXPECT_EQ(playedNames()[0].rfind(c.clip, 0), 0u) << playedNames()[0];
        // On the first frame at or past the delay.
        EXPECT_GE(plays()[0]->time, t0 + c.delay - 1e-9);
        // The window is one frame wide. A sound due at 0.25 s may come up to one step later
        // because it has to wait for a frame, but a full step late fails. The 1e-9 absorbs
        // rounding in the sums.
        EXPECT_LT(plays()[0]->time, t0 + c.delay + eng::test::TEST_STEP - 1e-9);
    }
}

TEST_F(AudioModuleTest, CharacterClipsWithoutASoundPlayNothingAndAreNotReported) {
    boot();
    runFrames(1);
    audio().clearCalls();
    // Opened after the boot, so the count below covers only what the animation event logs.
    eng::LogCapture log;
    sendText(PEvent::AvatarAnimation, "menuIdleLoop1");
    runFrames(2);
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    // A sound effect the library lacks is still said once.
    sendText(PEvent::EffectAudio, "NoSuchSound");
    EXPECT_TRUE(log.contains("no item 'NoSuchSound'"));
}

TEST_F(AudioModuleTest, PointsInOneFrameGiveOneScoreSoundPitchedByTheBuildUp) {
    boot();
    sendFloat(PEvent::SetFrenzyBuildup, 0.5f);
    // Ten events with no frame between them; they must collapse into one sound.
    for (int i = 0; i < 10; ++i) sendScore(10);
    EXPECT_TRUE(plays().empty());  // it waits for the end of the frame
    runFrames(1);
    ASSERT_EQ(timesPlayed("Ingame/ScoreSound"), 1);
    // Two semitones up at half the build-up: four at the full one.
    EXPECT_NEAR(plays()[0]->pitch, std::exp2(2.f / 12.f), 1e-5f);
    runFrames(1);
    sendFloat(PEvent::SetFrenzyBuildup, 1.f);
    sendScore(10);
    runFrames(1);
    ASSERT_EQ(timesPlayed("Ingame/ScoreSound"), 2);
    // Index 1 is the second play since the boot, as the record is not cleared in this test. A
    // further sound played in between would shift it.
    EXPECT_NEAR(plays()[1]->pitch, std::exp2(4.f / 12.f), 1e-5f);
    // In frenzy, and for a negative count, no score sound.
    send(PEvent::EnterFrenzy);
    // The frenzy is already over when the frame ends, and still this score must stay silent. The
    // state at the moment of the score counts, not the one at the end of the frame.
    sendScore(10);
    send(PEvent::ExitFrenzy);
    sendScore(-5);
    runFrames(1);
    EXPECT_EQ(timesPlayed("Ingame/ScoreSound"), 2);
}

// Both events fall in the same frame, so the score sound is still waiting when the game is
// entered.
TEST_F(AudioModuleTest, EnteringAGameDropsAQueuedScoreSound) {
    boot();
    sendScore(10);
    send(PEvent::EnterGame);
    runFrames(1);
    EXPECT_EQ(timesPlayed("Ingame/ScoreSound"), 0);
}

TEST_F(AudioModuleTest, AThirdCoinSoundWhileTwoPlayIsLeftOut) {
    boot();
    // No frame runs between these, and the count is read at once: coin sounds start within the
    // event, unlike the score sound.
    for (int i = 0; i < 3; ++i) send(PEvent::CoinsReceived);
    EXPECT_EQ(timesPlayed("Menu/CoinsReceived"), 2);
    // The limit is on sounds playing at the same time, not on a total, so a third is allowed once
    // the clips have run out. The extra 0.05 s carries the clock past their end.
    runSeconds(clipSeconds + 0.05);  // both over
    send(PEvent::CoinsReceived);
    EXPECT_EQ(timesPlayed("Menu/CoinsReceived"), 3);
}

TEST_F(AudioModuleTest, OptionalFoldersLoadAboveTierOne) {
    for (int tier : {1, 2}) {
        SCOPED_TRACE(tier);
        // Emptied first, because assigning directly would build the second engine while the first
        // still lives.
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(eng::test::testSettings());
        Hubward::resetStatics();
        // Has to be set before boot(), where the library is loaded according to it.
        TheDevice::performanceTier = tier;
        boot();
        ASSERT_NE(lib->item("Debris"), nullptr);
        // The upper tier adds to an item as well as adding new ones: Debris grows from two
        // variants to three, while Sparkle exists only there.
        EXPECT_EQ(lib->item("Debris")->subItems.size(), tier > 1 ? 3u : 2u);
        EXPECT_EQ(lib->exists("Sparkle"), tier > 1);
        EXPECT_EQ(lib->item("Debris")->pick, eng::SubItemPick::Random);
        EXPECT_EQ(lib->item("WhirlWind")->loop, eng::ItemLoop::LoopSubItem);
        EXPECT_EQ(lib->item("GameMusic")->loop, eng::ItemLoop::LoopSubItem);
        EXPECT_EQ(lib->item("ScoreSound")->loop, eng::ItemLoop::None);
        EXPECT_EQ(module->scoreSound, lib->item("ScoreSound"));
        EXPECT_EQ(probe->timeline.front().first, static_cast<int>(PEvent::ToggleAudioOn));
        EXPECT_EQ(probe->timeline.back().first, static_cast<int>(PEvent::LoadStateAudio));
        // Answered within the request's own delivery, so the probe behind hears the answer first.
        EXPECT_EQ(probe->timeline[probe->timeline.size() - 2].first, static_cast<int>(PEvent::LoadStateAudioComplete));
    }
}

TEST_F(AudioModuleTest, TheSavedMuteHoldsFromTheFirstFrame) {
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted);
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(eng::test::testSettings());
        Hubward::resetStatics();
        // Written after the new engine is up and before the boot, so that the module finds it when
        // it starts.
        SaveManager::saveValue(DataKeys::AUDIO_MUTE, muted);
        boot();
        ASSERT_FALSE(probe->received.empty());
        EXPECT_EQ(probe->received.front()->m_event, muted ? PEvent::ToggleAudioOff : PEvent::ToggleAudioOn);
        EXPECT_EQ(audio().globalVolume(), muted ? 0.f : 1.f);
    }
    // The last pass left the sound on, so this is a real change and has to reach both the save and
    // the volume.
    send(PEvent::ToggleAudioOff);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::AUDIO_MUTE));
    EXPECT_EQ(audio().globalVolume(), 0.f);
}

TEST_F(AudioModuleTest, TheFreezePausesTheMusicAndItsEndResumesIt) {
    boot();
    send(PEvent::StartGame);
    EXPECT_TRUE(audible("Music/GameMusic"));
    send(PEvent::TimerSleepStarted);
    EXPECT_TRUE(module->isTimeStopped);
    EXPECT_FALSE(audible("Music/GameMusic"));
    EXPECT_TRUE(audible("Ingame/PowerupFreeze"));
    // Lets some frames pass while frozen, so the end is not handled in the same frame as the
    // start.
    runSeconds(0.25);
    send(PEvent::TimerSleepEnded);
    send(PEvent::TimerSleepEnded);  // it comes twice
    EXPECT_FALSE(module->isTimeStopped);
    EXPECT_TRUE(audible("Music/GameMusic"));
}

// Two reasons for silence overlap here: the frenzy mutes the game music, and the pause screen
// pauses what is left. Resume may undo only the second.
TEST_F(AudioModuleTest, ThePauseScreenHoldsTheRoundsSoundsAndResumeBringsThemBack) {
    boot();
    send(PEvent::StartGame);
    send(PEvent::EnterFrenzy);
    send(PEvent::Pause);
    EXPECT_FALSE(audible("Music/GameMusic"));
    EXPECT_FALSE(audible("Music2/Frenzy-loop"));
    EXPECT_FALSE(audible("Ingame/WhirlWind-loop"));
    send(PEvent::Resume);
    EXPECT_TRUE(audible("Music2/Frenzy-loop"));
    EXPECT_TRUE(audible("Ingame/WhirlWind-loop"));
    EXPECT_FALSE(audible("Music/GameMusic"));  // silenced by the frenzy, not paused
    EXPECT_FALSE(voiceOf("Music/GameMusic").paused);
    // Gives the game music its volume back, which shows that its voice kept running under the
    // frenzy.
    send(PEvent::ExitFrenzy);
    EXPECT_TRUE(audible("Music/GameMusic"));
    EXPECT_FALSE(audible("Music2/Frenzy-loop"));
}

// A freeze in a frenzy, then the pause screen's quit: the next round must sound as any other.
TEST_F(AudioModuleTest, QuittingFromPauseDuringAFreezeLeavesTheNextRoundItsSound) {
    boot();
    send(PEvent::EnterGame);
    send(PEvent::StartGame);
    send(PEvent::EnterFrenzy);
    send(PEvent::TimerSleepStarted);
    send(PEvent::Pause);
    // Neither Resume, TimerSleepEnded nor ExitFrenzy is sent, so leaving the game has to clear the
    // pause, the freeze and the frenzy by itself.
    send(PEvent::ExitGame);
    send(PEvent::EnterMenu);
    EXPECT_TRUE(audible("Music/MenuMusic"));
    // The library is asked by item name, while audible() takes the clip's name. A voice left
    // paused here would be woken by the next freeze's end.
    EXPECT_EQ(lib->pausedCount("Frenzy"), 0);

    send(PEvent::EnterGame);
    send(PEvent::StartGame);
    EXPECT_FALSE(module->isTimeStopped);
    EXPECT_TRUE(audible("Music/GameMusic"));
    // The next round's "unpause everything" wakes nothing of the last one.
    send(PEvent::TimerSleepStarted);
    send(PEvent::TimerSleepEnded);
    EXPECT_FALSE(lib->isPlaying("Frenzy"));
    EXPECT_FALSE(lib->isPlaying("WhirlWind"));
    EXPECT_TRUE(audible("Music/GameMusic"));
    // And its frenzy is not paused as if the clock still stood.
    send(PEvent::EnterFrenzy);
    EXPECT_TRUE(audible("Music2/Frenzy-loop"));
}

// No ExitFrenzy comes before the game over. The frenzy silences the music, so the menu music would
// start unheard if the volume were not restored.
TEST_F(AudioModuleTest, GameOverInAFrenzyGivesTheMusicItsVolumeBack) {
    boot();
    send(PEvent::StartGame);
    send(PEvent::EnterFrenzy);
    send(PEvent::GameOver);
    send(PEvent::EnterMenu);
    EXPECT_TRUE(audible("Music/MenuMusic"));
}

TEST_F(AudioModuleTest, MenuMusicIsNotRestartedAndAFanfareKeepsTheMenuQuiet) {
    boot();
    send(PEvent::EnterMenu);
    ASSERT_EQ(timesPlayed("Music/MenuMusic"), 1);
    send(PEvent::EnterShop);
    send(PEvent::FanfareOver);
    EXPECT_EQ(timesPlayed("Music/MenuMusic"), 1);
    send(PEvent::StartGame);
    // Announced before the game over, so the menu entry that follows must start no music. The
    // count goes 1, still 1, then 2 when the fanfare is over.
    send(PEvent::PrepareFanfare);
    send(PEvent::GameOver);
    send(PEvent::EnterMenu);
    EXPECT_EQ(timesPlayed("Music/MenuMusic"), 1);
    EXPECT_EQ(lib->currentMusic(), nullptr);
    send(PEvent::FanfareOver);
    EXPECT_EQ(timesPlayed("Music/MenuMusic"), 2);
    // Only the one menu entry after the fanfare's announcement stays quiet.
    send(PEvent::StartGame);
    send(PEvent::GameOver);
    send(PEvent::EnterMenu);
    EXPECT_EQ(timesPlayed("Music/MenuMusic"), 3);
}

TEST_F(AudioModuleTest, AnUnknownIdIsLoggedOnceAndIgnored) {
    boot();
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) sendText(PEvent::EffectAudio, "NoSuchSound");
    // A different event with the same id: the one warning is per id, not per kind of event.
    sendText(PEvent::SilenceableAudio, "NoSuchSound");
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("NoSuchSound"));
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioModuleTest, SilenceableSoundsTakeTheirSilentVariantInFrenzy) {
    boot();
    // The test adds both variants itself, each with a short generated tone.
    eng::AudioClipId quiet = audio().loadClip("Ingame/Hit-silent", eng::test::sineClip(441, 0.1));
    lib->addItem(*lib->findCategory("Ingame"), "Hit-silent", quiet);
    lib->addItem(*lib->findCategory("Ingame"), "Hit", audio().loadClip("Ingame/Hit", eng::test::sineClip(441, 0.1)));
    sendText(PEvent::SilenceableAudio, "Hit");
    send(PEvent::EnterFrenzy);
    sendText(PEvent::SilenceableAudio, "Hit");
    EXPECT_EQ(timesPlayed("Ingame/Hit"), 1);
    EXPECT_EQ(timesPlayed("Ingame/Hit-silent"), 1);
}

TEST_F(AudioModuleTest, TheMinigunShootsEveryTenthOfASecondUntilItEnds) {
    boot();
    send(PEvent::MiniGunStarted);
    send(PEvent::MiniGunStarted);  // already firing
    runSeconds(1.0);
    // At 0.1 s apart, a second holds shots at 0.0, 0.1 and so on to 1.0, which makes 11. One
    // either way allows for frame timing; a second loop from the repeated start would give about
    // 22.
    EXPECT_NEAR(timesPlayed("Ingame/minigun-shoot1"), 11, 1);
    send(PEvent::MiniGunEnded);
    int shots = timesPlayed("Ingame/minigun-shoot1");
    runSeconds(0.5);
    EXPECT_EQ(timesPlayed("Ingame/minigun-shoot1"), shots);
    ASSERT_TRUE(module->minigunAudio);
    // The end of firing keeps the component for the next use; the game over removes it, and the
    // frame after lets the destruction happen.
    send(PEvent::GameOver);
    runFrames(1);
    EXPECT_FALSE(module->minigunAudio);
    EXPECT_EQ(module->gameObject().getComponent<CustomMinigunAudioLoopper>(), nullptr);
}

TEST_F(AudioModuleTest, TheChainSawComesAndGoesWithItsEvents) {
    boot();
    send(PEvent::ChainSawStarted);
    ASSERT_TRUE(module->chainSawAudio);
    // Valid only until ChainSawEnded, so it is not used after that event.
    CustomChainSawAudio* saw = module->chainSawAudio.get();
    send(PEvent::ChainSawStarted);
    EXPECT_EQ(module->chainSawAudio.get(), saw);
    send(PEvent::ChainSawIdle);
    EXPECT_TRUE(lib->isPlaying("ChainSawIdle"));
    // The events set targets at once, which is why no frame is needed before these checks.
    EXPECT_FLOAT_EQ(saw->targetPitch, CustomChainSawAudio::idlePitch);
    send(PEvent::ChainSawSawing);
    EXPECT_FLOAT_EQ(saw->targetVolume, CustomChainSawAudio::maxVolume);
    runSeconds(0.1);
    EXPECT_TRUE(saw->m_audioSource->isPlaying());
    runSeconds(0.2);  // the idle sound's fade
    EXPECT_FALSE(lib->isPlaying("ChainSawIdle"));
    send(PEvent::ChainHit);
    EXPECT_FLOAT_EQ(saw->targetPitch, CustomChainSawAudio::lowPitchValue);
    send(PEvent::ChainHitEnd);
    EXPECT_FLOAT_EQ(saw->targetPitch, CustomChainSawAudio::highPicth);
    send(PEvent::ChainSawEnded);
    // The module lets go within the event, but the engine sound needs one more frame to be gone.
    EXPECT_FALSE(module->chainSawAudio);
    runFrames(1);
    EXPECT_FALSE(audible("Ingame/ChainSawEngine-loop"));
}

}  // namespace
}  // namespace ruckmill::test
