/*
 * Runs NetLoader against an HTTPS server inside the test process and checks the reports, the files
 * left on disk and the requests the server counted. The usual path is to route a reply, start a
 * request, poll until the loader is idle, and then read the report and the target file. The
 * fixture gives each test its own folder, a server and a target that already holds old content, so
 * a failed download can be told from one that touched the file. The address table at the end needs
 * neither server nor loader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "tests/support/HttpsTestServer.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, so the tests can run side by side.
std::string freshFolder() {
    // gtest returns null here when no test is running, so call this only from SetUp or a test
    // body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("ruckmill-net-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    // Names of parameterised tests contain '/', which would turn the one folder into nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path dir = fs::temp_directory_path() / name;
    // A process id can come round again, so a folder left by a run that died is emptied first.
    // Removing a path that does not exist is no error.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Whether the read worked is not passed on. Callers therefore compare with text that is not empty,
// and ask Files::exists when absence is the point.
std::string fileText(const std::string& path) {
    std::string out;
    Files::readAll(path, out);
    return out;
}

// The temporary stream closes at the end of the statement, so the bytes are out before the next
// line runs. An existing file is truncated, and binary mode keeps line ends as they are.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Bytes that differ from place to place, so a piece written twice or out of order shows.
std::string patterned(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 12345;
    for (char& c : s) {
        // Unsigned arithmetic wraps modulo 2^32 by definition. With the fixed seed the same length
        // gives the same bytes, so a test may call this again for the expected text instead of
        // keeping a copy.
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the lowest byte of such a generator repeats every 256
        // steps, which would hide a piece displaced by a multiple of 256.
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Polls like frames do until the loader is idle; the number of polls, or nothing after the time limit.
std::optional<int> pollUntilIdle(NetLoader& loader, std::chrono::seconds limit = std::chrono::seconds(30)) {
    // The steady clock keeps a change of the system time from shortening or stretching the limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    int polls = 0;
    while (std::chrono::steady_clock::now() < end) {
        loader.poll();
        ++polls;
        // Idleness is asked only after a poll, so even a loader with nothing to do is polled once
        // and the result is at least 1.
        if (loader.idle()) return polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// Fixture for the loader tests. Each test makes its own loader as a local, so the loader is gone
// before TearDown stops the server and removes the folder.
class NetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshFolder();
        // The server is held in an optional because it needs the folder, which exists only from
        // the line above on.
        server.emplace(folder);
        target = folder + "/promo.mp4";
        writeText(target, OLD);
    }
    void TearDown() override {
        // The server is stopped first, while the folder it was given still exists.
        server.reset();
        fs::remove_all(folder);
    }

    NetOptions testOptions() const {
        NetOptions o;
        o.testOnlyCaFile = server->caFile();
        // The test server is on a loopback address, which the loader refuses unless this is set.
        o.testOnlyAllowPrivateAddresses = true;
        // A transfer slower than this for one second is given up, which keeps the stalled case
        // short. A paced reply that is meant to succeed has to stay above this rate.
        o.lowSpeedBytesPerSecond = 1000;
        o.lowSpeedSeconds = 1;
        return o;
    }

    // Runs one download to its report.
    NetResult downloadOnce(NetLoader& loader, const std::string& url, int64_t cap = 1 << 20, FileCheck check = {}) {
        std::vector<NetResult> got;
        // Reports are collected in a vector, not a single value, so that a second report for the
        // same request would show in the count below.
        loader.download(url, target, cap, std::move(check), [&](const NetResult& r) { got.push_back(r); });
        EXPECT_TRUE(got.empty()) << "reported inside the request's own call";
        // Holds even for an address that is going to be refused, because the refusal too is
        // delivered by a later poll.
        EXPECT_TRUE(loader.downloading(target));
        EXPECT_TRUE(pollUntilIdle(loader).has_value()) << "never became idle";
        EXPECT_EQ(got.size(), 1u);
        // The expectations above do not stop the function, and front() on an empty vector is
        // undefined, so a missing report becomes a default result.
        return got.empty() ? NetResult{} : got.front();
    }

    // Text that must still be in the target after every failed, refused or stopped download.
    static constexpr const char* OLD = "an older good video";
    LogCapture quiet;  // the failures' lines, kept off the test output
    std::string folder;
    std::string target;
    std::optional<HttpsTestServer> server;
};

TEST_F(NetLoaderTest, AValidBodyReplacesTheOldFileThroughAFlushedCheckedPartFile) {
    const std::string body = patterned(300 * 1024);
    server->route("/promo.mp4", {"200 OK", {}, body});
    // If the loader appended to an existing part file, these bytes would stand in front of the
    // body and the comparison with what the check saw would fail.
    writeText(NetLoader::partPath(target), "stale bytes of a run that died");
    NetLoader loader(testOptions());
    const auto frame = std::this_thread::get_id();
    std::string checked;
    bool checkedOffTheFrame = false;
    const NetResult r =
        downloadOnce(loader, server->url("/promo.mp4"), VIDEO_BYTE_CAP, [&](const std::string& part, std::string&) {
            // The part file has to be read inside the check, since it no longer exists under that
            // name once the download has succeeded. Both captured variables are read only after
            // the report has arrived.
            checked = fileText(part);
            checkedOffTheFrame = std::this_thread::get_id() != frame;
            return true;
        });
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.path, target);
    EXPECT_EQ(checked, body) << "the check saw the whole part file, and nothing of the stale one";
    EXPECT_TRUE(checkedOffTheFrame);
    EXPECT_EQ(fileText(target), body);
    EXPECT_FALSE(Files::exists(NetLoader::partPath(target)));
    EXPECT_FALSE(loader.downloading(target));
}

// Calls clearStalePart twice on the same path: first with no download running, where the part file
// must go, then in the middle of one, where the call must do no harm.
TEST_F(NetLoaderTest, APartFileLeftByAnEarlierRunIsClearedButNeverOneStillBeingWritten) {
    NetLoader loader(testOptions());
    writeText(NetLoader::partPath(target), "stale");
    loader.clearStalePart(target);
    // The clearing is waited for like a request, so the test does not assume that it is finished
    // when the call returns.
    ASSERT_TRUE(pollUntilIdle(loader));
    EXPECT_FALSE(Files::exists(NetLoader::partPath(target)));
    EXPECT_EQ(fileText(target), OLD);

    server->route("/slow", {"200 OK", {}, patterned(256 * 1024), TestRoute::Mode::Paced});
    std::optional<NetResult> got;
    loader.download(server->url("/slow"), target, VIDEO_BYTE_CAP, {}, [&](const NetResult& r) { got = r; });
    // Ten polls with 5 ms between them give the paced transfer at least 50 ms to get under way
    // before the second clearing.
    for (int i = 0; i < 10; ++i) {
        loader.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    loader.clearStalePart(target);
    ASSERT_TRUE(pollUntilIdle(loader));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok) << got->reason;
    EXPECT_EQ(fileText(target), patterned(256 * 1024));
}

TEST_F(NetLoaderTest, RedirectsAreFollowedWithinHttpsUpToThree) {
    const std::string body = patterned(5000);
    // Three hops, exactly the limit: /a to /b to /c to /promo.mp4. The first Location is a full
    // address and the other two are only paths, so both forms are resolved.
    server->route("/a", {"302 Found", "Location: " + server->url("/b") + "\r\n", {}});
    server->route("/b", {"301 Moved Permanently", "Location: /c\r\n", {}});
    server->route("/c", {"307 Temporary Redirect", "Location: /promo.mp4\r\n", {}});
    server->route("/promo.mp4", {"200 OK", {}, body});
    NetLoader loader(testOptions());
    const NetResult r = downloadOnce(loader, server->url("/a"));
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(fileText(target), body);
}

// One way for a download to fail: the reply served, the byte cap, whether the check turns the body
// down, and a piece of text the reported reason must contain.
struct FailureCase {
    const char* name;
    TestRoute route;
    int64_t cap;
    bool checkRefuses;
    const char* reasonFragment;
};

TEST_F(NetLoaderTest, EachFailureKeepsTheOldFileLeavesNoPartAndTheNextRequestTriesAgain) {
    const std::string good = patterned(20000);
    // The good body of 20000 bytes fits well within this cap of 65536, while the two oversized
    // cases send 65537 bytes, one too many. One of them announces its length; the other can be
    // caught only by counting what arrives.
    const int64_t cap = 64 * 1024;
    const std::string plain = server->plainUrl("/elsewhere");
    const std::vector<FailureCase> cases = {
        {"missing", {"404 Not Found", {}, "gone"}, cap, false, "status 404"},
        {"not 200", {"206 Partial Content", {}, good}, cap, false, "status 206"},
        {"redirect to plain http", {"302 Found", "Location: " + plain + "\r\n", {}}, cap, false, "http"},
        {"redirects without end", {"302 Found", "Location: /same\r\n", {}}, cap, false, "redirect"},
        {"announced over the cap", {"200 OK", {}, patterned(cap + 1)}, cap, false, "Maximum file size exceeded"},
        {"over the cap unannounced",
         {"200 OK", {}, patterned(cap + 1), TestRoute::Mode::Unannounced},
         cap,
         false,
         "over the cap"},
        {"truncated", {"200 OK", {}, good, TestRoute::Mode::Truncated}, cap, false, "Transferred a partial file"},
        {"stalled", {"200 OK", {}, good, TestRoute::Mode::Stalled}, cap, false, "too slow"},
        {"refused by the check", {"200 OK", {}, good}, cap, true, "the check refused it: not a video"},
    };
    // One loader serves all the cases, so anything a failure left behind in it would disturb the
    // retry or the next case.
    NetLoader loader(testOptions());
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path, which is also why the endless redirect can simply point
        // to /same.
        server->route("/same", c.route);
        const int before = server->requests("/same");
        // A new capture for each case starts the count of warnings at zero. Exactly one warning is
        // expected for each failure, even when many redirects were followed.
        LogCapture log;
        const NetResult failed =
            downloadOnce(loader, server->url("/same"), c.cap, [&](const std::string&, std::string& why) {
                why = "not a video";
                return !c.checkRefuses;
            });
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.reason.find(c.reasonFragment), std::string::npos) << failed.reason;
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_EQ(fileText(target), OLD);
        EXPECT_FALSE(Files::exists(NetLoader::partPath(target)));
        EXPECT_TRUE(loader.idle());
        EXPECT_FALSE(loader.downloading(target));

        // The same address, now serving a good body: asked again, and kept.
        server->route("/same", {"200 OK", {}, good});
        const NetResult next =
            downloadOnce(loader, server->url("/same"), c.cap, [](const std::string&, std::string&) { return true; });
        EXPECT_TRUE(next.ok) << next.reason;
        // At least two more requests than before are needed. Starting from 0, a failure and its
        // retry make 2, whereas a loader that remembered the failure and did not ask again would
        // stay at 1. Redirects add more, hence no exact count.
        EXPECT_GT(server->requests("/same"), before + 1);
        EXPECT_EQ(fileText(target), good);
        // The retry has replaced the target, so the old content is put back for the next case to
        // be judged by.
        writeText(target, OLD);
    }
}

TEST_F(NetLoaderTest, AddressesThatAreNotHttpsAreRefusedBeforeAnyConnectionAndReportedOnALaterPoll) {
    const std::vector<std::string> urls = {server->plainUrl("/promo.mp4"), "ftp://127.0.0.1/promo.mp4",
                                           server->url("/with space"), "https://" + std::string(3000, 'a') + ".com/",
                                           ""};
    NetLoader loader(testOptions());
    for (const std::string& url : urls) {
        // Cut to 60 characters because one address has a host name of more than 3000.
        SCOPED_TRACE(url.substr(0, 60));
        const NetResult r = downloadOnce(loader, url);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(fileText(target), OLD);
        EXPECT_FALSE(Files::exists(NetLoader::partPath(target)));
    }
    EXPECT_EQ(server->requests("/promo.mp4"), 0);
}

TEST_F(NetLoaderTest, LoopbackIsRefusedWithoutTheTestOption) {
    server->route("/promo.mp4", {"200 OK", {}, "video"});
    NetOptions o = testOptions();
    o.testOnlyAllowPrivateAddresses = false;
    NetLoader loader(o);
    const NetResult file = downloadOnce(loader, server->url("/promo.mp4"));
    EXPECT_FALSE(file.ok);
    EXPECT_NE(file.reason.find("refused a loopback, private or reserved address"), std::string::npos) << file.reason;
    EXPECT_EQ(fileText(target), OLD);

    // The text request is tried as well, since the refusal must hold for both kinds of request.
    std::optional<NetResult> text;
    loader.fetchText(server->url("/promo.mp4"), SETTINGS_BYTE_CAP, [&](const NetResult& r) { text = r; });
    ASSERT_TRUE(pollUntilIdle(loader));
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->ok);
    EXPECT_EQ(server->requests("/promo.mp4"), 0) << "no request may reach the address";
}

TEST_F(NetLoaderTest, AServerTheLoaderDoesNotTrustIsRefused) {
    server->route("/promo.mp4", {"200 OK", {}, "video"});
    NetOptions o = testOptions();
    o.testOnlyCaFile.clear();  // the system's store, which has never heard of the test's certificate
    NetLoader loader(o);
    const NetResult r = downloadOnce(loader, server->url("/promo.mp4"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("certificate"), std::string::npos) << r.reason;
    EXPECT_EQ(fileText(target), OLD);
    // The certificate is judged during the TLS handshake, before any HTTP request is sent, so the
    // server must have counted none.
    EXPECT_EQ(server->requests("/promo.mp4"), 0);
}

TEST_F(NetLoaderTest, ANewDownloadOfThePathCancelsTheOneStillRunningWithoutItsReport) {
    // Half a mebibyte at a paced rate, so that the transfer is still running after the twenty
    // polls below.
    server->route("/slow", {"200 OK", {}, patterned(512 * 1024), TestRoute::Mode::Paced});
    const std::string body = patterned(7000);
    server->route("/new", {"200 OK", {}, body});
    NetLoader loader(testOptions());
    std::vector<std::string> reports;
    loader.download(server->url("/slow"), target, VIDEO_BYTE_CAP, {},
                    [&](const NetResult&) { reports.push_back("slow"); });
    for (int i = 0; i < 20; ++i) {
        loader.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Without this guard the slow download could have ended already, and the test would pass
    // without cancelling anything.
    ASSERT_TRUE(loader.downloading(target));
    loader.download(server->url("/new"), target, VIDEO_BYTE_CAP, {},
                    [&](const NetResult& r) { reports.push_back(r.ok ? "new" : "new failed: " + r.reason); });
    ASSERT_TRUE(pollUntilIdle(loader));
    // Comparing the whole list catches a report from the cancelled download, a missing or doubled
    // one from the new download, and a failure, whose reason would then be printed.
    EXPECT_EQ(reports, std::vector<std::string>{"new"});
    EXPECT_EQ(fileText(target), body);
    // The part path depends only on the target, so both downloads share it. The cancelled one must
    // neither leave it behind nor spoil the bytes of its successor.
    EXPECT_FALSE(Files::exists(NetLoader::partPath(target)));
}

TEST_F(NetLoaderTest, ALoaderStoppedMidTransferReportsNothingKeepsTheOldFileAndLeavesNoPart) {
    const std::vector<std::pair<const char*, TestRoute>> cases = {
        {"stalled", {"200 OK", {}, patterned(64 * 1024), TestRoute::Mode::Stalled}},
        {"paced", {"200 OK", {}, patterned(512 * 1024), TestRoute::Mode::Paced}},
    };
    for (const auto& [name, route] : cases) {
        SCOPED_TRACE(name);
        server->route("/slow", route);
        const int before = server->requests("/slow");
        // Declared outside the inner block so that it outlives the loader and can be read after
        // the loader's destructor has run.
        int reports = 0;
        {
            NetLoader loader(testOptions());
            loader.download(server->url("/slow"), target, VIDEO_BYTE_CAP, {}, [&](const NetResult&) { ++reports; });
            loader.fetchText(server->url("/slow"), VIDEO_BYTE_CAP, [&](const NetResult&) { ++reports; });
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // The loader must be stopped in mid-transfer, so the test waits until the download and
            // the text request have both been counted and the part file exists.
            const auto started = [&] {
                return server->requests("/slow") == before + 2 && Files::exists(NetLoader::partPath(target));
            };
            while (!started() && std::chrono::steady_clock::now() < end) {
                loader.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Asked again because the loop also ends when its ten seconds are over.
            ASSERT_TRUE(started()) << "both requests reached the server and the part file was made";
            ASSERT_TRUE(loader.downloading(target));
        }
        EXPECT_EQ(reports, 0);
        EXPECT_EQ(fileText(target), OLD);
        EXPECT_FALSE(Files::exists(NetLoader::partPath(target)));
    }
}

TEST_F(NetLoaderTest, APollTakesNoMoreThanItsBoundOffTheNetwork) {
    const std::string body = patterned(2 * 1024 * 1024);
    server->route("/promo.mp4", {"200 OK", {}, body});
    NetOptions o = testOptions();
    // The body of 2 MiB is 32 times this bound, so it cannot arrive in a single poll.
    o.bytesPerPoll = 64 * 1024;
    NetLoader loader(o);
    bool done = false;
    loader.download(server->url("/promo.mp4"), target, VIDEO_BYTE_CAP, {}, [&](const NetResult& r) {
        EXPECT_TRUE(r.ok) << r.reason;
        done = true;
    });
    int64_t most = 0, total = 0;
    int fullPolls = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls by hand instead of through pollUntilIdle, because lastPollBytes has to be read after
    // each poll before the next one replaces it.
    while (!loader.idle() && std::chrono::steady_clock::now() < end) {
        loader.poll();
        most = std::max(most, loader.lastPollBytes());
        total += loader.lastPollBytes();
        if (loader.lastPollBytes() >= o.bytesPerPoll) ++fullPolls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    // The sum must match the body exactly; otherwise the figures used to judge the bound would not
    // cover all that was received.
    EXPECT_EQ(total, static_cast<int64_t>(body.size()));
    // A poll may pass the bound by one piece at most, so that much is allowed on top.
    EXPECT_LE(most, o.bytesPerPoll + NET_PIECE_BYTES);
    EXPECT_GT(fullPolls, 0) << "the bound was never reached, so this test showed nothing";
    EXPECT_EQ(fileText(target), body);
}

TEST_F(NetLoaderTest, ATextComesIntoMemoryWithinItsCap) {
    server->route("/settings.json", {"200 OK", {}, "{\"a\": 1}"});
    // One byte over the cap and without an announced length, so the limit has to be noticed while
    // the text is arriving.
    server->route("/big.json", {"200 OK", {}, std::string(SETTINGS_BYTE_CAP + 1, ' '), TestRoute::Mode::Unannounced});
    NetLoader loader(testOptions());
    std::optional<NetResult> small, big;
    loader.fetchText(server->url("/settings.json"), SETTINGS_BYTE_CAP, [&](const NetResult& r) { small = r; });
    loader.fetchText(server->url("/big.json"), SETTINGS_BYTE_CAP, [&](const NetResult& r) { big = r; });
    ASSERT_TRUE(pollUntilIdle(loader));
    ASSERT_TRUE(small && big);
    EXPECT_TRUE(small->ok) << small->reason;
    EXPECT_EQ(small->body, "{\"a\": 1}");
    EXPECT_FALSE(big->ok);
    // A text over its cap is not handed over in part.
    EXPECT_TRUE(big->body.empty());
}

TEST(NetAddressTest, OnlyPublicUnicastAddressesAreReachable) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"127.0.0.1", true},
        {"127.255.0.9", true},
        {"10.1.2.3", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"172.32.0.1", false},
        {"192.168.1.1", true},
        {"169.254.169.254", true},
        {"100.64.0.1", true},
        {"0.0.0.0", true},
        {"224.0.0.1", true},
        {"255.255.255.255", true},
        {"8.8.8.8", false},
        {"93.184.216.34", false},
        {"::1", true},
        {"::", true},
        {"fe80::1", true},
        {"fd12:3456::1", true},
        {"::ffff:127.0.0.1", true},
        {"::ffff:8.8.8.8", false},
        {"2002:0a00:0001::1", true},
        {"ff02::1", true},
        {"2001:4860:4860::8888", false},
        {"not an address", true},
        {"", true},
    };
    for (const auto& [address, refused] : cases) EXPECT_EQ(isPrivateAddress(address), refused) << address;
}

}  // namespace
}  // namespace eng::test
