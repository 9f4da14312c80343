/*
 * Checks how remote settings are parsed, how their address is found in a folder, and how they are
 * fetched through NetLoader. A value that is missing or of the wrong kind never stops the caller:
 * the default passed to the read comes back instead. Parsing and the address lookup are tested on
 * local text and files, with the log captured to count complaints. The fetch runs against an HTTPS
 * server in the test process, and its callback arrives through polling.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net.h"
#include "platform/os/Log.h"
#include "tests/support/HttpsTestServer.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

TEST(RemoteSettingsTest, EachKeyReadsItsValueOnlyWhenOfTheKindAsked) {
    // The raw text is split so that a string one byte over MAX_TEXT_BYTES can be joined in. The
    // last raw piece holds only the closing quote and brace.
    const RemoteSettings s = RemoteSettings::parse(R"({
        "flag": true, "off": false, "count": -7, "big": 2147483647, "tooBig": 2147483648, "tooSmall": -2147483649,
        "half": 2.5, "whole": 3.0, "name": "https://example.com/v.mp4", "numberText": "5", "nothing": null,
        "list": [1], "object": {"a": 1}, "long": ")" +
                                                   std::string(RemoteSettings::MAX_TEXT_BYTES + 1, 'x') + R"("})");
    ASSERT_TRUE(s.parsed());
    // What the three reads of one key must give. 2147483647 still fits an int, while 2147483648
    // yields the default 42 and is not wrapped or clamped. 3.0 yields 42 too, although its value
    // is whole, and the text "5" is not turned into a number.
    struct Case {
        const char* key;
        bool flag;
        int number;
        const char* text;
    };
    // Each key asked as every kind, with the defaults true, 42 and "default".
    const std::vector<Case> cases = {
        {"flag", true, 42, "default"},    {"off", false, 42, "default"},
        {"count", true, -7, "default"},   {"big", true, 2147483647, "default"},
        {"tooBig", true, 42, "default"},  {"tooSmall", true, 42, "default"},
        {"half", true, 42, "default"},    {"whole", true, 42, "default"},
        {"numberText", true, 42, "5"},    {"name", true, 42, "https://example.com/v.mp4"},
        {"nothing", true, 42, "default"}, {"list", true, 42, "default"},
        {"object", true, 42, "default"},  {"long", true, 42, "default"},
        {"missing", true, 42, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.readBool(c.key, true), c.flag);
        EXPECT_EQ(s.readInt(c.key, 42), c.number);
        EXPECT_EQ(s.readText(c.key, "default"), c.text);
    }
    // Present keys of another kind are named once each; missing ones are not.
    const std::vector<std::string>& wrong = s.wrongKinds();
    // The loop asked for "flag" as a number and as text, two wrong kinds, yet it must be listed
    // once. The list is looked at after the loop because only a read tells which kind was wanted.
    EXPECT_EQ(std::count(wrong.begin(), wrong.end(), "flag"), 1);
    EXPECT_EQ(std::count(wrong.begin(), wrong.end(), "missing"), 0);
}

TEST(RemoteSettingsTest, ADocumentThatIsNoJsonObjectLeavesEveryDefaultWithOneLogLine) {
    // Covers broken syntax, valid JSON that is not an object, and bytes that are not valid UTF-8.
    // The last text would be a valid empty object after its leading spaces, so only its size,
    // three bytes over the cap, rules it out.
    const std::vector<std::string> texts = {
        "",
        "{",
        "{\"a\": 1,}",
        "[1, 2]",
        "\"text\"",
        "17",
        "{\"a\": tru}",
        "\xff\xfe{}",
        "{\"a\": \"\xc3\x28\"}",
        std::string(SETTINGS_BYTE_CAP + 1, ' ') + "{}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        // Has to exist before parse runs, since the warning is logged there.
        LogCapture log;
        const RemoteSettings s = RemoteSettings::parse(text);
        EXPECT_FALSE(s.parsed());
        // Some of these texts contain "a" with the value 1 before or beside the error. Getting 9
        // shows that nothing is kept from a document that failed.
        EXPECT_EQ(s.readInt("a", 9), 9);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
}

// Gives each test an empty folder in which the address file may be written. The folder name
// depends only on the process id, so tests in one process reuse it and SetUp clears it first.
class SettingsAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (fs::temp_directory_path() / ("ruckmill-settings-address-" + std::to_string(::getpid()))).string();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& text) {
        // Opening the stream truncates the file, so each case replaces the text of the one before.
        std::ofstream(folder + "/" + std::string(RemoteSettings::ADDRESS_FILE), std::ios::binary) << text;
    }
    std::string folder;
};

TEST_F(SettingsAddressTest, NoFileMeansNoAddressAndNoComplaint) {
    LogCapture log;
    EXPECT_EQ(RemoteSettings::addressIn(folder), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsAddressTest, TheFirstLineIsTakenOnlyWhenItIsAnHttpsAddress) {
    struct Case {
        std::string text;
        std::string address;
    };
    // In the second row the blanks and the carriage return around the address are dropped and the
    // second line is ignored. The last row has the right form but is too long.
    const std::vector<Case> cases = {
        {"https://example.com/settings.json", "https://example.com/settings.json"},
        {"  https://example.com/s.json \r\nsecond line", "https://example.com/s.json"},
        {"http://example.com/settings.json", ""},
        {"", ""},
        {"\n", ""},
        {"https://exa mple.com/", ""},
        {"https://example.com/" + std::string(3000, 'a'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        write(c.text);
        LogCapture log;
        EXPECT_EQ(RemoteSettings::addressIn(folder), c.address);
        // A file that exists but gives no usable address is logged once, even when it is empty;
        // only a missing file passes in silence.
        EXPECT_EQ(log.lines().size(), c.address.empty() ? 1u : 0u);
    }
}

TEST(RemoteSettingsFetchTest, ASettingsDocumentArrivesFromTheServerOnALaterPoll) {
    const std::string folder =
        (fs::temp_directory_path() / ("ruckmill-settings-fetch-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    {
        // The inner block ends the loader first and then the server, both before the folder is
        // removed.
        HttpsTestServer server(folder);
        server.route("/settings.json", {"200 OK", {}, R"({"maxViews": 3, "addLoadUrl": 5})"});
        NetOptions o;
        o.testOnlyCaFile = server.caFile();
        o.testOnlyAllowPrivateAddresses = true;
        NetLoader loader(o);
        std::optional<int> maxViews;
        // Starts with a text that is neither the default nor a served value. The empty string at
        // the end then proves that the callback ran and got its default, because addLoadUrl is a
        // number in the document.
        std::string url = "unread";
        RemoteSettings::fetch(loader, server.url("/settings.json"), [&](const RemoteSettings& s) {
            maxViews = s.readInt("maxViews", 0);
            url = s.readText("addLoadUrl", "");
        });
        // A missing document calls nothing: the settings stay unloaded.
        bool missingCalled = false;
        RemoteSettings::fetch(loader, server.url("/none.json"), [&](const RemoteSettings&) { missingCalled = true; });
        // The callback must not run inside fetch itself, so nothing has been set before the first
        // poll.
        EXPECT_FALSE(maxViews);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!loader.idle() && std::chrono::steady_clock::now() < end) {
            loader.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(maxViews, 3);
        EXPECT_EQ(url, "");
        EXPECT_FALSE(missingCalled);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace eng::test
