// The audio library on the recording backend: items built from clip names, instances with delays, offsets
// and fades, the music channel, and what category and global calls do to playing sounds.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/audio/audio.h"
#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "tests/platform/audio/AudioTestSignals.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Each test starts with an empty controller made from its template. Tests add items through
// item(), act on the controller, and then read the recording backend's call log to see what
// reached the audio system.
class AudioControllerTest : public EngineFixture {
protected:
    AudioControllerTest() {
        registerAudioControllerTemplate(engine().resources());
        lib = Resources::instantiate("AudioController")->getComponent<AudioController>();
    }
    // Looked up on each call instead of being kept in a member, because two of the tests replace
    // the engine midway.
    AudioSystem& audio() { return AudioSystem::get(); }
    // An item of one clip of the given length in a category.
    AudioItem& item(const char* category, const char* id, double seconds = 1.0) {
        // The clip's name carries the category, so an item Crash in Ingame shows up in played() as
        // Ingame/Crash.
        AudioClipId c = audio().loadClip(std::string(category) + "/" + id, sineClip(441, seconds));
        return lib->addItem(lib->category(category), id, c);
    }
    // The clip names of every play the backend got, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        // The log also holds calls of other kinds, such as the listener gain, and those must not
        // count as sounds.
        for (const AudioCall& c : AudioSystem::get().calls())
            if (c.kind == AudioCall::Kind::Play) out.push_back(AudioSystem::get().clipName(c.clip));
        return out;
    }
    AudioController* lib = nullptr;
};

TEST_F(AudioControllerTest, TheTemplateMakesTheOneController) {
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(AudioController::instance(), lib);
    EXPECT_TRUE(lib->gameObject().keptAcrossLoads());
}

// A folder listing as the naming rules read it.
TEST_F(AudioControllerTest, NamesBuildItemsVariantsAndLoops) {
    std::map<std::string, std::vector<std::string>> folders = {
        {"Ingame", {"Crash-1", "Crash-2", "Crash-3", "Engine-loop", "Door", "a-b", "Glass-x-loop"}},
        {"Music", {"Theme", "Theme2-1"}},
        {"Menu", {"Door-2", "Click"}}};
    // The lambda holds the folder map by reference, so the map has to stay alive as long as the
    // source is used. A folder that is not in the map yields an empty list.
    AudioFolderSource source = [&](std::string_view f) {
        std::vector<AudioClipData> clips;
        auto it = folders.find(std::string(f));
        if (it != folders.end())
            for (const std::string& n : it->second) clips.push_back({std::string(f) + "/" + n, sineClip(441, 0.01)});
        return clips;
    };
    // The result counts clips, not items: 7 + 2 + 2 = 11 clips end up in 8 items.
    EXPECT_EQ(loadAudioFolders(*lib, {"Ingame", "Music", "Menu"}, false, source), 11);

    struct Expect {
        const char* id;
        const char* category;
        size_t subItems;
        SubItemPick pick;
        ItemLoop loop;
    };
    // A variant joins the item of its base name, and an item picks at random only once it has more
    // than one sub item. In Glass-x-loop only the loop ending is taken off, so the x stays in the
    // id and is not read as a variant. Items in Music loop without needing the ending. Door stays
    // in Ingame because that folder is loaded first.
    const Expect expected[] = {
        {"Crash", "Ingame", 3, SubItemPick::Random, ItemLoop::None},
        {"Engine", "Ingame", 1, SubItemPick::First, ItemLoop::LoopSubItem},
        {"Door", "Ingame", 2, SubItemPick::Random, ItemLoop::None},  // Menu's Door-2 joins it
        {"a", "Ingame", 1, SubItemPick::First, ItemLoop::None},      // any one-character suffix is a variant
        {"Glass-x", "Ingame", 1, SubItemPick::First, ItemLoop::LoopSubItem},
        {"Theme", "Music", 1, SubItemPick::First, ItemLoop::LoopSubItem},
        {"Theme2", "Music", 1, SubItemPick::First, ItemLoop::LoopSubItem},
        {"Click", "Menu", 1, SubItemPick::First, ItemLoop::None},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.id);
        AudioItem* it = lib->item(e.id);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->category->name(), e.category);
        EXPECT_EQ(it->subItems.size(), e.subItems);
        EXPECT_EQ(it->pick, e.pick);
        EXPECT_EQ(it->loop, e.loop);
    }
    // The full clip names do not remain as ids of their own beside the items built from them.
    EXPECT_FALSE(lib->exists("Crash-1"));
    EXPECT_FALSE(lib->exists("Engine-loop"));
    EXPECT_EQ(audio().clipName(lib->item("Crash")->subItems[2].clip), "Ingame/Crash-3");
}

