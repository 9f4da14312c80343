#include <cmath>
#include <limits>

#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class PreferencesTest : public CoreFixture {
protected:
    PreferencesStore& store() { return PreferencesStore::shared(); }
    // Flushes and reads the file back into the store, as the next start would.
    void restart() {
        ASSERT_TRUE(store().flush());
        store().read();
    }
};

TEST_F(PreferencesTest, KeysAndValuesWithSeparatorsSurviveAFlushAndARead) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"hi:x", "plain"},
        {"semi;colon", " ; and : inside "},
        {"back\\slash", "a\\:b\\;c\\"},
        {"", ""},
        {"blank ", " edge"},
        {"\xC3\xBC" "ber", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"colons", ":::;;;"},
    };
    for (const auto& [k, v] : texts) SaveManager::saveValue(k, v);
    SaveManager::saveValue("boots", 12);
    SaveManager::saveValue("ratio", 1.5f);
    restart();
    EXPECT_EQ(store().skippedEntries(), 0);
    for (const auto& [k, v] : texts) EXPECT_EQ(SaveManager::loadValueString(k), v) << "key '" << k << "'";
    EXPECT_EQ(SaveManager::loadValueInt("boots"), 12);
    EXPECT_EQ(SaveManager::loadValueFloat("ratio"), 1.5f);
}

TEST_F(PreferencesTest, FileIsOneLineInTheFixedFormat) {
    SaveManager::saveValue("hi:x", 1.5f);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(prefsFile()), "hi\\:x : 1.5 : System.Single");
    store().clearAll();
    restart();
    EXPECT_EQ(readFile(prefsFile()), "");
}

struct FloatCase {
    float value;
    const char* written;
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormatTest, WrittenFormReadsBackToTheSameFloat) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(PrefFormat::formatFloat(c.value), c.written);
    auto back = PrefFormat::parseFloat(c.written);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.value);
}

INSTANTIATE_TEST_SUITE_P(Forms, FloatFormatTest,
                         ::testing::Values(FloatCase{60.f, "60"}, FloatCase{12.5f, "12.5"}, FloatCase{0.1f, "0.1"},
                                           FloatCase{0.3333333f, "0.3333333"},
                                           // The float nearest one third needs an eighth digit to read back.
                                           FloatCase{1.f / 3.f, "0.33333334"}, FloatCase{1e-05f, "1E-05"},
                                           FloatCase{1e+08f, "1E+08"}, FloatCase{-23.456f, "-23.456"},
                                           FloatCase{0.0001f, "0.0001"}, FloatCase{1234567.f, "1234567"},
                                           // Seven digits would read back as another float here.
                                           FloatCase{16777217.f, "16777216"}, FloatCase{0.1f + 0.2f, "0.3"},
                                           FloatCase{3.4028235e38f, "3.4028235E+38"}, FloatCase{1.00000012f, "1.0000001"}));

TEST(FloatParseTest, CommaPointBlanksSignsAndExponents) {
    EXPECT_EQ(PrefFormat::parseFloat("23,456"), 23.456f);
    EXPECT_EQ(PrefFormat::parseFloat(" +23.456 "), 23.456f);
    EXPECT_EQ(PrefFormat::parseFloat("-1e-5"), -1e-5f);
    EXPECT_EQ(PrefFormat::parseFloat("2E+3"), 2000.f);
    EXPECT_EQ(PrefFormat::parseFloat(".5"), 0.5f);
    for (const char* bad : {"", "nan", "inf", "1e", "1.2.3", "1e99", "--1", "0x10", "12abc", ","})
        EXPECT_FALSE(PrefFormat::parseFloat(bad)) << bad;
}

TEST(IntParseTest, ThirtyTwoBitsWithBlanksAndSign) {
    EXPECT_EQ(PrefFormat::parseInt(" -2147483648 "), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PrefFormat::parseInt("+2147483647"), std::numeric_limits<int32_t>::max());
    for (const char* bad : {"2147483648", "-2147483649", "", "-", "1.0", "99999999999999999999"})
        EXPECT_FALSE(PrefFormat::parseInt(bad)) << bad;
    EXPECT_EQ(PrefFormat::parseBool(" TRUE "), true);
    EXPECT_EQ(PrefFormat::parseBool("false"), false);
    EXPECT_FALSE(PrefFormat::parseBool("yes"));
}

struct DamagedCase {
    const char* name;
    const char* text;
    std::vector<std::string> keys;  // the keys that load
    const char* logged;
};

