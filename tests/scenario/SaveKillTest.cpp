// The saved game survives the game being killed outright: the real game runs as a child process on a data
// folder with a large saved game (so each write takes a while) and is killed with SIGKILL, mostly while its
// writer has the temporary file open, otherwise at spread-out moments. The file read afterwards is always
// the old one or the new one, whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save/PreferencesStore.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "tests/support/KillTrial.h"

namespace ruckmill::test {
namespace {

constexpr int FILLER_ENTRIES = 20000;
#ifdef __SANITIZE_ADDRESS__
// The sanitizer build takes seconds to start: fewer runs keep the trial within its time.
constexpr int WATCHED_RUNS = 5;
constexpr int TIMED_RUNS = 1;
#else
constexpr int WATCHED_RUNS = 14;
constexpr int TIMED_RUNS = 10;
#endif

std::string fillerKey(int i) { return "filler" + std::to_string(i); }

std::string startingText() {
    std::string text = "boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32";
    for (int i = 0; i < FILLER_ENTRIES; ++i)
        text += " ; " + fillerKey(i) + " : " + std::to_string(i) + " : System.Int32";
    return text;
}

// Starts the game headless on `data`; its output is dropped.
pid_t startGame(const std::string& data) {
    return startQuiet({RUCKMILL_GAME, "--headless", "--frames", "400", "--data-dir", data, "--start", "normal"});
}

TEST(SaveKillTest, AKilledGameLeavesTheOldOrTheNewFileNeverADamagedOne) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ruckmill-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "files");
    const std::string file = (dir / "files" / PreferencesStore::FILE_NAME).string();
    {
        std::string error;
        ASSERT_TRUE(eng::Files::writeAtomically(file, startingText(), error)) << error;
    }
    std::string old;
    ASSERT_TRUE(eng::Files::readAll(file, old));
    int oldBoots = 1;
    int killedWriting = 0;
    int killed = 0;
    // Watched kills land while a write is under way; the spread-out ones anywhere in the start.
    struct Run {
        bool watch;
        int delayMs;
    };
    std::vector<Run> runs;
    for (int i = 0; i < WATCHED_RUNS; ++i) runs.push_back({true, 0});
    for (int i = 0; i < TIMED_RUNS; ++i) runs.push_back({false, 10 + 25 * i});
    for (size_t r = 0; r < runs.size(); ++r) {
        // A kill mid-write leaves the writer's temporary file behind; the next watch waits for a fresh one.
        std::filesystem::remove(file + ".tmp");
        const pid_t pid = startGame(dir.string());
        ASSERT_GT(pid, 0);
        const bool wasKilled = runs[r].watch ? killWhen(pid, {file + ".tmp"}, std::chrono::microseconds(0))
                                             : killWhen(pid, {}, std::chrono::milliseconds(runs[r].delayMs));
        killed += wasKilled;
        killedWriting += wasKilled && runs[r].watch;

        std::string text, error;
        ASSERT_EQ(eng::Files::read(file, text, error), eng::ReadResult::Read) << "run " << r << ": " << error;
        PreferencesStore reader;
        eng::LogCapture log;
        reader.parse(text);
        ASSERT_EQ(reader.skippedEntries(), 0) << "run " << r << ": a damaged file of " << text.size() << " bytes";
        ASSERT_EQ(log.count(eng::LogLevel::Warning), 0) << "run " << r;
        for (int i : {0, FILLER_ENTRIES / 2, FILLER_ENTRIES - 1})
            ASSERT_EQ(reader.getInt(fillerKey(i)), i) << "run " << r;
        // Each start counts itself once: the old file, or the one this run wrote.
        const int boots = reader.getInt("boots");
        if (text == old) {
            EXPECT_EQ(boots, oldBoots) << "run " << r;
        } else {
            EXPECT_EQ(boots, oldBoots + 1) << "run " << r;
        }
        oldBoots = boots;
        old = std::move(text);
    }
    // The trial means something only when the kills did hit writes.
    EXPECT_GE(killedWriting, WATCHED_RUNS / 2);
    EXPECT_GE(killed, WATCHED_RUNS);
    EXPECT_FALSE(present(file + ".bak"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ruckmill::test
