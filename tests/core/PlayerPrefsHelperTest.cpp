/*
 * Checks that flags kept as integers in a preference store read as booleans and write back as 1 or
 * 0, first in the live store, then in a second one opened on the saved file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/save/PlayerPrefsHelper.h"

namespace ruckmill {
namespace {

namespace fs = std::filesystem;

TEST(PlayerPrefsHelperTest, ReadsStoredNumbersClampedToYesOrNoAndWritesOneOrZero) {
    // The process id keeps test processes running at once out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("ruckmill-player-prefs-helper-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = eng::PlatformPrefs::pathIn(folder.string());
    {
        eng::PlatformPrefs store(path);
        // -5 must read false, so a plain non-zero test would fail here.
        const std::vector<std::pair<int, bool>> cases = {{-5, false}, {0, false}, {1, true}, {2, true}, {99, true}};
        for (const auto& [stored, yes] : cases) {
            store.setInt("flag", stored);
            EXPECT_EQ(PlayerPrefsHelper::getBool(store, "flag"), yes) << stored;
        }
        EXPECT_FALSE(PlayerPrefsHelper::getBool(store, "missing"));
        PlayerPrefsHelper::setBool(store, "on", true);
        PlayerPrefsHelper::setBool(store, "off", false);
        // With -1 as the fallback, an unwritten key can't pass for a stored 0.
        EXPECT_EQ(store.getInt("on", -1), 1);
        EXPECT_EQ(store.getInt("off", -1), 0);
        ASSERT_TRUE(store.save());
    }
    const eng::PlatformPrefs again(path);
    EXPECT_TRUE(PlayerPrefsHelper::getBool(again, "on"));
    EXPECT_FALSE(PlayerPrefsHelper::getBool(again, "off"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ruckmill