class DamagedFileTest : public CoreFixture, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, DamagedEntriesAreSkippedAndTheRestLoads) {
    const DamagedCase& c = GetParam();
    writeFile(prefsFile(), c.text);
    eng::LogCapture log;
    PreferencesStore::shared().read();
    EXPECT_EQ(PreferencesStore::shared().size(), c.keys.size());
    for (const auto& k : c.keys) EXPECT_TRUE(PreferencesStore::shared().has(k)) << k;
    if (*c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    EXPECT_FALSE(PreferencesStore::shared().changed());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedCase{"TwoParts", "a : 1 : System.Int32 ; b : 2 ; c : 3 : System.Int32", {"a", "c"}, "2 parts"},
                      DamagedCase{"UnknownType", "a : 1 : System.Int32 ; d : 1.5 : System.Double", {"a"}, "Unsupported type: System.Double"},
                      DamagedCase{"BadNumber", "a : x1 : System.Int32 ; b : 1.5 : System.Single", {"b"}, "is no System.Int32"},
                      DamagedCase{"Overflow", "a : 2147483648 : System.Int32 ; f : 1e99 : System.Single", {}, "skipped"},
                      DamagedCase{"RepeatedKeyKeepsTheFirst", "a : 1 : System.Int32 ; a : 2 : System.Int32", {"a"}, "repeated"},
                      DamagedCase{"ExtraParts", "a : 1 : System.Int32 : junk", {"a"}, "4 parts"},
                      DamagedCase{"Empty", "", {}, ""},
                      DamagedCase{"ByteOrderMarkAndTrailingBreak", "\xEF\xBB\xBF" "a : 1 : System.Int32 ; b : True : System.Boolean\r\n", {"a", "b"}, ""},
                      DamagedCase{"Garbage", "\x01\x02 ; ; :: ; \xFF", {}, "parts"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PreferencesTest, RepeatedKeyKeepsTheEarlierValue) {
    writeFile(prefsFile(), "a : 1 : System.Int32 ; a : 2 : System.Int32");
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("a"), 1);
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsACopyBeforeTheFirstRewrite) {
    const std::string damaged = "Coins : 500 : System.Int32 ; Gems : 12 : System.Decimal";
    writeFile(prefsFile(), damaged);
    store().read();
    SaveManager::saveValue("boots", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(prefsFile().string() + ".bak"), damaged);
    EXPECT_NE(readFile(prefsFile()).find("Coins : 500"), std::string::npos);
    // Only once: a later flush leaves the copy alone.
    writeFile(prefsFile().string() + ".bak", "kept");
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(prefsFile().string() + ".bak"), "kept");
}

TEST_F(PreferencesTest, CleanFileLeavesNoCopy) {
    writeFile(prefsFile(), "Coins : 500 : System.Int32");
    store().read();
    SaveManager::saveValue("boots", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(std::filesystem::exists(prefsFile().string() + ".bak"));
}

TEST_F(PreferencesTest, FallBackToThePersistentFolderAndWriteTheInternalFile) {
    writeFile(dir_ / "PlayerPrefs.txt", "RoundCount : 3 : System.Int32");
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("RoundCount"), 3);
    SaveManager::addToValue("boots", 1);
    ASSERT_TRUE(store().flush());
    std::string internal = readFile(prefsFile());
    EXPECT_NE(internal.find("RoundCount : 3 : System.Int32"), std::string::npos);
    EXPECT_EQ(readFile(dir_ / "PlayerPrefs.txt"), "RoundCount : 3 : System.Int32");
    // The internal file wins from now on.
    writeFile(dir_ / "PlayerPrefs.txt", "RoundCount : 9 : System.Int32");
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("RoundCount"), 3);
}

TEST_F(PreferencesTest, NothingIsWrittenWhileNothingWasSet) {
    writeFile(prefsFile(), "a : 1 : System.Int32");
    store().read();
    std::filesystem::remove(prefsFile());
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    SaveManager::saveValue("a", 1);  // the same value still counts as a change
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(std::filesystem::exists(prefsFile()));
}

TEST_F(PreferencesTest, UnwritableFolderKeepsTheValuesAndTriesAgainLater) {
    writeFile(dir_ / "blocker", "a file where the folder should be");
    useFolder(dir_ / "blocker");
    SaveManager::saveValue("Coins", 77);
    eng::LogCapture log;
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(log.contains((dir_ / "blocker").string()));
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 77);
}