TEST_F(AudioControllerTest, OptionalFoldersJoinTheirCategoryOnlyWhenAsked) {
    AudioFolderSource source = [](std::string_view f) {
        std::vector<AudioClipData> clips;
        if (f == "Ingame") clips.push_back({"Hit-1", sineClip(441, 0.01)});
        if (f == "Ingame-optional") clips.push_back({"Hit-2", sineClip(441, 0.01)});
        if (f == "Ingame-optional") clips.push_back({"Sparkle", sineClip(441, 0.01)});
        return clips;
    };
    for (bool withOptional : {false, true}) {
        SCOPED_TRACE(withOptional);
        // The old engine is destroyed before the new one is built. Assigning alone would construct
        // the new engine while the old one still exists.
        engine_.reset();
        engine_ = std::make_unique<Engine>(testSettings());
        registerAudioControllerTemplate(engine().resources());
        // The former pointer belonged to the engine just destroyed, so it has to be fetched again.
        lib = Resources::instantiate("AudioController")->getComponent<AudioController>();
        loadAudioFolders(*lib, {"Ingame"}, withOptional, source);
        // Hit-2 from the optional folder becomes a second variant of the same item, and Sparkle
        // lands in Ingame, so the optional folder never forms a category of its own.
        EXPECT_EQ(lib->item("Hit")->subItems.size(), withOptional ? 2u : 1u);
        EXPECT_EQ(lib->exists("Sparkle"), withOptional);
        EXPECT_EQ(lib->findCategory("Ingame-optional"), nullptr);
        if (withOptional) {
            EXPECT_EQ(lib->item("Sparkle")->category->name(), "Ingame");
        }
    }
}

TEST_F(AudioControllerTest, RandomSubItemsFollowTheSeedAndTheirWeights) {
    // Each call starts from a fresh engine, so the sequence depends on the seed alone and not on
    // draws made by an earlier call.
    auto draws = [&](uint32_t seed) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(testSettings(seed));
        registerAudioControllerTemplate(engine().resources());
        lib = Resources::instantiate("AudioController")->getComponent<AudioController>();
        AudioItem& it = item("Ingame", "Crash", 0.01);
        it.pick = SubItemPick::Random;
        it.subItems.push_back({audio().loadClip("b", sineClip(441, 0.01))});
        // A weight of 0 takes the clip out of the draw, while the other two share it by their
        // default weights.
        it.subItems.push_back({audio().loadClip("never", sineClip(441, 0.01)), 0.f});
        for (int i = 0; i < 40; ++i) lib->play("Crash");
        return played();
    };
    std::vector<std::string> a = draws(5);
    EXPECT_EQ(a, draws(5));
    EXPECT_NE(a, draws(6));
    std::set<std::string> seen(a.begin(), a.end());
    // Comparing whole sets checks both sides: the two weighted clips each turn up within 40 draws,
    // and the weightless one does not.
    EXPECT_EQ(seen, (std::set<std::string>{"Ingame/Crash", "b"}));
}

TEST_F(AudioControllerTest, DelayStartsTheSoundOnTheFirstFrameAtOrPastItAndOffsetSkipsIn) {
    item("Ingame", "Fanfare");
    runFrames(1);
    double t0 = now();
    lib->play("Fanfare", 0.5f, 0.25f, 0.1f);
    EXPECT_TRUE(lib->isPlaying("Fanfare"));  // waiting counts as playing
    while (played().empty() && now() < t0 + 1.0) runFrames(1);
    ASSERT_EQ(played().size(), 1u);
    // The delay of 0.25 s is exactly 16 frames of 1/64 s, so a frame falls right on the due time
    // and the tolerance can be tiny.
    EXPECT_NEAR(audio().calls().back().time, t0 + 0.25, 1e-9);
    EXPECT_FLOAT_EQ(audio().calls().back().offset, 0.1f);
    EXPECT_FLOAT_EQ(audio().calls().back().gain, 0.5f);
}

TEST_F(AudioControllerTest, PitchShiftIsInSemitonesOnTopOfTheItemsPitch) {
    AudioItem& it = item("Ingame", "Score");
    it.pitch = 1.1f;
    it.subItems[0].pitchShift = 4.f;
    AudioInstanceHandle h = lib->play("Score");
    // Four semitones are a factor of 2^(4/12) = 1.259921, which multiplies the item's 1.1 to about
    // 1.386. Twelve semitones double the pitch.
    EXPECT_NEAR(audio().calls().back().pitch, 1.1f * 1.259921f, 1e-4f);
    EXPECT_FLOAT_EQ(lib->instancePitch(h), audio().calls().back().pitch);
    EXPECT_NEAR(AudioController::pitchOfShift(12.f), 2.f, 1e-6f);
}

TEST_F(AudioControllerTest, StopWithAFadeLowersTheGainThenEnds) {
    item("Ingame", "Hum");
    lib->play("Hum");
    lib->stop("Hum", 0.25f);
    EXPECT_TRUE(lib->isPlaying("Hum"));
    // Half of the fade has passed, so the gain is near 0.5. One frame is 1/16 of the fade, or
    // 0.0625, and the tolerance leaves room for being one frame off. The clip lasts 1 s, so it is
    // the fade that ends the sound later, not the clip running out.
    runSeconds(0.125);
    float mid = audio().calls().back().gain;
    EXPECT_NEAR(mid, 0.5f, 0.07f);
    runSeconds(0.15);
    EXPECT_FALSE(lib->isPlaying("Hum"));
    EXPECT_EQ(audio().busyVoices(), 0);
}

