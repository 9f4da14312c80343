// The game service's module against the local service: sign-in rules, score and mode unlocks with their
// resends, score submission and the service's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/ads/VemoraAdManager.h"
#include "core/boot/AppSuspension.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/input/input.h"
#include "platform/os/AlertDialog.h"
#include "platform/render/Camera.h"
#include "platform/services/GameService.h"
#include "services/GameServiceScreens.h"
#include "services/NewCheevosModuleAndroid.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

using eng::GameService;
using Module = NewCheevosModuleAndroid;

// Listens on the service's side, so a test can tell what was really answered from what the module
// believes. Failures go into the same list with a prefix, which keeps their place among the
// successes.
class Answers : public eng::Component {
public:
    void unlocked(const std::string& id, bool) { sent.push_back(id); }
    void failed(const std::string& id, const std::string&) { sent.push_back("failed " + id); }
    std::vector<std::string> sent;  // every answered unlock, in order
};

// A test writes a profile, starts the service and the core on it, posts events and runs frames for
// the answers to come in. It then compares three views: the service's answers, the events heard by
// the probe and the module's own lists.
class NewCheevosModuleTest : public CoreFixture {
protected:
    // The listener sits on an object of its own, so it outlives the cores that some tests destroy
    // and build again within one test. The clock stands still, which makes the dates on the
    // service's screens predictable.
    NewCheevosModuleTest() {
        answers = eng::GameObject::create("Answers")->addComponent<Answers>();
        service().onUnlockSucceeded.add(answers, &Answers::unlocked);
        service().onUnlockFailed.add(answers, &Answers::failed);
        service().clock = [] { return std::time_t{1'800'000'000}; };
    }

    GameService& service() { return GameService::get(); }
    // The same folder that profile() writes to, so the service opens the prepared file.
    std::string folder() const { return (dir_ / "files").string(); }
    // A profile on the service's file before the run: an earlier yes, and these achievements unlocked.
    void profile(bool consented, const std::vector<std::string>& unlocked) {
        // Has to run before start(), which opens the file. The unlocks are dated earlier than the
        // fixed clock, so they differ from those made during the test.
        GameService::Profile p;
        p.consented = consented;
        for (const std::string& id : unlocked) p.unlocked[id] = 1'700'000'000;
        writeFile(dir_ / "files" / GameService::FILE_NAME, GameService::format(p));
    }
    // The saved values and the open service have to be in place before the core is built, because
    // the module signs in on its own from its start. A failed check here ends this helper, not the
    // test that called it.
    void start(int32_t rounds, bool gpgAuth) {
        SaveManager::saveValue(DataKeys::ROUND_COUNT, rounds);
        SaveManager::saveValue(DataKeys::GPG_AUTH, gpgAuth);
        ASSERT_TRUE(service().openLocal(folder()));
        makeTestCore(
            [this](Hubward& core) {
                // Added ahead of the module, so it is already there when the module starts.
                probe = core.add<Probe>();
                module = core.add<Module>();
            },
            true);
    }
    // Started with a round played and signed in through the dialog, the metadata populated.
    void signedIn(const std::vector<std::string>& unlocked = {}) {
        // No earlier yes is written, so the sign-in has to go through the dialog. The answer is
        // scripted first because the dialog opens during the frames run below.
        profile(false, unlocked);
        eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
        start(1, false);
        runFrames(8);
        ASSERT_TRUE(service().isSignedIn());
        // What the sign-in itself caused is dropped, so a test sees its own unlocks and events.
        answers->sent.clear();
        probe->received.clear();
    }
    void newScore(int64_t score) {
        Hubward::dispatchEvent(std::make_shared<PostGamePEventObject>(PEvent::NewScore, score, std::string("Bat")));
    }
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    // The messages of the achievement notices, in the order posted. The cast is used unchecked, so
    // every such event has to carry a message payload.
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        for (const PEventPtr& e : probe->received)
            if (e->m_event == PEvent::CompletedAchievement)
                out.push_back(std::dynamic_pointer_cast<MessagePEventObject>(e)->m_message);
        return out;
    }
    int count(PEvent id) const {
        return static_cast<int>(std::count_if(probe->received.begin(), probe->received.end(),
                                              [id](const PEventPtr& e) { return e->m_event == id; }));
    }
    // Asks the service and not the module. State 0 counts as unlocked, and an id the service does
    // not know counts as locked.
    bool unlockedOnService(const std::string& id) {
        std::vector<eng::ServiceAchievement> all = service().achievements();
        auto it = std::find_if(all.begin(), all.end(), [&id](const eng::ServiceAchievement& a) { return a.id == id; });
        return it != all.end() && it->state == 0;
    }
    // Levels count from 1 and the ids from 0, so levels(1, 2) gives score_01 and score_02. If `to`
    // is below `from` the list is empty, which is how a case says that nothing was unlocked
    // before. `from` must be at least 1.
    std::vector<std::string> levels(int from, int to) const {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back(Module::scoreAchievementId(static_cast<size_t>(i - 1)));
        return out;
    }

    Answers* answers = nullptr;
    Probe* probe = nullptr;
    Module* module = nullptr;
};

// The positions matter to the other tests, which turn a level number into an index: level 5 at
// index 4 needs 150,000, and level 32 is at index 31.
TEST_F(NewCheevosModuleTest, TheTableRunsFromTwentyFiveThousandToGameSmasher) {
    const auto& table = AchievementData::all();
    EXPECT_EQ(table.front().name(), "Level 1: 25k");
    EXPECT_EQ(table[4].scoreRequired(), 150'000);
    EXPECT_EQ(table[31].name(), "Level 32: 100M");
    EXPECT_EQ(table.back().name(), "GameSmasher");
    EXPECT_EQ(table.back().scoreRequired(), std::numeric_limits<int32_t>::max());
    // Comparing with <= makes two equal neighbours fail as well, so the required scores have to
    // rise strictly.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const AchievementData& a, const AchievementData& b) {
        return a.scoreRequired() <= b.scoreRequired();
    }));
}

