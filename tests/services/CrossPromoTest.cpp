/*
 * Drives the cross-promotion ad from its remote settings, through the download, to the video
 * screen. Each test gets a temporary folder that holds the clip and the stored counters, and
 * settings arrive either through deliver() or from a local HTTPS server. From these the provider
 * decides whether a view is ready, counting requests and views as it goes. The screen tests play a
 * short generated clip and touch it through scripted input. CrossPromoNet's folder, address and
 * options are static, so they are set before a provider is made and cleared when the test ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Hubward.h"
#include "core/ads/VemoraAdManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/os/Files.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/video/video.h"
#include "services/AdproviderVemoraInternal.h"
#include "services/CrossPromoNet.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/FileLoader.h"
#include "services/RemoteConfigStuff.h"
#include "services/UpdateTimeLeftLabel.h"
#include "services/VemoraCrossPromo.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/VideoClipWriter.h"
#include "tests/support/VideoTestFiles.h"

namespace ruckmill {
namespace {

namespace fs = std::filesystem;

// Its host is on the fixture's allowed list, so settings carrying it keep it and a tap can open
// it.
constexpr const char* STORE = "https://store.example.com/app/ruckmill-2";

// Joins the text without escaping, so the addresses must contain no quotes or backslashes. Flags
// and numbers are written unquoted because values of the wrong kind are not taken. A changed
// version means a new campaign, which resets the counters and drops the clip.
std::string settingsJson(int version, int maxViews, int skip, bool enabled = true, const std::string& videoUrl = "",
                         const std::string& store = STORE) {
    return "{\"androidEnabled\": " + std::string(enabled ? "true" : "false") + ", \"addLoadUrl\": \"" + videoUrl +
           "\", \"androidStoreUrl\": \"" + store + "\", \"androidVersion\": " + std::to_string(version) +
           ", \"maxViews\": " + std::to_string(maxViews) + ", \"skipRequest\": " + std::to_string(skip) + "}";
}

// Owns the folder and the static state the ad code works with. Derived fixtures can rely on both
// in their constructors, as this one runs first.
class CrossPromoTest : public eng::test::EngineFixture {
protected:
    CrossPromoTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time in separate
        // processes out of each other's folder.
        folder_ = (fs::temp_directory_path() /
                   ("ruckmill-promo-" + std::string(info->name()) + "-" + std::to_string(::getpid())))
                      .string();
        // Clears what an aborted run with the same process id may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        CrossPromoNet::dataFolder = folder_;
        CrossPromoNet::settingsUrl.clear();
        CrossPromoNet::netOptions = {};
        Hubward::updateTouches = true;
        eng::LinkOpener::get().setAllowedHosts({"store.example.com"});
    }
    ~CrossPromoTest() override {
        // The engine goes first, while the folder and the statics still stand, so none of its
        // objects is left to use them afterwards.
        engine_.reset();
        CrossPromoNet::dataFolder.clear();
        CrossPromoNet::settingsUrl.clear();
        CrossPromoNet::netOptions = {};
        fs::remove_all(folder_);
    }

    // The scene owns the component, so the pointer is dead after restart().
    AdproviderVemoraInternal* makeProvider() {
        return eng::GameObject::create("VemoraCrossPromo(Clone)")->addComponent<AdproviderVemoraInternal>();
    }
    // Hands parsed settings over as if they had just arrived, with no server and no frame needed.
    // The tests call it after a provider exists.
    void deliver(const std::string& json) { CrossPromoNet::current()->takeSettings(eng::RemoteSettings::parse(json)); }
    // Where the provider expects its clip. A running download writes to the same name with ".part"
    // added.
    std::string media() const { return folder_ + "/promo.mp4"; }
    // The default text is no video, which is enough for readiness, since that asks only whether
    // the file is there. The assertion leaves just this helper, so a failed write does not stop
    // the calling test.
    void putFile(const std::string& text = "old clip") {
        std::string error;
        ASSERT_TRUE(eng::Files::writeAtomically(media(), text, error)) << error;
    }
    // A restart: a fresh engine reads the store from the file again.
    void restart() {
        // Emptied before the new engine is built, so the two never exist together.
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(eng::test::testSettings());
        eng::LinkOpener::get().setAllowedHosts({"store.example.com"});
    }
    // Opens the store's file afresh instead of asking the provider, so it shows what was really
    // written. A missing key gives -99, which cannot be mistaken for a counter at 0.
    int stored(const char* key) const {
        return eng::PlatformPrefs(eng::PlatformPrefs::pathIn(folder_)).getInt(key, -99);
    }
    // Frames until the provider's download has ended, bounded in wall time.
    bool runUntilLoaded(FileLoader& loader) {
        // Measured on the real clock, because the download takes real time while frames advance
        // the engine's own.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        runFrames(1);
        while (loader.loading && std::chrono::steady_clock::now() < end) runFrames(1);
        // False means the time ran out, so callers have to check it.
        return !loader.loading;
    }

    std::string folder_;
};

// A request is counted first and then compared with a divisor of skip + 1. With skip 1 the divisor
// is 2, so requests 1 and 3 are refused and 2 and 4 are ready. INT_MAX + 1 does not fit in 32
// bits; as 2147483648 it refuses both early requests.
TEST_F(CrossPromoTest, ReadinessFollowsViewsEnablingTheFileAndTheThinningRule) {
    struct Case {
        const char* name;
        bool enabled;
        bool file;
        int maxViews;
        int skip;
        std::vector<bool> answers;
        int counted;  // requests after the queries
    };
    const Case cases[] = {
        {"every second query", true, true, 3, 1, {false, true, false, true}, 4},
        {"every query", true, true, 3, 0, {true, true, true}, 3},
        {"skip -1: a divisor of 0, never", true, true, 3, -1, {false, false, false}, 3},
        {"skip below -1: a divisor below 0, always", true, true, 3, -5, {true, true}, 2},
        {"skip INT_MAX needs 64 bits", true, true, 3, INT_MAX, {false, false}, 2},
        {"switched off, not counted", false, true, 3, 0, {false, false}, 0},
        {"no file, not counted", true, false, 3, 0, {false, false}, 0},
        {"no views allowed, not counted", true, true, 0, 0, {false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(media());
        // The stored counters have to go before the restart, or the new provider would start from
        // the previous row's.
        fs::remove(eng::PlatformPrefs::pathIn(folder_));
        restart();
        if (c.file) putFile();
        AdproviderVemoraInternal* provider = makeProvider();
        // Version 0 is no new campaign for a provider that has seen none, so the clip put there
        // just before survives.
        deliver(settingsJson(0, c.maxViews, c.skip, c.enabled));
        std::vector<bool> got;
        // Asking is not free of effects: each call may count a request, so the number of calls
        // decides the later answers.
        for (size_t i = 0; i < c.answers.size(); ++i) got.push_back(provider->hasAdReady());
        EXPECT_EQ(got, c.answers);
        EXPECT_EQ(provider->requestCount, c.counted);
    }
}

// With skip 1 every view costs two requests, so three views bring the request count to 6 and use
// up the limit.
TEST_F(CrossPromoTest, AfterMaxViewsShowsNothingIsReadyAndNothingIsCounted) {
    putFile();
    AdproviderVemoraInternal* provider = makeProvider();
    deliver(settingsJson(0, 3, 1));
    for (int shown = 0; shown < 3; ++shown) {
        EXPECT_FALSE(provider->hasAdReady());
        ASSERT_TRUE(provider->hasAdReady()) << "show " << shown;
        provider->showAd();  // counted when shown, not when watched
        EXPECT_EQ(provider->views, shown + 1);
    }
    // From here the view limit refuses before anything is counted, so four more queries must leave
    // this number alone.
    const int counted = provider->requestCount;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(provider->hasAdReady());
    EXPECT_EQ(provider->requestCount, counted);
    runFrames(2);
}

TEST_F(CrossPromoTest, CountersSurviveARestartAndANewCampaignResetsThemAndDropsTheFile) {
    {
        AdproviderVemoraInternal* provider = makeProvider();
        deliver(settingsJson(7, 5, 0));
        EXPECT_EQ(stored("seen"), 7);
        // Has to follow the settings, because the first sight of campaign 7 would have removed a
        // file already there.
        putFile();  // downloaded in this campaign
        EXPECT_TRUE(provider->hasAdReady());
        provider->showAd();
        EXPECT_TRUE(provider->hasAdReady());
        provider->showAd();
        runFrames(1);
    }
    // Read from the file while the first engine still runs, so the counters are stored during play
    // and not only on shutdown.
    EXPECT_EQ(stored("adViews"), 2);
    EXPECT_EQ(stored("requests"), 2);
    restart();
    AdproviderVemoraInternal* again = makeProvider();
    // No settings have been delivered since the restart, so these values can only come from the
    // store.
    EXPECT_EQ(again->views, 2);
    EXPECT_EQ(again->requestCount, 2);
    EXPECT_EQ(again->lastSeenVersion, 7);
    // The same campaign again changes nothing and keeps the file.
    deliver(settingsJson(7, 5, 0));
    EXPECT_EQ(again->views, 2);
    EXPECT_TRUE(fs::exists(media()));
    // A new one, in the middle of the run: counters zeroed, stored at once, the old video gone.
    deliver(settingsJson(8, 5, 0));
    EXPECT_EQ(again->views, 0);
    EXPECT_EQ(again->requestCount, 0);
    EXPECT_FALSE(fs::exists(media()));
    EXPECT_EQ(stored("seen"), 8);
    EXPECT_EQ(stored("adViews"), 0);
    EXPECT_EQ(stored("requests"), 0);
    EXPECT_FALSE(again->hasAdReady());
}

TEST_F(CrossPromoTest, WithoutASettingsAddressNothingIsFetchedAndNothingIsEverReady) {
    // The clip is there on purpose: without settings, even a finished download must not make a
    // view ready.
    putFile();
    AdproviderVemoraInternal* provider = makeProvider();
    provider->cacheNewAd();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Gives the explicit request a few frames to start something, should it try to, before waiting
    // for the net to be idle.
    runFrames(5);
    while (!CrossPromoNet::current()->net().idle() && std::chrono::steady_clock::now() < end) runFrames(1);
    EXPECT_TRUE(CrossPromoNet::current()->net().idle());
    EXPECT_FALSE(provider->settingsLoader()->loaded);
    EXPECT_FALSE(provider->hasAdReady());
}

TEST_F(CrossPromoTest, OutsideSettingsOfTheWrongKindOrAnUnsafeStoreAddressAreNotTaken) {
    putFile();
    AdproviderVemoraInternal* provider = makeProvider();
    eng::LogCapture log;
    // The text "yes" is not read as true, nor "3" as a number; both fields keep their defaults,
    // off and 0.
    deliver(R"({"androidEnabled": "yes", "maxViews": "3", "androidVersion": 2})");
    EXPECT_FALSE(provider->settingsLoader()->adEnabled);
    EXPECT_EQ(provider->settingsLoader()->maxViews, 0);
    EXPECT_FALSE(provider->hasAdReady());
    // Three reasons to refuse an address: no HTTPS, too long, and a host that is not on the
    // allowed list. The result is an empty address, not the last good one.
    for (const std::string& store :
         {std::string("http://store.example.com/app"), "https://store.example.com/" + std::string(3000, 'a'),
          std::string("https://elsewhere.example.net/app")}) {
        deliver(settingsJson(2, 3, 0, true, "", store));
        EXPECT_EQ(provider->settingsLoader()->storeUrl, "") << store.substr(0, 40);
    }
    // The same campaign with a good address is taken, so an earlier refusal does not stick.
    deliver(settingsJson(2, 3, 0));
    EXPECT_EQ(provider->settingsLoader()->storeUrl, STORE);
}

// A route with a body and a status; tests change the mode afterwards where they need another
// behaviour.
eng::test::TestRoute route(std::string body, std::string status = "200 OK") {
    eng::test::TestRoute r;
    r.status = std::move(status);
    r.body = std::move(body);
    return r;
}

// Runs the real download path against a server on this machine. That needs the server's own
// certificate file and permission for private addresses, both of which the base fixture clears
// again at the end.
class CrossPromoDownloadTest : public CrossPromoTest {
protected:
    // The folder already exists here because the base constructor has run, so the server can use
    // it.
    CrossPromoDownloadTest() : server_(folder_, 32, std::chrono::seconds(90)) {
        CrossPromoNet::netOptions.testOnlyCaFile = server_.caFile();
        CrossPromoNet::netOptions.testOnlyAllowPrivateAddresses = true;
        eng::test::ClipRecipe recipe;
        recipe.frames = 8;
        // Not the name the provider looks for, so this clip does not pass for a finished download.
        clipPath_ = folder_ + "/made.mp4";
        EXPECT_TRUE(eng::test::writeClip(clipPath_, recipe));
        std::string bytes;
        eng::Files::readAll(clipPath_, bytes);
        // Kept in memory both to serve it and to compare the downloaded file byte for byte.
        clip_ = bytes;
    }
    eng::test::HttpsTestServer server_;
    std::string clipPath_;
    std::string clip_;
};

// Follows the whole chain: the settings are fetched, a new version starts the download without
// being asked, and the finished file takes its final name.
TEST_F(CrossPromoDownloadTest, SettingsFetchedOverHttpsBringAValidClipThatIsKept) {
    server_.route("/promo.mp4", route(clip_));
    server_.route("/settings.json", route(settingsJson(3, 2, 0, true, server_.url("/promo.mp4"))));
    CrossPromoNet::settingsUrl = server_.url("/settings.json");
    AdproviderVemoraInternal* provider = makeProvider();
    provider->autoCacheNewOnConfigChange = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!provider->settingsLoader()->loaded && std::chrono::steady_clock::now() < end) runFrames(1);
    ASSERT_TRUE(provider->settingsLoader()->loaded);
    // Checked with no frame in between, so the download has to start in the same frame in which
    // the settings are taken.
    ASSERT_TRUE(provider->fileLoader()->loading);  // a new campaign downloads at once
    ASSERT_TRUE(runUntilLoaded(*provider->fileLoader()));
    std::string got;
    ASSERT_TRUE(eng::Files::readAll(media(), got));
    EXPECT_EQ(got, clip_);
    // The partial file must be gone once the clip is in place.
    EXPECT_FALSE(fs::exists(media() + ".part"));
    EXPECT_TRUE(provider->hasAdReady());
    // Once there, the video is not fetched again.
    provider->cacheNewAd();
    EXPECT_FALSE(provider->fileLoader()->loading);
    EXPECT_EQ(server_.requests("/promo.mp4"), 1);
}

// The first route answers 200 with bytes that are no video, the second fails by status. In both
// cases the file already in place must stay as it was.
TEST_F(CrossPromoDownloadTest, ARefusedDownloadLeavesTheOldFileAndTheNextRequestTriesAgain) {
    putFile("old clip");
    server_.route("/notvideo.mp4", route(std::string(5000, 'x')));
    server_.route("/missing.mp4", route("gone", "404 Not Found"));
    AdproviderVemoraInternal* provider = makeProvider();
    deliver(settingsJson(0, 2, 0));
    FileLoader& loader = *provider->fileLoader();
    // The first address comes again at the end: had one failure blocked later tries, its request
    // count would stay at 1 instead of 2.
    for (const char* path : {"/notvideo.mp4", "/missing.mp4", "/notvideo.mp4"}) {
        SCOPED_TRACE(path);
        // New for each pass, so every refusal has to log something of its own.
        eng::LogCapture log;
        loader.loadData(server_.url(path));
        ASSERT_TRUE(loader.loading);
        ASSERT_TRUE(runUntilLoaded(loader));
        std::string got;
        ASSERT_TRUE(eng::Files::readAll(media(), got));
        EXPECT_EQ(got, "old clip");
        EXPECT_FALSE(fs::exists(media() + ".part"));
        EXPECT_TRUE(CrossPromoNet::current()->net().idle());
        ASSERT_FALSE(log.lines().empty());
    }
    EXPECT_EQ(server_.requests("/notvideo.mp4"), 2);
}

TEST_F(CrossPromoDownloadTest, ANewCampaignCancelsTheDownloadStillRunningAndDropsItsPart) {
    eng::test::TestRoute stalled = route(clip_);
    // The answer never completes, which keeps the download running until the new campaign arrives.
    stalled.mode = eng::test::TestRoute::Mode::Stalled;
    server_.route("/slow.mp4", stalled);
    AdproviderVemoraInternal* provider = makeProvider();
    deliver(settingsJson(1, 3, 0, true, server_.url("/slow.mp4")));
    FileLoader& loader = *provider->fileLoader();
    provider->cacheNewAd();
    ASSERT_TRUE(loader.loading);
    // One deadline serves both waits of this test, the one for the request and the one for the net
    // to fall idle.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server_.requests("/slow.mp4") == 0 && std::chrono::steady_clock::now() < end) runFrames(1);
    // The server has seen the request by now, so the cancel meets a running transfer and not one
    // still queued.
    ASSERT_EQ(server_.requests("/slow.mp4"), 1);
    runFrames(5);
    ASSERT_TRUE(CrossPromoNet::current()->net().downloading(media()));
    // Only the version differs, so the campaign cancels the download and not a changed address.
    deliver(settingsJson(2, 3, 0, true, server_.url("/slow.mp4")));
    // Cancelled within the delivery itself; only the clean-up behind it may take further frames.
    EXPECT_FALSE(loader.loading);
    EXPECT_FALSE(CrossPromoNet::current()->net().downloading(media()));
    while (!CrossPromoNet::current()->net().idle() && std::chrono::steady_clock::now() < end) runFrames(1);
    EXPECT_TRUE(CrossPromoNet::current()->net().idle());
    runFrames(2);
    EXPECT_FALSE(fs::exists(media() + ".part"));
    EXPECT_FALSE(fs::exists(media()));
    // The new campaign's own request starts afresh.
    provider->cacheNewAd();
    EXPECT_TRUE(loader.loading);
}

// Adds a real clip that can be decoded and an input source the tests control frame by frame.
class CrossPromoScreenTest : public CrossPromoTest {
protected:
    CrossPromoScreenTest() {
        eng::test::ClipRecipe recipe;
        recipe.fps = 8;
        // 20 frames at 8 a second. The whole seconds left therefore start at 2, go to 1 and end at
        // 0.
        recipe.frames = 20;  // 2.5 s
        clip_ = folder_ + "/clip.mp4";
        EXPECT_TRUE(eng::test::writeClip(clip_, recipe));
        auto source = std::make_unique<eng::ScriptedInput>();
        // The input system takes ownership two lines down, so this pointer is good only as long as
        // the engine lives.
        script_ = source.get();
        eng::InputSystem::get().setSource(std::move(source));
    }
    // Taps aim at the middle of a button's area, so they do not depend on how its edges are
    // treated.
    static eng::Vector2 centre(const eng::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
    std::string clip_;
    eng::ScriptedInput* script_ = nullptr;
};

// The close event is given a plain function, which cannot capture, so the count is global and the
// test sets it to 0 first.
int g_closed = 0;
void countClosed() { ++g_closed; }

// Follows one view from the frame it was asked for to the close button, recording each new value
// of the countdown on the way.
TEST_F(CrossPromoScreenTest, PreparedOnALaterFrameThenCountingDownToTheEndPanelWithTheStoreLink) {
    g_closed = 0;
    CrossPromoVideoPlayer* player = CrossPromoVideoPlayer::showPlayer(clip_, STORE);
    player->promoClosedEvent.add(&countClosed);
    auto* label = player->gameObject().getComponent<UpdateTimeLeftLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(CrossPromoVideoPlayer::instance(), player);
    // Holds the value before any frame has run, and the loop adds to it only when the value
    // changes. The full list is -1, 2, 1, 0.
    std::vector<int> seen{player->timeLeft()};
    EXPECT_FALSE(Hubward::updateTouches);  // the menu below gets no touch
    runFrames(1);
    EXPECT_EQ(label->text(), "");  // drawn before the video's frame was prepared
    // At most 256 frames, so a video that never ends makes the test fail instead of hang.
    for (int i = 0; i < 64 * 4 && !player->endPanelShown(); ++i) {
        // One frame has already run, so the first pass only records it.
        if (i > 0) runFrames(1);
        // This is the third frame since the screen was opened: by now the video is prepared and
        // the label has been drawn with it.
        if (i == 2) {
            EXPECT_EQ(label->text(), "2");
        }
        if (seen.empty() || seen.back() != player->timeLeft()) seen.push_back(player->timeLeft());
    }
    // -1 stays until the video is prepared, which is never the frame it was asked for.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], -1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_TRUE(player->endPanelShown());
    EXPECT_FALSE(label->shown());
    EXPECT_EQ(label->text(), "");
    // The end panel's store button opens the link through the checker; the close button closes.
    script_->tap(script_->frame() + 1, 0, centre(CrossPromoVideoPlayer::storeArea()));
    runFrames(3);
    ASSERT_EQ(eng::LinkOpener::get().recorded().size(), 1u);
    EXPECT_EQ(eng::LinkOpener::get().recorded()[0], STORE);
    // Taps are set for the next frame, and three frames leave time for the touch to be handled and
    // the screen to be destroyed.
    script_->tap(script_->frame() + 1, 0, centre(CrossPromoVideoPlayer::closeArea()));
    runFrames(3);
    EXPECT_EQ(g_closed, 1);
    EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
    EXPECT_TRUE(Hubward::updateTouches);
}

// The tap lands in the third frame, long before the 2.5 s clip ends. The store's area is active
// only with the end panel, and the tap must not close the screen either.
TEST_F(CrossPromoScreenTest, ATapBeforeTheEndDoesNotOpenTheStore) {
    CrossPromoVideoPlayer::showPlayer(clip_, STORE);
    script_->tap(script_->frame() + 3, 0, centre(CrossPromoVideoPlayer::storeArea()));
    runFrames(6);
    EXPECT_TRUE(eng::LinkOpener::get().recorded().empty());
    ASSERT_NE(CrossPromoVideoPlayer::instance(), nullptr);
}

// The screen pauses audio, blocks touches, hides the 3D camera's figures and draws an overlay. All
// four have to be undone by its destruction, since the close button is never used here.
TEST_F(CrossPromoScreenTest, DestroyedWithoutItsCloseButtonItGivesBackAudioDrawingAndTouches) {
    auto& backend = static_cast<eng::NullRenderBackend&>(eng::RenderSystem::get().backend());
    auto* figures = eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
    // A mask the test can recognise again: it must become 0 while the screen is up and return to
    // exactly this value.
    figures->cullingMask = 0x200u;
    for (bool byNewScreen : {false, true}) {
        SCOPED_TRACE(byNewScreen ? "replaced by a new screen" : "destroyed");
        CrossPromoVideoPlayer* player = CrossPromoVideoPlayer::showPlayer(clip_, STORE);
        player->holdAudio();
        runFrames(3);
        ASSERT_TRUE(eng::AudioSystem::get().globalPause());
        EXPECT_EQ(figures->cullingMask, 0u);  // the menu's 3D figures would draw over the screen
        if (byNewScreen) {
            // The first screen is replaced while it still holds the audio. The second never asked
            // for that, so the pause must end, while touches stay blocked because a screen is
            // still open.
            CrossPromoVideoPlayer* next = CrossPromoVideoPlayer::showPlayer(clip_, STORE);
            runFrames(2);
            EXPECT_FALSE(eng::AudioSystem::get().globalPause());
            EXPECT_FALSE(Hubward::updateTouches);
            // The old screen is gone, so the destruction below has to be aimed at the new one.
            player = next;
        }
        eng::GameObject::destroy(&player->gameObject());
        runFrames(1);
        // Taken one frame after the destruction; if the count stands still over three more frames,
        // nothing draws the overlay any longer.
        const int64_t drawn = backend.overlaysDrawn();
        runFrames(3);
        EXPECT_EQ(backend.overlaysDrawn(), drawn);
        EXPECT_FALSE(eng::AudioSystem::get().globalPause());
        EXPECT_TRUE(Hubward::updateTouches);
        // In the second pass the new screen opened over a camera the old one had hidden. That 0
        // must not end up as the mask given back.
        EXPECT_EQ(figures->cullingMask, 0x200u);
        EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
    }
}

// The video never gets prepared, so the countdown stays at -1 and the label empty. The player must
// still be able to leave.
TEST_F(CrossPromoScreenTest, AFileThatIsNoVideoShowsNothingAndTheCloseButtonStillCloses) {
    putFile("not a video at all");
    CrossPromoVideoPlayer* player = CrossPromoVideoPlayer::showPlayer(media(), STORE);
    runFrames(10);
    EXPECT_EQ(player->timeLeft(), -1);
    EXPECT_EQ(player->gameObject().getComponent<UpdateTimeLeftLabel>()->text(), "");
    script_->tap(script_->frame() + 1, 0, centre(CrossPromoVideoPlayer::closeArea()));
    runFrames(3);
    EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
    EXPECT_TRUE(Hubward::updateTouches);
}

std::vector<AdViewEnd> g_ends;
// A plain function for the static event, hence the global list. It also checks that each end is
// reported for the placement that was asked for.
void recordEnd(AdPlacement placement, AdViewEnd end) {
    EXPECT_EQ(placement, AdPlacement::CoinGuy);
    g_ends.push_back(end);
}

// Goes through the ad interface instead of the screen: readiness, showing, the audio pause and the
// reported end of the view. Both views are closed by the same tap, so only reaching the end panel
// tells Skipped from Completed.
TEST_F(CrossPromoScreenTest, AsAProviderItShowsTheVideoWithAudioPausedAndReportsHowTheViewEnded) {
    g_ends.clear();
    VemoraAdManager::viewEndedEvent.add(&recordEnd);
    VemoraCrossPromo promo;
    EXPECT_EQ(promo.getName(), "CrossPromo");
    EXPECT_FALSE(promo.hasAdReady(AdPlacement::CoinGuy));  // no provider before init
    promo.init();
    AdproviderVemoraInternal* first = promo.promoProvide();
    promo.init();
    ASSERT_NE(promo.promoProvide(), nullptr);
    EXPECT_NE(promo.promoProvide(), first);  // a new object each time, the last one kept
    deliver(settingsJson(0, 5, 0));
    // Here the file is really played, so it must be a proper clip and not the placeholder text.
    fs::copy_file(clip_, media());
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        ASSERT_TRUE(promo.hasAdReady(AdPlacement::CoinGuy));
        promo.showAd(AdPlacement::CoinGuy);
        ASSERT_NE(CrossPromoVideoPlayer::instance(), nullptr);
        EXPECT_TRUE(eng::AudioSystem::get().globalPause());
        // 256 frames take the 2.5 s clip to its end panel; 10 frames leave it in the middle.
        runFrames(watched ? 64 * 4 : 10);
        EXPECT_EQ(CrossPromoVideoPlayer::instance()->endPanelShown(), watched);
        script_->tap(script_->frame() + 1, 0, centre(CrossPromoVideoPlayer::closeArea()));
        runFrames(3);
        EXPECT_FALSE(eng::AudioSystem::get().globalPause());
    }
    EXPECT_EQ(g_ends, (std::vector<AdViewEnd>{AdViewEnd::Skipped, AdViewEnd::Completed}));
    // Both views count, including the one closed early, because a view is counted when it is
    // shown.
    EXPECT_EQ(promo.promoProvide()->views, 2);
    // The event is static and outlives this test, so the handler has to be taken off or later
    // views would still reach it.
    VemoraAdManager::viewEndedEvent.remove(&recordEnd);
}

}  // namespace
}  // namespace ruckmill
