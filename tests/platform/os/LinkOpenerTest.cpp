// The link opener: which addresses it accepts, that refusals are logged and reported, that headless runs
// record instead of starting anything, and that a started opener gets an argument list, no shell, none of
// the game's files and /dev/null for its input and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

using test::EngineFixture;

// The hosts the tests allow. Addresses must match one of them exactly, apart from letter case.
const std::vector<std::string> HOSTS = {"play.google.com", "apps.apple.com"};

struct Case {
    std::string url;
    bool accepted;
};

std::vector<Case> cases() {
    // The prefix has 24 characters, so 2024 letters fill an address to exactly 2048, the longest
    // that is accepted. The row with one more letter is refused.
    std::string longPath(2048 - std::string("https://play.google.com/").size(), 'a');
    // The accepted rows show that scheme and host ignore case, and that port 443, a fragment and a
    // valid percent escape may be present. The refused rows cover other schemes, hosts that merely
    // contain a listed name, user names, other or malformed ports, and characters or escapes not
    // allowed in an address. The row with a zero byte passes its length of 26 explicitly, since
    // the string would otherwise end at that byte.
    return {
        {"https://play.google.com/store/apps/details?id=com.ruckmill.dunmere", true},
        {"HTTPS://Play.Google.COM/store", true},
        {"https://apps.apple.com", true},
        {"https://play.google.com:443/store#top", true},
        {"https://play.google.com/a%20b", true},
        {"https://play.google.com/" + longPath, true},
        {"https://play.google.com/" + longPath + "a", false},
        {"", false},
        {"http://play.google.com/store", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:play.google.com", false},
        {"https://evil.com/play.google.com", false},
        {"https://play.google.com.evil.com/", false},
        {"https://evilplay.google.com/", false},
        {"https://play.google.com./", false},
        {"https://user@play.google.com/", false},
        {"https://play.google.com@evil.com/", false},
        {"https://user:pw@play.google.com/", false},
        {"https://play.google.com\\@evil.com/", false},
        {"https://play.google.com:8443/", false},
        {"https://play.google.com:/", false},
        {"https://play.google.com:443443/", false},
        {"https://play.google.com/a b", false},
        {"https://play.google.com/\"x\"", false},
        {"https://play.google.com/<x>", false},
        {"https://play.google.com/%zz", false},
        {"https://play.google.com/%4", false},
        {"https://play.google.com/\n", false},
        {std::string("https://play.google.com/\0x", 26), false},
        {"https://pläy.google.com/", false},
        {"https://[::1]/", false},
        {"https://play%2egoogle.com/", false},
    };
}

// Helpers for a link opener that may start real processes. Tests that want the address check to
// pass go through opener(), which sets the host list; the others take LinkOpener::get() and so
// have no hosts.
class LinkOpenerTest : public EngineFixture {
protected:
    LinkOpener& opener() {
        LinkOpener& o = LinkOpener::get();
        o.setAllowedHosts(HOSTS);
        return o;
    }
    // Waits for the started children to end; the opener reaps them on its own frames.
    void waitForChildren(LinkOpener& o) {
        // Running a frame is what lets the opener notice an ended child, so sleeping alone would
        // never bring the count down. The loop gives up after 1000 rounds of 5 ms, about five
        // seconds plus the frames, so a stuck child fails the test instead of hanging it.
        for (int i = 0; i < 1000 && o.runningChildren() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runFrames(1);
        }
        ASSERT_EQ(o.runningChildren(), 0u);
    }
    std::filesystem::path scratch() {
        // The process id and the test name keep parallel test runs apart. Leftovers under the same
        // name are removed first, so a test never finds old files.
        auto dir =
            std::filesystem::temp_directory_path() / ("ruckmill-link-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

TEST_F(LinkOpenerTest, AcceptsOnlyHttpsAddressesOfTheListedHosts) {
    for (const Case& c : cases()) {
        // A fresh capture per address makes the expected count 0 or 1 for that address alone.
        LogCapture log;
        LinkOpener& o = opener();
        // Compared as a difference, so the check holds whatever earlier addresses have added to
        // the record. Messages show the first 80 characters because some addresses are about 2048
        // long.
        size_t before = o.recorded().size();
        EXPECT_EQ(o.open(c.url), c.accepted) << c.url.substr(0, 80);
        EXPECT_EQ(o.recorded().size(), before + (c.accepted ? 1u : 0u)) << c.url.substr(0, 80);
        EXPECT_EQ(log.count(LogLevel::Warning), c.accepted ? 0 : 1) << c.url.substr(0, 80);
        if (!c.accepted) {
            EXPECT_TRUE(log.contains("link not opened")) << c.url.substr(0, 80);
        }
    }
}

TEST_F(LinkOpenerTest, WithoutAHostListNothingOpens) {
    LogCapture log;
    LinkOpener& o = LinkOpener::get();
    EXPECT_FALSE(o.open("https://play.google.com/"));
    EXPECT_TRUE(o.recorded().empty());
}

TEST_F(LinkOpenerTest, RecordsByDefaultAndStartsNothing) {
    LinkOpener& o = opener();
    EXPECT_EQ(o.mode(), LinkOpener::Mode::Recording);
    // A program is set, but Recording mode must not start it: the address is only stored and no
    // child appears.
    o.setOpenerProgram("/bin/false-does-not-matter");
    ASSERT_TRUE(o.open("https://apps.apple.com/app"));
    EXPECT_EQ(o.runningChildren(), 0u);
    ASSERT_EQ(o.recorded().size(), 1u);
    EXPECT_EQ(o.recorded()[0], "https://apps.apple.com/app");
}

TEST_F(LinkOpenerTest, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    std::filesystem::path dir = scratch();
    std::filesystem::path marker = dir / "pwned";
    LinkOpener& o = opener();
    o.setMode(LinkOpener::Mode::Desktop);
    // "true" ignores its arguments and exits with success, so the marker file could only come from
    // a shell interpreting the address.
    o.setOpenerProgram("true");
    // Every character here is allowed in an address; a shell would run the touch.
    std::string url = "https://play.google.com/x;touch$IFS" + marker.string() + "&&(touch$IFS" + marker.string() + ")";
    // The address has to pass the check first; a refusal would also leave no marker and the test
    // would prove nothing. $IFS takes the place of a space, which an address may not contain.
    ASSERT_TRUE(LinkOpener::refusal(url, HOSTS).empty()) << LinkOpener::refusal(url, HOSTS);
    ASSERT_TRUE(o.open(url));
    // The marker is looked for only after the child has ended, since a file created late would
    // otherwise be missed.
    waitForChildren(o);
    EXPECT_FALSE(std::filesystem::exists(marker));
    // Desktop mode starts the program instead of recording, so the list stays empty.
    EXPECT_TRUE(o.recorded().empty());
    std::filesystem::remove_all(dir);
}

TEST_F(LinkOpenerTest, TheChildHasNullInputAndOutputAndNoneOfTheGamesFiles) {
    std::filesystem::path dir = scratch();
    std::filesystem::path report = dir / "report";
    // A descriptor the game left inheritable, as a library might.
    int open = ::open((dir / "held").c_str(), O_CREAT | O_WRONLY, 0600);
    // Descriptors 0 to 2 are the standard streams, which the child gets replaced anyway. Only a
    // number from 3 up can show whether the game's own files are closed.
    ASSERT_GE(open, 3);
    LinkOpener& o = LinkOpener::get();
    // Read before the report is written, so the shell's own redirection is not what is seen.
    std::string script = "a=$(readlink /proc/$$/fd/0); b=$(readlink /proc/$$/fd/1); c=closed; [ -e /proc/$$/fd/" +
                         std::to_string(open) + " ] && c=held; printf '%s\\n' \"$a\" \"$b\" \"$c\" > " +
                         report.string();
    // Inside $(...) the shell's $$ still names the outer shell. readlink therefore inspects that
    // shell's descriptors and not its own, whose output is a pipe. The descriptor stays open in
    // the game until the child has ended, so "closed" can only come from the way the child was
    // started.
    ASSERT_TRUE(o.spawn({"sh", "-c", script}));
    waitForChildren(o);
    ::close(open);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "/dev/null\n/dev/null\nclosed\n");
    std::filesystem::remove_all(dir);
}

TEST_F(LinkOpenerTest, AnOpenerThatCannotStartIsReportedInOneLine) {
    LogCapture log;
    LinkOpener& o = opener();
    o.setMode(LinkOpener::Mode::Desktop);
    o.setOpenerProgram("ruckmill-no-such-opener");
    // The failure to start is known before open returns, so the caller gets false and no child is
    // left to wait for.
    EXPECT_FALSE(o.open("https://play.google.com/"));
    EXPECT_EQ(o.runningChildren(), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("could not start"));
}

}  // namespace
}  // namespace eng
