/*
 * Checks how saved values travel between memory and the preferences file, and what is kept when
 * the file is damaged or unreadable or the disk refuses a write. SaveManager calls change the
 * shared PreferencesStore; flush() hands its contents to a background writer, waitForWriter()
 * collects the outcome, and read() loads the file again. A flush that returns true has therefore
 * only been handed over, and a test must wait before it looks at the disk. Damaged entries are
 * skipped on reading, and the old text is kept as a .bak copy before a rewrite replaces it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>

#include "platform/os/Files.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

// Saves as leaving the game does: handed to the writer, then waited for, so the file can be looked at.
bool flushAndWait() {
    const bool handed = PreferencesStore::shared().flush();
    // The wait stands on the left of && so that it runs even when the hand-over failed; the other
    // way round, a false from flush() would skip it and leave the writer busy while the test looks
    // at the file.
    return PreferencesStore::shared().waitForWriter() && handed;
}

// One entry that loads and one with a type the store does not support, which is enough to make the
// file count as damaged.
const std::string DAMAGED_TEXT = "Coins : 500 : System.Int32 ; Gems : 12 : System.Decimal";

class PreferencesTest : public CoreFixture {
protected:
    PreferencesStore& store() { return PreferencesStore::shared(); }
    // Flushes and reads the file back into the store, as the next start would.
    void restart() {
        // A failed ASSERT leaves this helper, not the test that called it; the test then goes on
        // with whatever the store holds.
        ASSERT_TRUE(flushAndWait());
        store().read();
    }
};

TEST_F(PreferencesTest, KeysAndValuesWithSeparatorsSurviveAFlushAndARead) {
    // The separators, the escape character itself, an empty key, blanks at the edges and bytes
    // beyond ASCII: text that would be split, trimmed or merged if escaping missed a case.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"hi:x", "plain"},
        {"semi;colon", " ; and : inside "},
        {"back\\slash", "a\\:b\\;c\\"},
        {"", ""},
        {"blank ", " edge"},
        {"\xC3\xBC"
         "ber",
         "caf\xC3\xA9 \xE2\x82\xAC"},
        {"colons", ":::;;;"},
    };
    for (const auto& [k, v] : texts) SaveManager::saveValue(k, v);
    SaveManager::saveValue("boots", 12);
    SaveManager::saveValue("ratio", 1.5f);
    restart();
    // A badly escaped key would break its entry into the wrong number of parts, and read() would
    // count that as skipped.
    EXPECT_EQ(store().skippedEntries(), 0);
    for (const auto& [k, v] : texts) EXPECT_EQ(SaveManager::loadValueString(k), v) << "key '" << k << "'";
    EXPECT_EQ(SaveManager::loadValueInt("boots"), 12);
    EXPECT_EQ(SaveManager::loadValueFloat("ratio"), 1.5f);
}

TEST_F(PreferencesTest, FileIsOneLineInTheFixedFormat) {
    SaveManager::saveValue("hi:x", 1.5f);
    ASSERT_TRUE(flushAndWait());
    // Blank, colon, blank parts key, value and type; the colon inside the key gets a backslash so
    // that it is not taken for a separator. The file ends without a line break.
    EXPECT_EQ(readFile(prefsFile()), "hi\\:x : 1.5 : System.Single");
    // Clearing counts as a change, so the flush inside restart() replaces the file with an empty
    // one instead of leaving the old entry there.
    store().clearAll();
    restart();
    EXPECT_EQ(readFile(prefsFile()), "");
}

struct FloatCase {
    float value;
    const char* written;
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

// Checks both directions: the exact text that is written, and that reading this text gives the
// same float and not merely a close one.
TEST_P(FloatFormatTest, WrittenFormReadsBackToTheSameFloat) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(PrefFormat::formatFloat(c.value), c.written);
    auto back = PrefFormat::parseFloat(c.written);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.value);
}

// Seven digits are enough for most forms here, and more appear where seven would read back as
// another float: one third becomes 0.33333334. A float holds 24 significant bits, so 16777217 is
// already 16777216 before it is formatted. 0.0001 and 1234567 stay plain, while 1E-05 and 1E+08
// take an exponent.
INSTANTIATE_TEST_SUITE_P(Forms, FloatFormatTest,
                         ::testing::Values(FloatCase{60.f, "60"}, FloatCase{12.5f, "12.5"}, FloatCase{0.1f, "0.1"},
                                           FloatCase{0.3333333f, "0.3333333"},
                                           // The float nearest one third needs an eighth digit to read back.
                                           FloatCase{1.f / 3.f, "0.33333334"}, FloatCase{1e-05f, "1E-05"},
                                           FloatCase{1e+08f, "1E+08"}, FloatCase{-23.456f, "-23.456"},
                                           FloatCase{0.0001f, "0.0001"}, FloatCase{1234567.f, "1234567"},
                                           // Seven digits would read back as another float here.
                                           FloatCase{16777217.f, "16777216"}, FloatCase{0.1f + 0.2f, "0.3"},
                                           FloatCase{3.4028235e38f, "3.4028235E+38"},
                                           FloatCase{1.00000012f, "1.0000001"}));

TEST(FloatParseTest, CommaPointBlanksSignsAndExponents) {
    // A decimal comma reads like a point, so a number written under another locale still loads
    // with the same value.
    EXPECT_EQ(PrefFormat::parseFloat("23,456"), 23.456f);
    EXPECT_EQ(PrefFormat::parseFloat(" +23.456 "), 23.456f);
    EXPECT_EQ(PrefFormat::parseFloat("-1e-5"), -1e-5f);
    EXPECT_EQ(PrefFormat::parseFloat("2E+3"), 2000.f);
    EXPECT_EQ(PrefFormat::parseFloat(".5"), 0.5f);
    // Refused text gives an empty result, not zero, so a caller can tell it from a real 0. Among
    // these, 1e99 is beyond the range of a float, 1e lacks the digits of its exponent, and a lone
    // comma has no digits at all.
    for (const char* bad : {"", "nan", "inf", "1e", "1.2.3", "1e99", "--1", "0x10", "12abc", ","})
        EXPECT_FALSE(PrefFormat::parseFloat(bad)) << bad;
}

TEST(IntParseTest, ThirtyTwoBitsWithBlanksAndSign) {
    // Both ends of the 32-bit range are accepted; the refused texts below start one step outside
    // it, at 2147483648 and -2147483649, so the parser must neither wrap nor clamp.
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
    // A fragment the log must hold; empty means the log is not checked for this case.
    const char* logged;
};

// CoreFixture already brings the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base in a second time.
class DamagedFileTest : public CoreFixture, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, DamagedEntriesAreSkippedAndTheRestLoads) {
    const DamagedCase& c = GetParam();
    writeFile(prefsFile(), c.text);
    eng::LogCapture log;
    PreferencesStore::shared().read();
    // The size check together with has() on the expected keys pins the loaded set exactly: an
    // extra key would raise the size, a missing one would fail has().
    EXPECT_EQ(PreferencesStore::shared().size(), c.keys.size());
    for (const auto& k : c.keys) EXPECT_TRUE(PreferencesStore::shared().has(k)) << k;
    if (*c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    // Skipping entries is no change. If it were, the next flush would rewrite a damaged file
    // although the run had set nothing.
    EXPECT_FALSE(PreferencesStore::shared().changed());
}

// In TwoParts, b has a value but no type, so it is dropped while its neighbours a and c load: a
// bad entry costs itself alone. In the byte order mark case the three leading bytes must not
// become part of the first key, or has("a") would fail.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"TwoParts", "a : 1 : System.Int32 ; b : 2 ; c : 3 : System.Int32", {"a", "c"}, "2 parts"},
        DamagedCase{
            "UnknownType", "a : 1 : System.Int32 ; d : 1.5 : System.Double", {"a"}, "Unsupported type: System.Double"},
        DamagedCase{"BadNumber", "a : x1 : System.Int32 ; b : 1.5 : System.Single", {"b"}, "is no System.Int32"},
        DamagedCase{"Overflow", "a : 2147483648 : System.Int32 ; f : 1e99 : System.Single", {}, "skipped"},
        DamagedCase{"RepeatedKeyKeepsTheFirst", "a : 1 : System.Int32 ; a : 2 : System.Int32", {"a"}, "repeated"},
        DamagedCase{"ExtraParts", "a : 1 : System.Int32 : junk", {"a"}, "4 parts"}, DamagedCase{"Empty", "", {}, ""},
        DamagedCase{"ByteOrderMarkAndTrailingBreak",
                    "\xEF\xBB\xBF"
                    "a : 1 : System.Int32 ; b : True : System.Boolean\r\n",
                    {"a", "b"},
                    ""},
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
    // Reading alone does not lead to a write; this change is what makes the flush rewrite the
    // file, and so what makes the copy necessary.
    SaveManager::saveValue("boots", 1);
    ASSERT_TRUE(flushAndWait());
    EXPECT_EQ(readFile(prefsFile().string() + ".bak"), damaged);
    // Coins loaded from the damaged file, so it is carried over into the rewrite next to the new
    // value.
    EXPECT_NE(readFile(prefsFile()).find("Coins : 500"), std::string::npos);
    // Only once: a later flush leaves the copy alone.
    writeFile(prefsFile().string() + ".bak", "kept");
    ASSERT_TRUE(flushAndWait());
    EXPECT_EQ(readFile(prefsFile().string() + ".bak"), "kept");
}

TEST_F(PreferencesTest, CleanFileLeavesNoCopy) {
    writeFile(prefsFile(), "Coins : 500 : System.Int32");
    store().read();
    SaveManager::saveValue("boots", 1);
    ASSERT_TRUE(flushAndWait());
    EXPECT_FALSE(std::filesystem::exists(prefsFile().string() + ".bak"));
}

// Without an internal file the one in the persistent folder is read, but writing goes to the
// internal file. The whole store is written, so RoundCount moves over with boots, and the source
// file keeps its text.
TEST_F(PreferencesTest, FallBackToThePersistentFolderAndWriteTheInternalFile) {
    writeFile(dir_ / "PlayerPrefs.txt", "RoundCount : 3 : System.Int32");
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("RoundCount"), 3);
    SaveManager::addToValue("boots", 1);
    ASSERT_TRUE(flushAndWait());
    std::string internal = readFile(prefsFile());
    EXPECT_NE(internal.find("RoundCount : 3 : System.Int32"), std::string::npos);
    EXPECT_EQ(readFile(dir_ / "PlayerPrefs.txt"), "RoundCount : 3 : System.Int32");
    // The internal file wins from now on.
    writeFile(dir_ / "PlayerPrefs.txt", "RoundCount : 9 : System.Int32");
    // The persistent file now says 9 and the internal one 3; getting 3 shows which of the two is
    // read first when both exist.
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("RoundCount"), 3);
}

TEST_F(PreferencesTest, NothingIsWrittenWhileNothingWasSet) {
    writeFile(prefsFile(), "a : 1 : System.Int32");
    store().read();
    // With the file gone, a write cannot hide: if the flush wrote anything, the file would be
    // back. Having nothing to write still counts as success.
    std::filesystem::remove(prefsFile());
    EXPECT_TRUE(flushAndWait());
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    SaveManager::saveValue("a", 1);  // the same value still counts as a change
    EXPECT_TRUE(flushAndWait());
    EXPECT_TRUE(std::filesystem::exists(prefsFile()));
}

TEST_F(PreferencesTest, UnwritableFolderKeepsTheValuesAndTriesAgainLater) {
    // A plain file where a folder is needed stops directories from being made below it, even for
    // root, which a permission bit would not.
    writeFile(dir_ / "blocker", "a file where the folder should be");
    useFolder(dir_ / "blocker");
    SaveManager::saveValue("Coins", 77);
    eng::LogCapture log;
    EXPECT_FALSE(flushAndWait());
    EXPECT_TRUE(log.contains((dir_ / "blocker").string()));
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 77);
    // Every state change flushes: the reason is given, and only once.
    SaveManager::saveValue("Coins", 78);
    // A failed write leaves the store marked as changed, so the next flush tries again without a
    // new save. That is also how the flush after the blocker is removed gets 78 onto the disk.
    EXPECT_FALSE(flushAndWait());
    EXPECT_FALSE(flushAndWait());
    // Three flushes have failed for the same reason by now, the first with 77 and two with 78, yet
    // one warning stands in the log.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(std::strerror(ENOTDIR)));
    std::filesystem::remove(dir_ / "blocker");
    EXPECT_TRUE(flushAndWait());
    EXPECT_EQ(readFile(dir_ / "blocker" / "files" / "PlayerPrefs.txt"), "Coins : 78 : System.Int32");
}

TEST_F(PreferencesTest, FailedWriteLeavesTheOldFileWholeAndTheNextFlushSucceeds) {
    SaveManager::saveValue("Coins", 10);
    ASSERT_TRUE(flushAndWait());
    const std::string before = readFile(prefsFile());
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directories(prefsFile().string() + ".tmp");
    // Something inside keeps the folder from being removed or replaced as an empty one could be.
    std::filesystem::create_directories(prefsFile().string() + ".tmp/inside");
    SaveManager::saveValue("Coins", 20);
    {
        eng::LogCapture log;
        EXPECT_FALSE(flushAndWait());
        EXPECT_TRUE(log.contains("PlayerPrefs.txt"));
    }
    // The new text goes to the .tmp name first, so a failure there leaves the real file as it was,
    // still with 10.
    EXPECT_EQ(readFile(prefsFile()), before);
    std::filesystem::remove_all(prefsFile().string() + ".tmp");
    EXPECT_TRUE(flushAndWait());
    // Memory has held 20 all along; reading the file again makes the next check speak for the
    // disk.
    store().read();
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 20);
}

TEST_F(PreferencesTest, AFailedWriteIsReportedOnALaterFrameNotInTheFlush) {
    makeProbeCore();
    SaveManager::saveValue("Coins", 10);
    ASSERT_TRUE(flushAndWait());
    std::filesystem::create_directories(prefsFile().string() + ".tmp/inside");
    SaveManager::saveValue("Coins", 20);
    eng::LogCapture log;
    // Counts the lines with this one message, so other output on the frame does not disturb the
    // result. Each comparison adds 0 or 1.
    auto reported = [&log] {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.text.find("cannot write the preferences file") != std::string::npos;
        return n;
    };
    // True here means handed to the writer. The write fails afterwards in the background, and the
    // log stays silent until a frame runs.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(reported(), 0);
    // Waits on the writer itself. Waiting through the store would also collect the outcome and
    // report it here, before the frame that this test wants to see it on.
    eng::FileWriter::shared().waitIdle();
    EXPECT_EQ(reported(), 0);
    runFrames(1);
    EXPECT_EQ(reported(), 1);
    // Already reported: waiting finds the failure, and says nothing more.
    EXPECT_FALSE(store().waitForWriter());
    EXPECT_EQ(reported(), 1);
    EXPECT_NE(readFile(prefsFile()).find("Coins : 10 : System.Int32"), std::string::npos);
}

TEST_F(PreferencesTest, ANewerSnapshotReplacesTheOneWaitingAndTheNewestLands) {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::promise<void> started;
    // Keeps the writer busy until the gate opens, so the snapshots below pile up behind it. The
    // shared future is captured by value, which gives the job its own hold on the gate's state.
    eng::FileWriter::shared().post([&started, opened] {
        started.set_value();
        opened.wait();
    });
    // The saves go out only once the job is running; otherwise the test would not know that the
    // writer is really held.
    started.get_future().wait();
    // Three snapshots are handed over while none can be written. Whatever becomes of 1 and 2, the
    // file must end with 3 and not with an older one landing late.
    for (int coins = 1; coins <= 3; ++coins) {
        SaveManager::saveValue("Coins", coins);
        ASSERT_TRUE(store().flush());
    }
    // Nothing has reached the disk while the writer was held.
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    gate.set_value();
    EXPECT_TRUE(store().waitForWriter());
    EXPECT_EQ(readFile(prefsFile()), "Coins : 3 : System.Int32");
}

TEST_F(PreferencesTest, ADamagedFileIsCopiedOnceWhenSavesFollowBeforeTheCopyIsReported) {
    writeFile(prefsFile(), DAMAGED_TEXT);
    store().read();
    SaveManager::addToValue("boots", 1);
    ASSERT_TRUE(store().flush());
    // The copy is made, but the frame has not heard of it yet when the next save goes out.
    eng::FileWriter::shared().waitIdle();
    SaveManager::addToValue("boots", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(store().waitForWriter());
    EXPECT_EQ(readFile(prefsFile().string() + ".bak"), DAMAGED_TEXT);
    // A second copy would have pushed the first on to .bak.1, so the absence of that name shows
    // that one copy was made.
    EXPECT_FALSE(std::filesystem::exists(prefsFile().string() + ".bak.1"));
    EXPECT_NE(readFile(prefsFile()).find("boots : 2 : System.Int32"), std::string::npos);
}

TEST_F(PreferencesTest, TypedApiKeepsBoolsAsIntsAndLongsAsText) {
    SaveManager::saveValue("gpg_auth", true);
    SaveManager::saveValue("fps", false);
    // 9000000000 is beyond the 32-bit limit of 2147483647, so a 64-bit number is stored as text.
    // The overload decides this, not the size: -5 would fit an Int32 and still takes the same
    // path.
    SaveManager::saveValue("HighScore", int64_t{9000000000});
    SaveManager::saveValue("LastScore", int64_t{-5});
    ASSERT_TRUE(flushAndWait());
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
    writeFile(prefsFile(),
              "n : 5 : System.Int32 ; f : 2.5 : System.Single ; t : words : System.String ; b : True : System.Boolean");
    store().read();
    // The value is in the store, but a typed read of another kind gives the default: the Int32 5
    // is not converted to 5.0, nor 2.5 cut to 2.
    EXPECT_EQ(SaveManager::loadValueFloat("n"), 0.f);
    EXPECT_EQ(SaveManager::loadValueInt("f"), 0);
    EXPECT_EQ(SaveManager::loadValueInt("t"), 0);
    EXPECT_EQ(SaveManager::loadValueLong("t"), 0);
    EXPECT_FALSE(SaveManager::loadValueBool("b"));  // a file boolean is not an int
    // Text is the exception: a number or boolean can be read as a string and comes back in its
    // file form, hence True with a capital.
    EXPECT_EQ(SaveManager::loadValueString("n"), "5");
    EXPECT_EQ(SaveManager::loadValueString("f"), "2.5");
    EXPECT_EQ(SaveManager::loadValueString("b"), "True");
    EXPECT_EQ(SaveManager::loadValueString("missing"), "");
    EXPECT_EQ(SaveManager::loadValueLong("missing"), 0);
}

TEST_F(PreferencesTest, AddAndSubtractSaturateAtThe32BitLimits) {
    // One below the maximum plus 5 would wrap to a negative balance in 32 bits; the result stops
    // at 2147483647 instead. The lower limit is handled the same way.
    SaveManager::saveValue("Coins", std::numeric_limits<int32_t>::max() - 1);
    SaveManager::addToValue("Coins", 5);
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), std::numeric_limits<int32_t>::max());
    SaveManager::saveValue("Debt", std::numeric_limits<int32_t>::min() + 1);
    SaveManager::subtractFromValue("Debt", 5);
    EXPECT_EQ(SaveManager::loadValueInt("Debt"), std::numeric_limits<int32_t>::min());
    // A missing key counts as 0, so the sum is 0 + 3 - 1 = 2, and no prior save is needed.
    SaveManager::addToValue("fresh", 3);
    SaveManager::subtractFromValue("fresh", 1);
    EXPECT_EQ(SaveManager::loadValueInt("fresh"), 2);
    // 0.25 and 1 are exact in binary, so -0.75 can be compared without a tolerance.
    SaveManager::addToValue("time", 0.25f);
    SaveManager::subtractFromValue("time", 1.f);
    EXPECT_EQ(SaveManager::loadValueFloat("time"), -0.75f);
}

TEST_F(PreferencesTest, NonFiniteFloatIsNotSaved) {
    SaveManager::saveValue("last_time", 3.f);
    eng::LogCapture log;
    // Refused before it reaches the store: the earlier 3 stands, and a new key is not created. The
    // parser takes neither inf nor nan, so such a value could be written but not read back.
    SaveManager::saveValue("last_time", std::numeric_limits<float>::infinity());
    SaveManager::saveValue("nan", std::nanf(""));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
    EXPECT_EQ(SaveManager::loadValueFloat("last_time"), 3.f);
    EXPECT_FALSE(store().has("nan"));
}

TEST_F(PreferencesTest, DeleteAllDataEmptiesTheStoreButNotTheFileUntilTheFlush) {
    SaveManager::saveValue("Coins", 3);
    ASSERT_TRUE(flushAndWait());
    SaveManager::deleteAllData();
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 0);
    // Deleting empties memory at once, while the file changes with the next flush; until then a
    // new read would bring Coins back.
    EXPECT_NE(readFile(prefsFile()).find("Coins"), std::string::npos);
    ASSERT_TRUE(flushAndWait());
    EXPECT_EQ(readFile(prefsFile()), "");
}

// A folder with something in it where a file would go: nothing can be written or renamed there, whoever
// the tests run as.
void blockWithFolder(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path) / "inside");
}

const std::string DAMAGED = "Coins : 500 : System.Int32 ; Gems : 12 : System.Decimal";

// One way in which copying a damaged file aside can be hindered, and what must come of it. The
// suffixes are added to the damaged file's own path, so an empty suffix is that file itself.
struct CopyBlockedCase {
    const char* name;
    bool inPersistentFolder;           // the damaged file was read from the persistent folder
    std::vector<std::string> taken;    // suffixes of the damaged file's path holding earlier copies
    std::vector<std::string> blocked;  // suffixes of the damaged file's path made into folders
    // Also the expected result of the second flush, which runs under the same blockage.
    bool saved;                        // the first flush writes the new file
    const char* damagedAt;             // the suffix holding the damaged text after it
    int laterWarnings;                 // warnings from a second flush while still blocked
};
// gtest finds this by its argument type and prints the case name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const CopyBlockedCase& c, std::ostream* os) { *os << c.name; }

class CopyBlockedTest : public CoreFixture, public ::testing::WithParamInterface<CopyBlockedCase> {};

// Goes through three flushes, with boots at 1, 2 and 3. The first two run with the folders in the
// way, the third after they are gone, and the damaged text must be found at some known place after
// the first and the last.
TEST_P(CopyBlockedTest, DamagedTextIsNeverLostAndTheRunStillSaves) {
    const CopyBlockedCase& c = GetParam();
    const std::string damaged = (c.inPersistentFolder ? dir_ / "PlayerPrefs.txt" : prefsFile()).string();
    writeFile(damaged, DAMAGED);
    for (const auto& t : c.taken) writeFile(damaged + t, "older copy " + t);
    for (const auto& b : c.blocked) blockWithFolder(damaged + b);
    PreferencesStore& store = PreferencesStore::shared();
    store.read();
    SaveManager::addToValue("boots", 1);
    eng::LogCapture log;
    EXPECT_EQ(flushAndWait(), c.saved);
    EXPECT_EQ(readFile(damaged + c.damagedAt), DAMAGED);
    const std::string written = readFile(prefsFile());
    // Compares two booleans, so it checks both ways: a case that should save must have boots in
    // the file, and one that should not must not have it.
    EXPECT_EQ(written.find("boots : 1 : System.Int32") != std::string::npos, c.saved) << written;
    if (c.saved) {
        EXPECT_NE(written.find("Coins : 500 : System.Int32"), std::string::npos);
    }
    for (const auto& t : c.taken) EXPECT_EQ(readFile(damaged + t), "older copy " + t);
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 500);

    SaveManager::addToValue("boots", 1);
    // Starts the count anew, so laterWarnings covers the second flush alone and not what the first
    // one said.
    log.clear();
    EXPECT_EQ(flushAndWait(), c.saved);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), c.laterWarnings);

    // Unblocked, the next save goes through, and the damaged text is still kept, with every earlier copy.
    for (const auto& b : c.blocked) std::filesystem::remove_all(damaged + b);
    // The file must now show 3, which also proves that the two earlier additions stayed in memory
    // when their flushes failed.
    SaveManager::addToValue("boots", 1);
    EXPECT_TRUE(flushAndWait());
    EXPECT_NE(readFile(prefsFile()).find("boots : 3 : System.Int32"), std::string::npos);
    // In the persistent folder the damaged file is still in place, since saving goes to the
    // internal file; otherwise its text has to be in the newest copy.
    EXPECT_EQ(readFile(damaged + (c.inPersistentFolder ? "" : ".bak")), DAMAGED);
    if (!c.taken.empty()) {
        // The older copies have each moved up one name to make room: .bak went to .bak.1, and
        // .bak.3 to .bak.4, the name that was blocked before. Their text still shows the name they
        // started with.
        EXPECT_EQ(readFile(damaged + ".bak.1"), "older copy .bak");
        EXPECT_EQ(readFile(damaged + ".bak.4"), "older copy .bak.3");
    } else {
        EXPECT_FALSE(std::filesystem::exists(damaged + ".bak.1"));
    }
}

// A folder at .bak.tmp stops the making of a copy but leaves a rename to .bak open; a folder at
// .tmp stops the new file as well. The cases combine the two to reach the different ways out.
INSTANTIATE_TEST_SUITE_P(
    Copies, CopyBlockedTest,
    ::testing::Values(
        // The copy cannot be made, but a rename needs no room: the damaged file itself becomes the copy.
        CopyBlockedCase{"CopyFailsSoTheFileIsRenamed", false, {}, {".bak.tmp"}, true, ".bak", 0},
        // Renamed back when the new file cannot take its place, so the next start still finds it.
        CopyBlockedCase{"CopyAndNewFileFail", false, {}, {".bak.tmp", ".tmp"}, false, "", 1},
        // Every copy name is taken and the oldest cannot be dropped: kept in memory, said once.
        CopyBlockedCase{"NoRoomForACopy", false, {".bak", ".bak.1", ".bak.2", ".bak.3"}, {".bak.4"}, false, "", 0},
        // The other folder is never written: the damaged file there stays whole without a copy.
        CopyBlockedCase{"DamagedFileInThePersistentFolder", true, {}, {".bak.tmp"}, true, "", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PreferencesTest, EachDamagedReadKeepsItsOwnCopyAndTheOldestIsDropped) {
    auto copy = [&](int i) { return prefsFile().string() + (i == 0 ? ".bak" : ".bak." + std::to_string(i)); };
    // The entry junk has a single part, so each of these files is damaged, and the number in Coins
    // tells afterwards which run a copy came from.
    auto damaged = [](int run) { return "Coins : " + std::to_string(run) + " : System.Int32 ; junk"; };
    auto damagedRun = [&](int run) {
        writeFile(prefsFile(), damaged(run));
        store().read();
        SaveManager::addToValue("boots", 1);
        ASSERT_TRUE(flushAndWait());
    };
    // Seven damaged runs meet five places. The newest is at .bak, so .bak holds run 7, .bak.1 run
    // 6 and so on to .bak.4 with run 3; runs 1 and 2 have dropped off the end.
    for (int run = 1; run <= 7; ++run) damagedRun(run);
    // The fives below are written out; if the constant changes, this stops the build instead of
    // letting the loops check the wrong range.
    static_assert(PreferencesStore::BACKUP_COPIES == 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(readFile(copy(i)), damaged(7 - i)) << copy(i);
    EXPECT_FALSE(std::filesystem::exists(copy(5)));
    // A gap is filled by the newer copies alone; the older ones stay where they are.
    std::filesystem::remove(copy(1));
    // Run 7 moves from .bak into the gap at .bak.1 and run 8 takes .bak. The shifting ends at the
    // gap, so .bak.2 to .bak.4 still hold runs 5, 4 and 3, and nothing is dropped.
    damagedRun(8);
    EXPECT_EQ(readFile(copy(0)), damaged(8));
    EXPECT_EQ(readFile(copy(1)), damaged(7));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(readFile(copy(i)), damaged(7 - i)) << copy(i);
}

struct UnreadableCase {
    const char* name;
    bool inPersistentFolder;
    // Puts the obstacle at file; dir gives room for things a link can point to. A plain function
    // pointer is enough because the lambdas below capture nothing.
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& dir);
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// Whether the first byte can be read, asked of the system directly.
bool readable(const std::filesystem::path& p) {
    // Opening is not proof enough: a folder opens for reading, and it is the read that fails. An
    // empty file gives 0 bytes and counts as readable. O_NONBLOCK keeps the open from hanging on
    // something like a pipe without a writer.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    char byte = 0;
    ssize_t n = ::read(fd, &byte, 1);
    ::close(fd);
    return n >= 0;
}

class UnreadableFileTest : public CoreFixture, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsKeptAsItIsAndTheRunPlaysFromMemory) {
    const UnreadableCase& c = GetParam();
    const auto file = c.inPersistentFolder ? dir_ / "PlayerPrefs.txt" : prefsFile();
    std::filesystem::create_directories(file.parent_path());
    c.make(file, dir_);
    if (readable(file)) GTEST_SKIP() << "readable here (as root, permissions do not stop reading)";
    // symlink_status looks at the link itself; status would follow it and report the folder behind
    // it, and a link replaced by a real folder would go unnoticed.
    auto kind = [&] { return std::filesystem::symlink_status(file).type(); };
    const auto kindBefore = kind();
    const auto linkBefore =
        kindBefore == std::filesystem::file_type::symlink ? std::filesystem::read_symlink(file) : "";
    eng::LogCapture log;
    PreferencesStore& store = PreferencesStore::shared();
    store.read();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    SaveManager::addToValue("Coins", 42);
    // A file that is there but cannot be read may still hold saves, so the flush refuses to write
    // over it. The value lives in memory, and the one line logged by read() is not repeated.
    EXPECT_FALSE(flushAndWait());
    EXPECT_FALSE(flushAndWait());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(SaveManager::loadValueInt("Coins"), 42);
    EXPECT_EQ(kind(), kindBefore);
    if (kindBefore == std::filesystem::file_type::symlink) {
        EXPECT_EQ(std::filesystem::read_symlink(file), linkBefore);
    }
    if (kindBefore == std::filesystem::file_type::regular) {
        // The case took all permissions away, so reading is allowed again before the text can be
        // compared.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        EXPECT_EQ(readFile(file), "Coins : 9 : System.Int32");
    }
    // Nor is a new internal file started over the saves that the next start would then miss.
    if (c.inPersistentFolder) {
        EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"FolderInItsPlace", false,
                       [](const auto& f, const auto&) { std::filesystem::create_directories(f / "inside"); }},
        UnreadableCase{"LinkToAFolder", false,
                       [](const auto& f, const auto& d) {
                           std::filesystem::create_directories(d / "elsewhere");
                           std::filesystem::create_symlink(d / "elsewhere", f);
                       }},
        // Reading its start fails with an input/output error, as a failing card would.
        UnreadableCase{"InputOutputError", false,
                       [](const auto& f, const auto&) { std::filesystem::create_symlink("/proc/self/mem", f); }},
        UnreadableCase{"NoReadPermission", false,
                       [](const auto& f, const auto&) {
                           writeFile(f, "Coins : 9 : System.Int32");
                           std::filesystem::permissions(f, std::filesystem::perms::none);
                       }},
        UnreadableCase{"LinkToAFolderInThePersistentFolder", true,
                       [](const auto& f, const auto& d) {
                           std::filesystem::create_directories(d / "elsewhere");
                           std::filesystem::create_symlink(d / "elsewhere", f);
                       }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A whole file, a run that reads or replaces one of its values, and whether the old text must have
// been copied to .bak by the time of the rewrite.
struct KindMismatchCase {
    const char* name;
    const char* file;
    void (*play)();
    bool copied;
    const char* written;  // what the rewrite holds for the key
};
void PrintTo(const KindMismatchCase& c, std::ostream* os) { *os << c.name; }

class KindMismatchTest : public CoreFixture, public ::testing::WithParamInterface<KindMismatchCase> {};

TEST_P(KindMismatchTest, AFileValueReadAsAnotherKindIsCopiedBeforeItIsReplaced) {
    const KindMismatchCase& c = GetParam();
    writeFile(prefsFile(), c.file);
    PreferencesStore& store = PreferencesStore::shared();
    store.read();
    // Nothing was skipped, so damage cannot be the reason for a copy; if one appears, the
    // mismatched read caused it.
    ASSERT_EQ(store.skippedEntries(), 0);
    eng::LogCapture log;
    c.play();
    // Makes sure there is something to write, whatever play did.
    SaveManager::saveValue("boots", 1);
    ASSERT_TRUE(flushAndWait());
    EXPECT_EQ(std::filesystem::exists(prefsFile().string() + ".bak"), c.copied);
    if (c.copied) {
        EXPECT_EQ(readFile(prefsFile().string() + ".bak"), c.file);
    }
    int noted = 0;
    for (const auto& line : log.lines()) noted += line.text.find("reads as absent") != std::string::npos;
    // One note even when the run touches the key twice, as TextReadAsInt does with a load and then
    // an addition.
    EXPECT_EQ(noted, c.copied ? 1 : 0);
    EXPECT_NE(readFile(prefsFile()).find(c.written), std::string::npos) << readFile(prefsFile());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindMismatchTest,
    ::testing::Values(
        KindMismatchCase{"TextReadAsInt", "RoundCount : 3 : System.String ; Coins : 5 : System.Int32",
                         [] {
                             // The 3 is stored as text, so it reads as 0, and adding 1 gives 1 and
                             // not 4. The rewrite loses the 3 for good, which is why the file is
                             // copied first.
                             EXPECT_EQ(SaveManager::loadValueInt("RoundCount"), 0);
                             SaveManager::addToValue("RoundCount", 1);
                         },
                         true, "RoundCount : 1 : System.Int32"},
        KindMismatchCase{"IntReadAsFloat", "last_time : 5 : System.Int32",
                         [] { SaveManager::addToValue("last_time", 1.5f); }, true, "last_time : 1.5 : System.Single"},
        KindMismatchCase{"FileBooleanReadAsInt", "AudioMute : True : System.Boolean",
                         [] { SaveManager::saveValue("AudioMute", !SaveManager::loadValueBool("AudioMute")); }, true,
                         "AudioMute : 1 : System.Int32"},
        // The file was rewritten before the read: the entry was still in it, and the copy has the text as read.
        KindMismatchCase{"ReadAfterAnEarlierRewrite", "RoundCount : 3 : System.String",
                         [] {
                             SaveManager::saveValue("boots", 1);
                             SaveManager::flush();
                             SaveManager::addToValue("RoundCount", 1);
                         },
                         true, "RoundCount : 1 : System.Int32"},
        KindMismatchCase{"SameKind", "Coins : 5 : System.Int32", [] { SaveManager::addToValue("Coins", 1); }, false,
                         "Coins : 6 : System.Int32"},
        // Any value reads as text; a 64-bit number is kept as text.
        KindMismatchCase{"NumberReadAsText", "HighScore : 875 : System.Int32",
                         [] { SaveManager::saveValue("HighScore", SaveManager::loadValueLong("HighScore") + 1); },
                         false, "HighScore : 876 : System.String"},
        // Replaced by the run itself before the read: nothing of the file is at stake.
        KindMismatchCase{"ReplacedByTheRunFirst", "Coins : 5 : System.Int32",
                         [] {
                             // The run's own text has taken the place of the file's 5 before the
                             // read. The int read still gives 0, but it is neither noted nor
                             // copied, as no value from the file is lost by it.
                             SaveManager::saveValue("Coins", std::string("five"));
                             EXPECT_EQ(SaveManager::loadValueInt("Coins"), 0);
                         },
                         false, "Coins : five : System.String"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A run of every byte value, holding no separator.
std::string binary(size_t size) {
    std::string out(size, '\0');
    // In this order a colon stands between 9 and a semicolon, and a semicolon between a colon and
    // <, so neither has a blank beside it as a separator would.
    for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(i % 256);
    return out;
}

std::string manyDamagedEntries() {
    // One good entry followed by 100000 entries of a single part, each of them to be skipped.
    std::string out = "a : 1 : System.Int32";
    for (int i = 0; i < 100000; ++i) out += " ; x";
    return out;
}

struct LoggedExcerptCase {
    const char* name;
    std::string text;
    std::string logged;  // a fragment of the log
};
void PrintTo(const LoggedExcerptCase& c, std::ostream* os) { *os << c.name; }

class LoggedExcerptTest : public CoreFixture, public ::testing::WithParamInterface<LoggedExcerptCase> {};

TEST_P(LoggedExcerptTest, DamagedEntriesAreLoggedShortAndPrintable) {
    const LoggedExcerptCase& c = GetParam();
    writeFile(prefsFile(), c.text);
    eng::LogCapture log;
    PreferencesStore::shared().read();
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    // Ten skipped entries may be listed, plus one closing line that counts the rest: 100000 - 10 =
    // 99990.
    EXPECT_LE(log.lines().size(), 11u);
    for (const auto& line : log.lines()) {
        EXPECT_LE(line.text.size(), 400u);
        // Printable ASCII only. A byte such as 0xFF fails whether char is signed or not: as a
        // negative number it is below 0x20, as 255 it is above the upper bound.
        for (char ch : line.text) ASSERT_TRUE(ch >= 0x20 && ch < 0x7F) << line.text;
    }
}

const size_t MB = 1 << 20;

// The byte counts are those of the raw entry, not of the escaped or shortened text: the control
// byte entry has 11 bytes although its escapes take more. In HugeBinaryValue the 19 comes from the
// 4 bytes before the value and the 15 after it.
INSTANTIATE_TEST_SUITE_P(Files, LoggedExcerptTest,
                         ::testing::Values(LoggedExcerptCase{"ShortEntryShownWhole", "a : 1 : System.Int32 ; b : 2",
                                                             "2 parts skipped: \"b : 2\" (5 bytes)"},
                                           LoggedExcerptCase{"ControlBytesEscaped", "a\x1B[2J\x07\xFF : 1",
                                                             "\"a\\x1B[2J\\x07\\xFF : 1\" (11 bytes)"},
                                           LoggedExcerptCase{"HugeBinaryEntry", "a : 1 : System.Int32 ; " + binary(MB),
                                                             "\"\\x00\\x01\\x02\\x03"},
                                           LoggedExcerptCase{"HugeBinaryValue", "n : " + binary(MB) + " : System.Int32",
                                                             "(" + std::to_string(MB + 19) + " bytes)"},
                                           LoggedExcerptCase{"HugeTypeName", "t : 1 : System." + std::string(MB, 'X'),
                                                             "Unsupported type: System.XXXX"},
                                           LoggedExcerptCase{"HugeRepeatedKey",
                                                             std::string(MB, 'k') + " : 1 : System.Int32 ; " +
                                                                 std::string(MB, 'k') + " : 2 : System.Int32",
                                                             "(" + std::to_string(MB) + " bytes) repeated"},
                                           LoggedExcerptCase{"ManyDamagedEntries", manyDamagedEntries(),
                                                             "99990 more damaged entries not listed (100000 skipped"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace ruckmill::test