TEST_F(AudioControllerTest, CountsLeaveOutPausedInstancesAndCategoriesActOnTheirOwn) {
    item("Ingame", "Hit");
    item("Music2", "Loop").loop = ItemLoop::LoopSubItem;
    lib->play("Hit");
    lib->play("Hit", 1.f, 0.5f);  // waiting
    lib->play("Loop");
    EXPECT_EQ(lib->playingCount("Hit"), 2);
    lib->pauseCategory("Ingame");
    EXPECT_EQ(lib->playingCount("Hit"), 0);
    EXPECT_EQ(lib->pausedCount("Hit"), 2);
    EXPECT_TRUE(lib->isPlaying("Loop"));
    // This is longer than both the 1 s clip and the 0.5 s delay, so without the pause the first
    // Hit would have ended and the second would have started. The two plays in the log are the
    // first Hit and Loop.
    runSeconds(1.5);  // a paused sound neither ends nor starts
    EXPECT_EQ(lib->pausedCount("Hit"), 2);
    EXPECT_EQ(played().size(), 2u);
    lib->unpauseAll();
    EXPECT_EQ(lib->playingCount("Hit"), 2);
    lib->pauseCategory("Ingame");
    // Destroying removes the paused instances for good, the waiting one included, so the
    // unpauseAll() that follows has nothing of Hit to bring back.
    lib->destroyPausedInstances("Ingame");
    EXPECT_EQ(lib->pausedCount("Hit"), 0);
    lib->unpauseAll();
    EXPECT_EQ(lib->playingCount("Hit"), 0);
    EXPECT_TRUE(lib->isPlaying("Loop"));
    lib->stopCategory("Music2");
    EXPECT_FALSE(lib->isPlaying("Loop"));
    EXPECT_EQ(audio().busyVoices(), 0);
}

TEST_F(AudioControllerTest, CategoryVolumeReachesPlayingVoicesAndLaterOnes) {
    item("Music", "Theme");
    lib->play("Theme", 0.8f);
    // The category's volume multiplies the instance's own, and a change is sent on to a voice that
    // is already playing. At 0.5 the result is 0.8 * 0.5 = 0.4, so the instance's 0.8 is not lost
    // while the category is at 0.
    lib->setCategoryVolume("Music", 0.f);
    EXPECT_FLOAT_EQ(audio().calls().back().gain, 0.f);
    lib->play("Theme", 0.8f);
    EXPECT_FLOAT_EQ(audio().calls().back().gain, 0.f);
    lib->setCategoryVolume("Music", 0.5f);
    EXPECT_FLOAT_EQ(audio().calls().back().gain, 0.4f);
}

TEST_F(AudioControllerTest, TheMusicChannelPlaysOneItemAtATime) {
    item("Music", "Menu");
    item("Music", "Game");
    lib->playMusic("Menu");
    EXPECT_EQ(lib->currentMusic()->id, "Menu");
    lib->playMusic("Game");
    EXPECT_EQ(lib->currentMusic()->id, "Game");
    EXPECT_FALSE(lib->isPlaying("Menu"));
    // Pausing keeps the item as the current music, so it can be resumed; only stopMusic() clears
    // it.
    lib->pauseMusic();
    EXPECT_FALSE(lib->isMusicPlaying());
    EXPECT_EQ(lib->currentMusic()->id, "Game");
    lib->unpauseMusic();
    EXPECT_TRUE(lib->isMusicPlaying());
    lib->stopMusic();
    EXPECT_EQ(lib->currentMusic(), nullptr);
    EXPECT_EQ(audio().busyVoices(), 0);
}

TEST_F(AudioControllerTest, AnUnknownIdIsLoggedOnceAndIgnored) {
    LogCapture log;
    // Each of the three calls returns an invalid handle, but the warning comes only with the
    // first.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lib->play("Nothing").valid());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Nothing"));
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioControllerTest, AnUnknownCategoryIsLoggedOnceAndLeftAlone) {
    LogCapture log;
    lib->setCategoryVolume("Nowhere", 0.f);
    // The one warning covers the category across different calls, the pause below included. None
    // of them creates the category, unlike category(), which the fixture uses to obtain one for a
    // new item.
    lib->setCategoryVolume("Nowhere", 0.5f);
    lib->pauseCategory("Nowhere");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("category 'Nowhere'"));
    EXPECT_EQ(lib->findCategory("Nowhere"), nullptr);
}

TEST_F(AudioControllerTest, GlobalVolumeIsTheListenerGain) {
    lib->setGlobalVolume(0.f);
    // The global volume goes to the listener as one call, and the gains of single voices are left
    // as they are.
    EXPECT_EQ(audio().calls().back().kind, AudioCall::Kind::ListenerGain);
    EXPECT_FLOAT_EQ(lib->globalVolume(), 0.f);
}

}  // namespace
}  // namespace eng::test