TEST_F(PreferencesTest, FailedWriteLeavesTheOldFileWholeAndTheNextFlushSucceeds) {
    SaveManager::saveValue("Coins", 10);
    ASSERT_TRUE(store().flush());
    const std::string before = readFile(prefsFile());
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directories(prefsFile().string() + ".tmp");
    std::filesystem::create_directories(prefsFile().string() + ".tmp/inside");
    SaveManager::saveValue("Coins", 20);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store().flush());
        EXPECT_TRUE(log.contains("PlayerPrefs.txt"));
    }
    EXPECT_EQ(readFile(prefsFile()), before);
    std::filesystem::remove_all(prefsFile().string() + ".tmp");
    EXPECT_TRUE(store().flush());
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 20);
}

TEST_F(PreferencesTest, TypedApiKeepsBoolsAsIntsAndLongsAsText) {
    SaveManager::saveValue("gpg_auth", true);
    SaveManager::saveValue("fps", false);
    SaveManager::saveValue("HighScore", int64_t{9000000000});
    SaveManager::saveValue("LastScore", int64_t{-5});
    ASSERT_TRUE(store().flush());
    std::string file = readFile(prefsFile());
    EXPECT_NE(file.find("gpg_auth : 1 : System.Int32"), std::string::npos);
    EXPECT_NE(file.find("fps : 0 : System.Int32"), std::string::npos);
    EXPECT_NE(file.find("HighScore : 9000000000 : System.String"), std::string::npos);
    store().read();
    EXPECT_TRUE(SaveManager::loadValueBool("gpg_auth"));
    EXPECT_FALSE(SaveManager::loadValueBool("fps"));
    EXPECT_EQ(SaveManager::loadValueLong("HighScore"), 9000000000);
    EXPECT_EQ(SaveManager::loadValueLong("LastScore"), -5);
}

TEST_F(PreferencesTest, AKindMismatchReadsAsAbsent) {
    writeFile(prefsFile(), "n : 5 : System.Int32 ; f : 2.5 : System.Single ; t : words : System.String ; b : True : System.Boolean");
    store().read();
    EXPECT_EQ(SaveManager::loadValueFloat("n"), 0.f);
    EXPECT_EQ(SaveManager::loadValueInt("f"), 0);
    EXPECT_EQ(SaveManager::loadValueInt("t"), 0);
    EXPECT_EQ(SaveManager::loadValueLong("t"), 0);
    EXPECT_FALSE(SaveManager::loadValueBool("b"));  // a file boolean is not an int
    EXPECT_EQ(SaveManager::loadValueString("n"), "5");
    EXPECT_EQ(SaveManager::loadValueString("f"), "2.5");
    EXPECT_EQ(SaveManager::loadValueString("b"), "True");
    EXPECT_EQ(SaveManager::loadValueString("missing"), "");
    EXPECT_EQ(SaveManager::loadValueLong("missing"), 0);
}

TEST_F(PreferencesTest, AddAndSubtractSaturateAtThe32BitLimits) {
    SaveManager::saveValue("Coins", std::numeric_limits<int32_t>::max() - 1);
    SaveManager::addToValue("Coins", 5);
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), std::numeric_limits<int32_t>::max());
    SaveManager::saveValue("Debt", std::numeric_limits<int32_t>::min() + 1);
    SaveManager::subtractFromValue("Debt", 5);
    EXPECT_EQ(SaveManager::loadValueInt("Debt"), std::numeric_limits<int32_t>::min());
    SaveManager::addToValue("fresh", 3);
    SaveManager::subtractFromValue("fresh", 1);
    EXPECT_EQ(SaveManager::loadValueInt("fresh"), 2);
    SaveManager::addToValue("time", 0.25f);
    SaveManager::subtractFromValue("time", 1.f);
    EXPECT_EQ(SaveManager::loadValueFloat("time"), -0.75f);
}

TEST_F(PreferencesTest, NonFiniteFloatIsNotSaved) {
    SaveManager::saveValue("last_time", 3.f);
    eng::LogCapture log;
    SaveManager::saveValue("last_time", std::numeric_limits<float>::infinity());
    SaveManager::saveValue("nan", std::nanf(""));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
    EXPECT_EQ(SaveManager::loadValueFloat("last_time"), 3.f);
    EXPECT_FALSE(store().has("nan"));
}

TEST_F(PreferencesTest, DeleteAllDataEmptiesTheStoreButNotTheFileUntilTheFlush) {
    SaveManager::saveValue("Coins", 3);
    ASSERT_TRUE(store().flush());
    SaveManager::deleteAllData();
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 0);
    EXPECT_NE(readFile(prefsFile()).find("Coins"), std::string::npos);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readFile(prefsFile()), "");
}

}  // namespace
}  // namespace ruckmill::test