// 160,000 passes level 5 at 150,000 but not level 6 at 200,000. With levels 1 and 2 already there,
// 3 to 5 are sent and the notice names level 3. One point below 25,000 sends nothing, and the
// largest 32-bit score still reaches the last entry, since reaching the required score is enough.
TEST_F(NewCheevosModuleTest, ScoresUnlockEveryPassedLevelWithOneNoticeForTheLowest) {
    struct Case {
        int alreadyUnlocked;  // levels 1 to this one unlocked in an earlier run
        int64_t score;
        int firstSent, lastSent;  // the levels sent, 0 for none
        const char* notice;
    };
    const Case cases[] = {
        {0, 160'000, 1, 5, "Level 1: 25k"},  // 150,000 of level 5 is passed too
        {2, 160'000, 3, 5, "Level 3: 75k"}, {0, 24'999, 0, 0, nullptr},
        {0, 25'000, 1, 1, "Level 1: 25k"},  {32, std::numeric_limits<int32_t>::max(), 33, 33, "GameSmasher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        signedIn(levels(1, c.alreadyUnlocked));
        newScore(c.score);
        runFrames(3);
        std::vector<std::string> expected = c.firstSent ? levels(c.firstSent, c.lastSent) : std::vector<std::string>{};
        EXPECT_EQ(answers->sent, expected);
        EXPECT_EQ(notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        for (const std::string& id : expected) EXPECT_TRUE(unlockedOnService(id)) << id;
        // Every unlock sent has been answered by now, so nothing may be left waiting.
        EXPECT_TRUE(module->waitingForReportingScore.empty());
        // Every properly finished round goes to the leaderboard while signed in.
        ASSERT_EQ(service().scores(Module::LEADERBOARD_ID).size(), 1u);
        // The score is posted even when it unlocks nothing, as with 24,999.
        EXPECT_EQ(service().scores(Module::LEADERBOARD_ID)[0].value, c.score);
        // The next run starts from nothing.
        eng::GameObject::destroy(Hubward::sceneObjectInstance());
        runFrames(1);
        // The statics are reset once the old core is really gone, because the next pass builds a
        // new one through start().
        Hubward::resetStatics();
        std::filesystem::remove_all(dir_ / "files" / GameService::FILE_NAME);
    }
}

TEST_F(NewCheevosModuleTest, AFailedUnlockIsSentAgainOnTheNextQualifyingScore) {
    signedIn();
    // Meant for one call, and the levels are sent from the lowest up, so it hits score_01.
    service().failNext(eng::ServiceCall::Unlock);
    newScore(160'000);
    runFrames(3);
    // The failure does not hold back the four unlocks sent after it.
    std::vector<std::string> first = {"failed score_01", "score_02", "score_03", "score_04", "score_05"};
    EXPECT_EQ(answers->sent, first);
    EXPECT_FALSE(unlockedOnService("score_01"));
    // It stays among the remaining ones, and that is what lets a later score pick it up again.
    ASSERT_EQ(module->remainingAchievements.count("score_01"), 1u);
    // Too low for it: nothing is sent.
    newScore(10'000);
    runFrames(3);
    EXPECT_EQ(answers->sent.size(), first.size());
    // Sent through the payload's 32-bit constructor, as a round's score may be.
    Hubward::dispatchEvent(
        std::make_shared<PostGamePEventObject>(PEvent::NewScore, int32_t{30'000}, std::string("Bat")));
    runFrames(3);
    // 30,000 passes level 1 alone, and levels 2 to 5 are already unlocked, so this is the single
    // new answer.
    EXPECT_EQ(answers->sent.back(), "score_01");
    EXPECT_TRUE(unlockedOnService("score_01"));
    // The notice is posted when the unlock is sent, not when it succeeds, so the failed attempt
    // had one too.
    EXPECT_EQ(notices(), (std::vector<std::string>{"Level 1: 25k", "Level 1: 25k"}));
}

// The answers are held back, so the second score comes while the first five unlocks are still
// open. All five go out again, making ten answers, yet the waiting list keeps one entry for each.
TEST_F(NewCheevosModuleTest, UnansweredUnlocksAreSentAgainNotAddedTwice) {
    signedIn();
    service().setAnswerDelay(4);
    newScore(160'000);
    runFrames(1);
    newScore(160'000);
    // Read before any frame runs, so the second score has already been handled within its own
    // event.
    EXPECT_EQ(module->waitingForReportingScore.size(), 5u);
    runFrames(8);
    EXPECT_EQ(answers->sent.size(), 10u);
    EXPECT_TRUE(module->waitingForReportingScore.empty());
    // Once answered, a level also leaves the remaining list, so a third score would not send it
    // again.
    EXPECT_EQ(module->remainingAchievements.count("score_05"), 0u);
    // One for each score, not one for each unlock.
    EXPECT_EQ(notices().size(), 2u);
}

TEST_F(NewCheevosModuleTest, AModeUnlockedWhileSignedOutIsCaughtUpAtPopulation) {
    profile(false, {});
    start(1, true);  // "gpg_auth": silent only, and with no earlier yes it fails
    runFrames(4);
    ASSERT_FALSE(service().isSignedIn());
    // While signed out the unlock is neither sent nor queued. It is caught up later because the
    // game itself still knows the mode as unlocked.
    Hubward::unlockMode(GameMode::Car);
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::ModeUnlocked, 0));
    runFrames(3);
    EXPECT_TRUE(answers->sent.empty());
    EXPECT_TRUE(module->waitingForReportingModeUnlock.empty());
    // Scripted before the button is pressed, as the press leads to the dialog.
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
    send(PEvent::GSigninPressed);
    // The first unlock of the catch-up fails; it stays pending until the mode screen.
    service().failNext(eng::ServiceCall::Unlock);
    runFrames(8);
    ASSERT_TRUE(service().isSignedIn());
    EXPECT_EQ(answers->sent, (std::vector<std::string>{"failed mode_car"}));
    // The failed unlock stays in the list, and entering the mode screen sends what is in it.
    EXPECT_EQ(module->waitingForReportingModeUnlock, (std::vector<std::string>{"mode_car"}));
    send(PEvent::EnterLevelSelection);
    runFrames(3);
    EXPECT_TRUE(unlockedOnService("mode_car"));
    // This mode was not unlocked in the game, so the catch-up leaves it out.
    EXPECT_FALSE(unlockedOnService("mode_pointless"));
    EXPECT_TRUE(module->waitingForReportingModeUnlock.empty());
    // Signed in now, a mode unlock goes straight out.
    Hubward::unlockMode(GameMode::Pointless);
    // The test posts no event of its own this time: unlocking the mode is enough.
    runFrames(3);
    EXPECT_TRUE(unlockedOnService("mode_pointless"));
}

TEST_F(NewCheevosModuleTest, ASignInWhileAnAdvertWasAskedForDoesNotWaitForTheData) {
    // Has to be set before the core starts, because the first sign-in reads it.
    VemoraAdManager::showingAd = true;
    profile(false, {});
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
    start(1, false);
    runFrames(8);
    ASSERT_TRUE(service().isSignedIn());
    EXPECT_FALSE(VemoraAdManager::showingAd) << "the flag is read once and cleared";
    // No data was taken in, so a score has nothing to pass yet.
    EXPECT_TRUE(module->remainingAchievements.empty());
    // The round unlocks nothing yet, but being signed in, it is still put on the leaderboard. The
    // second sign-in finds it there.
    newScore(160'000);
    runFrames(3);
    EXPECT_TRUE(answers->sent.empty());
    // The next sign-in of the run waits for the data as usual, and the round kept on the leaderboard then
    // unlocks what it passed.
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
    // Signing out first makes the button lead to a new sign-in. The flag was cleared by the first
    // one, so this one takes in the data.
    service().signOut();
    send(PEvent::GSigninPressed);
    runFrames(8);
    EXPECT_EQ(answers->sent, levels(1, 5));
    // The five levels that 160,000 passes were unlocked and have left the list; the rest remain.
    EXPECT_EQ(module->remainingAchievements.size(), AchievementData::COUNT - 5);
}

// The saved gpg_auth flag means silent sign-in only. A first failure or a refusal sets it, and a
// success leaves it false, even when it was true at the start. Before the first round nothing is
// tried at all, not even with an earlier yes.
TEST_F(NewCheevosModuleTest, SignInRules) {
    struct Case {
        const char* what;
        int32_t rounds;
        bool gpgAuth;
        bool consented;
        bool failInjected;
        const char* answer;  // the dialog's scripted answer; none where no dialog may open
        bool signOutAndResume;
        // Counted over the whole case: the one that signs out and comes back has two, the first
        // through the dialog and the second silent, resting on the yes just given.
        int successes;
        bool gpgAuthAfter;
    };
    const Case cases[] = {
        {"first run asks nothing", 0, false, true, false, nullptr, false, 0, false},
        {"yes in the dialog", 1, false, false, false, GameService::SIGN_IN_YES, false, 1, false},
        {"declined", 1, false, false, false, GameService::SIGN_IN_NO, false, 0, true},
        {"gpg_auth: silent after an earlier yes", 1, true, true, false, nullptr, false, 1, false},
        {"gpg_auth: silent without one fails", 1, true, false, false, nullptr, false, 0, true},
        {"service failure", 1, false, true, true, nullptr, false, 0, true},
        {"back in the app, signed out: silent sign-in", 1, false, false, false, GameService::SIGN_IN_YES, true, 2,
         false},
        {"back in the app, never signed in: nothing", 1, false, false, false, GameService::SIGN_IN_NO, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile(c.consented, {});
        // The failure and the answer are prepared before the start, since the module signs in by
        // itself during the first frames.
        if (c.failInjected) service().failNext(eng::ServiceCall::SignIn);
        if (c.answer) eng::AlertDialog::get().scriptAnswer(c.answer);
        start(c.rounds, c.gpgAuth);
        runFrames(8);
        if (c.signOutAndResume) {
            // Done for the refused case too, where there is nobody to sign out. Coming back must
            // then not ask again.
            service().signOut();
            AppSuspension::resumingAppEvent.raise();
            runFrames(6);
        }
        // A dialog opened without a scripted answer would still be standing here, so this also
        // catches one that should not have appeared.
        EXPECT_FALSE(eng::AlertDialog::get().isOpen());
        EXPECT_EQ(service().isSignedIn(), c.successes > 0);
        EXPECT_EQ(count(PEvent::GPGSAuthenticationSuccess), c.successes);
        EXPECT_EQ(module->currentPlayer.has_value(), c.successes > 0);
        EXPECT_EQ(SaveManager::loadValueBool(DataKeys::GPG_AUTH), c.gpgAuthAfter);
        eng::GameObject::destroy(Hubward::sceneObjectInstance());
        runFrames(1);
        Hubward::resetStatics();
        // The event is static and outlives the core. Its listeners are dropped so that the next
        // case does not call into this one.
        AppSuspension::resumingAppEvent.clear();
    }
}

TEST_F(NewCheevosModuleTest, OnlyTheFirstSignInFailureOfARunIsRecorded) {
    profile(false, {});
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_NO);
    start(1, false);
    runFrames(6);
    ASSERT_TRUE(SaveManager::loadValueBool(DataKeys::GPG_AUTH));
    // The first refusal set the flag. It is put back by hand, so a second recording would show as
    // true at the end.
    SaveManager::saveValue(DataKeys::GPG_AUTH, false);
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_NO);
    // The button asks for a sign-in while signed out, which gives the second refusal of the same
    // run.
    send(PEvent::LeaderboardsScreenButtonPress);
    runFrames(6);
    EXPECT_FALSE(SaveManager::loadValueBool(DataKeys::GPG_AUTH));
}

TEST_F(NewCheevosModuleTest, TheButtonsSignInFirstAndThenOpenTheScreens) {
    // The input system takes over the source, so the plain pointer is taken before the move and
    // used later to add taps.
    auto source = std::make_unique<eng::ScriptedInput>();
    eng::ScriptedInput* script = source.get();
    eng::InputSystem::get().setSource(std::move(source));
    auto centre = [](const eng::Rect& r) { return eng::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}; };
    eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
    profile(false, {});
    // With no round played the start asks nothing, so the dialog seen below comes from the button.
    start(0, false);
    runFrames(3);
    auto* screens = Hubward::sceneObjectInstance()->getComponent<GameServiceScreens>();
    ASSERT_NE(screens, nullptr);
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
    send(PEvent::LeaderboardsScreenButtonPress);
    runFrames(1);
    EXPECT_EQ(eng::AlertDialog::get().title(), GameService::SIGN_IN_TITLE);
    runFrames(6);
    ASSERT_TRUE(service().isSignedIn());
    // The sign-in does not go on to open the screen; that takes a second press.
    EXPECT_FALSE(screens->isOpen());
    // Both rounds are listed, but 40,000 passes nothing new, so the notice still names the level
    // from the first.
    newScore(160'000);
    newScore(40'000);
    send(PEvent::LeaderboardsScreenButtonPress);
    runFrames(3);
    ASSERT_TRUE(screens->showsLeaderboard());
    // The menu's 3D layer (the character, the coin guy) would draw over the screen: hidden while it is open.
    ASSERT_NE(Hubward::ui3DCamera(), nullptr);
    EXPECT_FALSE(Hubward::ui3DCamera()->enabled());
    EXPECT_EQ(screens->lines(), (std::vector<std::string>{"ALL-TIME BEST ROUNDS", "#1   160,000   2027-01-15",
                                                          "#2   40,000   2027-01-15"}));
    EXPECT_EQ(screens->currentNotice(), "Level 1: 25k");
    send(PEvent::AchievementsScreenButtonPress);
    runFrames(3);
    ASSERT_TRUE(screens->showsAchievements());
    ASSERT_EQ(screens->pageCount(), 3);
    ASSERT_EQ(screens->lines().size(), 14u);
    EXPECT_EQ(screens->lines()[0], "ACHIEVEMENTS 5/36");
    EXPECT_EQ(screens->lines()[5], "Level 5: 150k  2027-01-15");
    EXPECT_EQ(screens->lines()[6], "Level 6: 200k  locked");
    EXPECT_EQ(screens->lines()[13], "1/3");
    // Turning back from the first page stays there, and the third turn forward below stays on the
    // last.
    screens->turnPage(-1);
    EXPECT_EQ(screens->page(), 0);
    screens->turnPage(1);
    screens->turnPage(1);
    screens->turnPage(1);
    ASSERT_EQ(screens->lines().size(), 14u);
    EXPECT_EQ(screens->lines()[1], "Level 25: 30M  locked");
    EXPECT_EQ(screens->lines()[12], "Car  locked");
    EXPECT_EQ(screens->lines()[13], "3/3");
    // Taps on its own buttons; the menu's touches are held while it is open and come back with the close.
    EXPECT_FALSE(Hubward::updateTouches);
    // Set for the next frame, since the current one has already been read. It goes from the third
    // page back to the second, so the index becomes 1.
    script->tap(script->frame() + 1, 0, centre(GameServiceScreens::pageArea(-1)));
    runFrames(4);
    EXPECT_EQ(screens->page(), 1);
    script->tap(script->frame() + 1, 0, centre(GameServiceScreens::closeArea()));
    runFrames(4);
    EXPECT_FALSE(screens->isOpen());
    EXPECT_TRUE(Hubward::updateTouches);
    EXPECT_TRUE(Hubward::ui3DCamera()->enabled());
}

TEST_F(NewCheevosModuleTest, ScoresAreNotSentSignedOutAndOtherPlayersScoresAreIgnored) {
    profile(false, {});
    start(0, false);
    runFrames(3);
    // Enough for level 6 and beyond, so an unlock sent by mistake would certainly show.
    newScore(500'000);
    runFrames(3);
    EXPECT_TRUE(answers->sent.empty());
    EXPECT_TRUE(notices().empty());
    eng::AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
    send(PEvent::GSigninPressed);
    runFrames(8);
    ASSERT_TRUE(module->currentPlayer.has_value());
    // A round finished while signed out is not handed in later.
    EXPECT_TRUE(service().scores(Module::LEADERBOARD_ID).empty());
    // The list is handed over directly, as if the service had sent it, so another player can be on
    // it. That score would pass several levels if it were counted.
    module->onScoresLoaded({{"someone-else", "Other", 900'000, "", 0, 1}});
    runFrames(3);
    EXPECT_TRUE(answers->sent.empty());
    module->onScoresLoaded(
        {{"someone-else", "Other", 900'000, "", 0, 1}, {module->currentPlayer->id, "Player", 60'000, "", 0, 2}});
    runFrames(3);
    // The player's own 60,000 passes levels 1 and 2 but not level 3 at 75,000, even though a
    // higher score stands first in the list.
    EXPECT_EQ(answers->sent, levels(1, 2));
}

}  // namespace
}  // namespace ruckmill::test
