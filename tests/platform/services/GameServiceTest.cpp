// The local game service: answers on later polls, its dialog waits its turn, its records outlive the run,
// and a damaged file is left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/AlertDialog.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/services/GameService.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Writes each event down as one short string in the order it arrived, so a test can compare a
// whole sequence with a single vector. Clear heard before a step whose events should be judged on
// their own.
class Recorder : public Component {
public:
    void signedIn() { heard.push_back("in"); }
    void signInFailed(const std::string& e) { heard.push_back("failed:" + e); }
    // The mark at the end tells a first unlock from a repeat: "unlocked:a!" the first time,
    // "unlocked:a" after that.
    void unlocked(const std::string& id, bool first) { heard.push_back("unlocked:" + id + (first ? "!" : "")); }
    void unlockFailed(const std::string& id, const std::string&) { heard.push_back("unlockFailed:" + id); }
    void reloaded(const std::string& key) { heard.push_back("reloaded:" + key); }
    // Just the number of rows is kept; the rows themselves are read through scores().
    void scoresLoaded(const std::vector<ServiceScore>& s) { heard.push_back("scores:" + std::to_string(s.size())); }
    void notice(const std::string& name) { heard.push_back("notice:" + name); }
    void listenTo(GameService& s) {
        s.onSignInSucceeded.add(this, &Recorder::signedIn);
        s.onSignInFailed.add(this, &Recorder::signInFailed);
        s.onUnlockSucceeded.add(this, &Recorder::unlocked);
        s.onUnlockFailed.add(this, &Recorder::unlockFailed);
        s.onDataReloaded.add(this, &Recorder::reloaded);
        s.onScoresLoaded.add(this, &Recorder::scoresLoaded);
        s.onUnlockNotice.add(this, &Recorder::notice);
    }
    // Matches the whole string, so asking for "unlocked:a" does not find "unlocked:a!".
    bool has(const std::string& what) const { return std::find(heard.begin(), heard.end(), what) != heard.end(); }
    std::vector<std::string> heard;
};

