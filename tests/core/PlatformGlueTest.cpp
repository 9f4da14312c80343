// The Android calls on the desktop: the companion-game check, the API level and the internal folder; and
// the framed, tag-filtered logger.
#include <gtest/gtest.h>

#include "platform/os/AndroidBridge.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class Glue : public CoreFixture {
protected:
    // The helper answer, the cached API level and the logger's filters are process-wide, so they
    // outlive a test. Putting them back here keeps a filter set by one test from silencing the log
    // that another test reads.
    ~Glue() override {
        eng::AndroidBridge::setHelperAnswer(std::nullopt);
        VemoraAndroidTools::m_apiLevel = VemoraAndroidTools::ANDROID_API_UNINITIALIZED;
        EasyDebug::reset();
    }
};

TEST_F(Glue, CompanionCheckWithoutTheHelperSaysNoInOneLine) {
    eng::LogCapture log;
    EXPECT_FALSE(AppHook::TestIfDunmereIsInstalled());
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match at the very start alone, so a result of 0 means the line
    // begins with this text.
    EXPECT_EQ(log.lines()[0].text.rfind("ERROR invoking Test", 0), 0u) << log.lines()[0].text;
    eng::AndroidBridge::setHelperAnswer(true);
    log.clear();
    EXPECT_TRUE(AppHook::TestIfDunmereIsInstalled());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Glue, ApiLevelIsUnknownOnTheDesktopAndKeptOnceRead) {
    EXPECT_EQ(VemoraAndroidTools::m_apiLevel, -665);
    // The cache starts at -665, not read yet, and the first call replaces it with -666, unknown.
    // With two values an unknown level is not mistaken for an unread one.
    EXPECT_EQ(VemoraAndroidTools::apiLevel(), VemoraAndroidTools::UNKNOWN_ANDROID_API_LEVEL);
    EXPECT_EQ(VemoraAndroidTools::apiLevel(), -666);
    VemoraAndroidTools::setApiLevel(15);
    EXPECT_EQ(VemoraAndroidTools::apiLevel(), VemoraAndroidTools::ANDROID_API_15_ICE_CREAM_SANDWICH_MR1);
}

TEST_F(Glue, InternalPathIsThePreferencesFolder) {
    std::filesystem::create_directories(dir_ / "files");
    EXPECT_EQ(AndroidInternalPath::getInternalPath(), std::filesystem::canonical(dir_ / "files").string());
}

TEST_F(Glue, FramedLoggerWritesAllUntilFilteredThenOnlyItsTags) {
    eng::LogCapture log;
    EasyDebug::Log("hello");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "\n:::::\nhello\n:::::\n");
    LogFilter ads("Ads"), other("Other");
    EasyDebug::addFilter(ads);
    EXPECT_TRUE(log.contains("Filtering only EasyDebug calls tagged: \nAds"));
    log.clear();
    // With Ads as the one filter, the call tagged ads gets through and the other three are
    // dropped: a different tag, no tag, and arguments without a tag.
    EasyDebug::Log("#", "shown", &ads);
    EasyDebug::Log("#", "hidden", &other);
    EasyDebug::Log("untagged");
    EasyDebug::Log("#", "args {0}", std::vector<std::string>{"x"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "\n#####\nshown\n#####\n");
    // Two filters built apart from the same tag share a hash.
    EXPECT_EQ(LogFilter("Ads").hash, ads.hash);
    log.clear();
    EasyDebug::removeFilter(ads);
    EXPECT_TRUE(log.contains("EasyDebug: All filters removed."));
    EasyDebug::Log("#", "{0} and {1}", std::vector<std::string>{"a", "b"});
    EXPECT_TRUE(log.contains("a and b"));
}

}  // namespace
}  // namespace ruckmill::test
