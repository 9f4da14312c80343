/*
 * Feeds JSON text through RemoteSettings::parse into PromoSettings::read, then checks the fields
 * and the log lines that come out. Each test opens its LogCapture before parsing, so lines written
 * by either step are counted. The cases are a well-formed document, one with values of the wrong
 * kind, and one that breaks off.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/os/Log.h"
#include "services/PromoSettings.h"

namespace ruckmill {
namespace {

TEST(PromoSettingsTest, TheSixKeysFillTheirFields) {
    eng::LogCapture log;
    // iosEnabled and Enabled are both false here, so a true adEnabled shows that neither overrides
    // androidEnabled.
    const PromoSettings s = PromoSettings::read(eng::RemoteSettings::parse(R"({
        "androidEnabled": true, "addLoadUrl": "https://cdn.example.com/promo.mp4",
        "androidStoreUrl": "https://store.example.com/app", "androidVersion": 4, "maxViews": 3, "skipRequest": -1,
        "iosEnabled": false, "Enabled": false})"));
    EXPECT_TRUE(s.adEnabled);
    EXPECT_EQ(s.adLoadUrl, "https://cdn.example.com/promo.mp4");
    EXPECT_EQ(s.storeUrl, "https://store.example.com/app");
    EXPECT_EQ(s.version, 4);
    EXPECT_EQ(s.maxViews, 3);
    EXPECT_EQ(s.skipAdsMod, -1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PromoSettingsTest, WrongKindsReadAsDefaultsNamedInOneLogLine) {
    eng::LogCapture log;
    // 4.5 has to read as 0, not be cut to 4; skipRequest has the right kind and must survive its
    // bad neighbours.
    const PromoSettings s = PromoSettings::read(eng::RemoteSettings::parse(R"({
        "androidEnabled": "true", "addLoadUrl": ["https://cdn.example.com/promo.mp4"],
        "androidStoreUrl": 7, "androidVersion": 4.5, "maxViews": "3", "skipRequest": 9})"));
    EXPECT_FALSE(s.adEnabled);
    EXPECT_EQ(s.adLoadUrl, "");
    EXPECT_EQ(s.storeUrl, "");
    EXPECT_EQ(s.version, 0);
    EXPECT_EQ(s.maxViews, 0);
    EXPECT_EQ(s.skipAdsMod, 9);
    // ASSERT stops the test here, because the checks below index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    for (const char* key : {"androidEnabled", "addLoadUrl", "androidStoreUrl", "androidVersion", "maxViews"})
        EXPECT_NE(log.lines()[0].text.find(key), std::string::npos) << key;
    EXPECT_EQ(log.lines()[0].text.find("skipRequest"), std::string::npos);
}

TEST(PromoSettingsTest, NoDocumentMeansTheHouseVideoStaysOff) {
    eng::LogCapture log;
    const PromoSettings s = PromoSettings::read(eng::RemoteSettings::parse("{\"androidEnabled\": tr"));
    EXPECT_FALSE(s.adEnabled);
    EXPECT_EQ(s.maxViews, 0);
    EXPECT_EQ(log.lines().size(), 1u) << "the damaged document's line only";
}

}  // namespace
}  // namespace ruckmill
