/*
 * Checks that integers stored through PlatformPrefs come back from disk and that a file it cannot
 * use is not lost. Each test has a folder of its own; constructing PlatformPrefs reads the file,
 * setInt changes memory only, and save writes to disk, first putting a damaged file's text aside.
 * A second object on the same path plays the part of a restart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/prefs/prefs.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

class PlatformPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep runs at the same time out of each other's files.
        folder = (fs::temp_directory_path() /
                  (std::string("ruckmill-platform-prefs-") + info->name() + "-" + std::to_string(::getpid())))
                     .string();
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = PlatformPrefs::pathIn(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string text(const std::string& p) const {
        std::string out;
        Files::readAll(p, out);
        return out;
    }
    std::string folder;
    std::string path;
};

TEST_F(PlatformPrefsTest, ValuesSurviveARestartAndAMissingFileReadsDefaultsQuietly) {
    {
        LogCapture log;
        PlatformPrefs prefs(path);
        EXPECT_EQ(prefs.getInt("adViews"), 0);
        EXPECT_EQ(prefs.getInt("adViews", -5), -5);
        EXPECT_TRUE(log.lines().empty());
        prefs.setInt("adViews", 2);
        // Written as a subtraction because 2147483648 does not fit an int, so negating that
        // literal would give a wider type.
        prefs.setInt("requests", -2147483647 - 1);
        prefs.setInt("seen", 2147483647);
        ASSERT_TRUE(prefs.save());
        prefs.setInt("adViews", 9);  // never written out
    }
    PlatformPrefs again(path);
    EXPECT_FALSE(again.damaged());
    // Reads 2, not 9: the first object is already destroyed, and its end must not save the pending
    // value.
    EXPECT_EQ(again.getInt("adViews"), 2);
    EXPECT_EQ(again.getInt("requests"), -2147483647 - 1);
    EXPECT_EQ(again.getInt("seen"), 2147483647);
    EXPECT_FALSE(Files::exists(path + ".tmp"));
}

TEST_F(PlatformPrefsTest, ADamagedFileIsNeverWrittenOverAndItsTextIsKeptAside) {
    // Cut-off text, a wrong top-level type, values that are no int (the last one above the
    // largest), an empty file, raw bytes and very deep nesting. The explicit length 9 is needed
    // because the leading zero byte would otherwise end the string at once.
    const std::vector<std::string> damaged = {
        "{\"adViews\": 3",
        "[1, 2, 3]",
        "{\"adViews\": \"3\"}",
        "{\"adViews\": 1.5}",
        "{\"adViews\": 2147483648}",
        "",
        std::string("\x00\x01garbage", 9),
        std::string(70000, '{'),
    };
    for (const std::string& original : damaged) {
        SCOPED_TRACE(original.substr(0, 20));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // PlatformPrefs reads it.
        std::ofstream(path, std::ios::binary) << original;
        LogCapture log;
        PlatformPrefs prefs(path);
        EXPECT_TRUE(prefs.damaged());
        EXPECT_EQ(prefs.getInt("adViews"), 0) << "nothing of a damaged file is taken";
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(text(path), original) << "reading changes nothing";

        prefs.setInt("adViews", 1);
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(text(path + std::string(PlatformPrefs::DAMAGED_SUFFIX)), original);
        EXPECT_EQ(PlatformPrefs(path).getInt("adViews"), 1);
    }
}

TEST_F(PlatformPrefsTest, EveryDamagedFileOfALaterRunIsKeptToo) {
    const std::string kept = path + std::string(PlatformPrefs::DAMAGED_SUFFIX);
    for (const char* original : {"first damage", "second damage"}) {
        std::ofstream(path, std::ios::binary) << original;
        PlatformPrefs prefs(path);
        // Saving without any setInt must still put the damaged text aside.
        ASSERT_TRUE(prefs.save());
    }
    // The newest damage takes the plain suffix and the older one moves on to ".1".
    EXPECT_EQ(text(kept), "second damage");
    EXPECT_EQ(text(kept + ".1"), "first damage");
}

TEST_F(PlatformPrefsTest, AFileThatCannotBeReadIsLeftAlone) {
    fs::create_directories(path + "/inside");  // something is there, but no file
    LogCapture log;
    PlatformPrefs prefs(path);
    EXPECT_EQ(log.lines().size(), 1u);
    prefs.setInt("adViews", 1);
    // Unlike a damaged file, what cannot be read has no text to keep, so save must fail and leave
    // it in place.
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
}

}  // namespace
}  // namespace eng::test