class GameServiceTest : public test::EngineFixture {
protected:
    // The process id and the fixture's address keep parallel runs out of each other's folder. The
    // folder is removed but not made here, so a test that writes a file by hand must create it
    // first.
    GameServiceTest() {
        dir = fs::temp_directory_path() / ("ruckmill-service-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(dir);
        recorder = GameObject::create("Recorder")->addComponent<Recorder>();
    }
    ~GameServiceTest() override {
        // The engine was given plain pointers, so each service leaves it before the vector
        // destroys the services.
        for (auto& s : services) engine().removeSystem(s.get());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A service as a new run of the game makes it.
    GameService& run() {
        services.push_back(std::make_unique<GameService>());
        GameService& s = *services.back();
        engine().addSystem(&s);
        // Reads the fixture's now at each call, so a test can move time on after the service was
        // made.
        s.clock = [this] { return now; };
        s.declare({{"a", "First", "", 1}, {"b", "Second", "", 1}}, {{"best", "Best rounds"}});
        // Events of an earlier run must not satisfy the checks on this one.
        recorder->heard.clear();
        recorder->listenTo(s);
        return s;
    }
    // A missing file and an empty one both give an empty string; use fs::exists to tell them
    // apart.
    std::string fileText() const {
        std::ifstream in(dir / GameService::FILE_NAME, std::ios::binary);
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    }
    // The answer is scripted before the dialog exists, and the frames then let it open, take the
    // answer and report back. The service must have been opened first.
    void signInThroughTheDialog(GameService& s) {
        AlertDialog::get().scriptAnswer(GameService::SIGN_IN_YES);
        s.signInInteractively();
        runFrames(4);
        ASSERT_TRUE(s.isSignedIn());
    }

    fs::path dir;
    std::time_t now = 1'800'000'000;  // 2027-01-15
    Recorder* recorder = nullptr;
    std::vector<std::unique_ptr<GameService>> services;
};

TEST_F(GameServiceTest, RecordsSurviveARestart) {
    {
        GameService& s = run();
        ASSERT_TRUE(s.openLocal(dir.string()));
        signInThroughTheDialog(s);
        s.unlockAchievement("a", true);
        // Sixteen scores go in: these four, then 1,000 to 1,011. Ten stay: 160,000, 90,000, 5,000
        // and the seven from 1,011 down to 1,005. The 12 and 1,000 to 1,004 fall off the end.
        for (int64_t v : {5'000, 90'000, 12, 160'000}) s.submitScore("best", v, "");
        for (int i = 0; i < 12; ++i) s.submitScore("best", 1'000 + i, "");
        runFrames(2);
        EXPECT_TRUE(recorder->has("unlocked:a!"));
        EXPECT_TRUE(recorder->has("notice:First"));
    }
    // A day later, so an unlock date taken from the new run would differ from the stored one.
    now += 86'400;
    GameService& next = run();
    ASSERT_TRUE(next.openLocal(dir.string()));
    // The earlier yes lets the silent sign-in through without a dialog.
    next.signInSilently();
    runFrames(2);
    EXPECT_FALSE(AlertDialog::get().isOpen());
    ASSERT_TRUE(next.isSignedIn());
    std::vector<ServiceAchievement> list = next.achievements();
    ASSERT_EQ(list.size(), 2u);
    // State 0 means unlocked; "b" was never unlocked and so has another state.
    EXPECT_EQ(list[0].state, 0);
    EXPECT_EQ(list[0].unlockedAt, 1'800'000'000);
    EXPECT_NE(list[1].state, 0);
    // Only the best rounds are kept, best first.
    std::vector<ServiceScore> board = next.scores("best");
    ASSERT_EQ(board.size(), GameService::LEADERBOARD_KEPT);
    EXPECT_EQ(board[0].value, 160'000);
    EXPECT_EQ(board[1].value, 90'000);
    EXPECT_EQ(board[2].value, 5'000);
    EXPECT_EQ(board[3].value, 1'011);
    EXPECT_EQ(board.back().value, 1'005);
    EXPECT_EQ(board.back().rank, 10);
    // A second unlock of the same one is answered, but not as the first time, and keeps its date.
    next.unlockAchievement("a", true);
    runFrames(2);
    EXPECT_TRUE(recorder->has("unlocked:a"));
    // run() cleared the list, so a notice found here could come only from the second unlock.
    EXPECT_FALSE(recorder->has("notice:First"));
    EXPECT_EQ(next.achievements()[0].unlockedAt, 1'800'000'000);
}

TEST_F(GameServiceTest, ADamagedFileIsKeptAndTheServiceIsUnavailable) {
    // Each text breaks one thing: no content, a wrong first line, no player line, a player line
    // ending in 2, a word for a time, a short score line, the same unlock twice, and an unknown
    // kind of line.
    const std::vector<std::string> damaged = {
        "",
        "something else\nplayer player-1 1\n",
        "ruckmill game service 1\n",
        "ruckmill game service 1\nplayer player-1 2\n",
        "ruckmill game service 1\nplayer player-1 1\nunlocked a soon\n",
        "ruckmill game service 1\nplayer player-1 1\nscore best 12\n",
        "ruckmill game service 1\nplayer player-1 1\nunlocked a 5\nunlocked a 6\n",
        "ruckmill game service 1\nplayer player-1 1\nbonus 7\n",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        fs::create_directories(dir);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // openLocal reads it. Opening it also drops the previous case's text.
        std::ofstream(dir / GameService::FILE_NAME, std::ios::binary) << text;
        // A new capture for each case, so the count of one warning belongs to this file alone.
        LogCapture log;
        GameService& s = run();
        EXPECT_FALSE(s.openLocal(dir.string()));
        EXPECT_EQ(s.presence(), ServicePresence::Unavailable);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains("unavailable"));
        // None of these calls may open a dialog, raise an event or write over the file.
        s.signInInteractively();
        s.signInSilently();
        s.unlockAchievement("a", true);
        s.submitScore("best", 99, "");
        runFrames(4);
        EXPECT_FALSE(AlertDialog::get().isOpen());
        EXPECT_FALSE(s.isSignedIn());
        EXPECT_TRUE(recorder->heard.empty());
        // Compared byte for byte: the player's damaged records must still be there to recover.
        EXPECT_EQ(fileText(), text);
    }
}

TEST_F(GameServiceTest, AnAbsentServiceAnswersNothing) {
    // Without openLocal the service stays absent, and calls get no answer at all, not even a
    // failure.
    GameService& s = run();
    EXPECT_EQ(s.presence(), ServicePresence::Absent);
    s.signInInteractively();
    s.signInSilently();
    s.unlockAchievement("a", true);
    s.showAchievements();
    runFrames(5);
    EXPECT_FALSE(AlertDialog::get().isOpen());
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_FALSE(fs::exists(dir / GameService::FILE_NAME));
}

TEST_F(GameServiceTest, TheDialogWaitsBehindAnOpenAlertAndDecliningFails) {
    GameService& s = run();
    ASSERT_TRUE(s.openLocal(dir.string()));
    AlertDialog& alert = AlertDialog::get();
    // Takes the one alert dialog first, so the sign-in has to wait.
    ASSERT_TRUE(alert.show("Unlock?", "Buy it?", "BUY", "Cancel"));
    s.signInInteractively();
    runFrames(3);
    EXPECT_EQ(alert.title(), "Unlock?");
    alert.scriptAnswer("Cancel");
    // The first alert needs a frame to take its answer and close before the waiting sign-in can
    // open.
    runFrames(1);
    runFrames(1);
    // Its turn now: it opens instead of being refused.
    ASSERT_TRUE(alert.isOpen());
    EXPECT_EQ(alert.title(), GameService::SIGN_IN_TITLE);
    alert.scriptAnswer(GameService::SIGN_IN_NO);
    runFrames(3);
    EXPECT_FALSE(s.isSignedIn());
    EXPECT_TRUE(recorder->has("failed:the player declined"));
    // No earlier yes: a silent sign-in fails too.
    recorder->heard.clear();
    s.signInSilently();
    runFrames(2);
    ASSERT_EQ(recorder->heard.size(), 1u);
    // Only the start of the text is checked, so the wording of the reason may change.
    EXPECT_EQ(recorder->heard[0].rfind("failed:", 0), 0u);
}

TEST_F(GameServiceTest, InjectedDelayAndFailures) {
    GameService& s = run();
    ASSERT_TRUE(s.openLocal(dir.string()));
    signInThroughTheDialog(s);
    EXPECT_TRUE(recorder->has("reloaded:achievements"));
    recorder->heard.clear();
    // All three answers fall due together: nothing after four frames, everything on the fifth, in
    // the order of the calls.
    s.setAnswerDelay(5);
    // Spoils one call only: "a" fails and "b" goes through. "nothing" fails for its own reason, as
    // no such achievement was declared.
    s.failNext(ServiceCall::Unlock);
    s.unlockAchievement("a", false);
    s.unlockAchievement("b", false);
    s.unlockAchievement("nothing", false);
    runFrames(4);
    EXPECT_TRUE(recorder->heard.empty());
    runFrames(1);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"unlockFailed:a", "unlocked:b!", "unlockFailed:nothing"}));
    // A failed unlock must leave no trace in the records.
    EXPECT_NE(s.achievements()[0].state, 0);
    recorder->heard.clear();
    s.setAnswerDelay(1);
    // The 500 is lost and the 400 is stored. The first load then fails and the second finds that
    // one score.
    s.failNext(ServiceCall::SubmitScore);
    s.submitScore("best", 500, "");
    s.submitScore("best", 400, "");
    s.failNext(ServiceCall::LoadScores);
    s.loadScores("best");
    s.loadScores("best");
    runFrames(2);
    // A failed load still raises its event, with an empty list. A failed score submission raises
    // none that the recorder hears.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"scores:0", "scores:1"}));
    ASSERT_EQ(s.scores("best").size(), 1u);
    EXPECT_EQ(s.scores("best")[0].value, 400);
}

TEST_F(GameServiceTest, CallsWhileSignedOutAreNotKept) {
    GameService& s = run();
    ASSERT_TRUE(s.openLocal(dir.string()));
    // While signed out an unlock is answered with a failure and a score is dropped silently;
    // neither is saved for a later sign-in.
    s.unlockAchievement("a", true);
    s.submitScore("best", 10, "");
    runFrames(2);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"unlockFailed:a"}));
    EXPECT_FALSE(fs::exists(dir / GameService::FILE_NAME));
}

}  // namespace
}  // namespace eng
