/*
 * Plays generated clips through VideoPlayer on the engine's stepped clock and checks states,
 * events, time left and the pixels shown. Each frame of a painted clip carries colours that depend
 * on its number, so a test can tell from the texture which frame is on screen. Free functions
 * count the events, and the fixture sets their counters to zero before each test. The usual order
 * is play, one frame to prepare, then frames until the end or a failure. The last tests cover
 * fitting a picture into an area and the mesh that draws it between black bars.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/video/video.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VideoClipWriter.h"
#include "tests/support/VideoTestFiles.h"

namespace eng {
namespace {

using test::ClipRecipe;
using test::Rgb8;

// Far enough apart that coding loss cannot turn one into another. Frames use them in a cycle of
// four, so frame 5 looks like frame 1, but neighbours always differ.
const Rgb8 PALETTE[] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {230, 230, 230}};

// Frame i: its top half one colour of the palette, its bottom half another, so the rows' order shows too.
void paintHalves(int i, uint8_t* rgba, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Frame 1 is green over near-white and frame 3 the reverse, so a picture shown upside down
        // is taken for a frame two away.
        const Rgb8 c = y < height / 2 ? PALETTE[i % 4] : PALETTE[(i + 2) % 4];
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
}

bool near(Color got, Rgb8 want) {
    // Brings the texture's 0 to 1 range up to 0 to 255. A difference of up to 10 is allowed, since
    // the clip went through lossy coding.
    auto close = [](float a, uint8_t b) { return std::abs(a * 255.f - static_cast<float>(b)) <= 10.f; };
    return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
}

// Shows frame i of paintHalves (texture rows from the bottom).
bool showsFrame(const Texture& t, int i) {
    // Samples the middle of each half, away from the edge where the colours blur. For a height of
    // 48 that is row 36 for the upper half and row 12 for the lower.
    return near(t.getPixel(t.width() / 2, t.height() * 3 / 4), PALETTE[i % 4]) &&
           near(t.getPixel(t.width() / 2, t.height() / 4), PALETTE[(i + 2) % 4]);
}

// Globals, because the handlers are plain functions. They count for all players of a test
// together.
int g_prepared = 0, g_ended = 0, g_failed = 0;
void countPrepared() { ++g_prepared; }
void countEnded() { ++g_ended; }
void countFailed() { ++g_failed; }

class VideoPlayerTest : public test::EngineFixture {
protected:
    VideoPlayerTest() : folder_("ruckmill-video-player") {
        g_prepared = g_ended = g_failed = 0;
        recipe_.fps = 8;
        recipe_.frames = 16;  // 2 s
        recipe_.paint = paintHalves;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A test that
    // calls this twice needs two names to keep both files.
    std::string clip(const ClipRecipe& recipe, const std::string& name = "clip.mp4") {
        const std::string path = folder_.path(name);
        EXPECT_TRUE(test::writeClip(path, recipe));
        return path;
    }
    void listen(VideoPlayer& p) {
        p.onPrepared.add(&countPrepared);
        p.onEnded.add(&countEnded);
        p.onFailed.add(&countFailed);
    }
    test::ClipFolder folder_;
    ClipRecipe recipe_;
};

TEST_F(VideoPlayerTest, PreparedOnTheNextFrameThenEachFrameOnTimeToTheEnd) {
    const std::string path = clip(recipe_);
    // The virtual clock's default: every frame waits for its picture.
    EXPECT_TRUE(VideoSystem::get().waitForFrames);
    VideoPlayer player;
    listen(player);
    LogCapture log;
    player.play(path);
    // play only starts the work: no event, texture or time left before a frame has run.
    EXPECT_EQ(player.state(), VideoState::Preparing);
    EXPECT_EQ(player.timeLeft(), -1);
    EXPECT_EQ(player.texture(), nullptr);
    EXPECT_EQ(g_prepared, 0);

    runFrames(1);
    ASSERT_EQ(g_prepared, 1);
    const int64_t preparedFrame = frame();
    ASSERT_NE(player.texture(), nullptr);
    EXPECT_EQ(player.texture()->width(), 64);
    EXPECT_EQ(player.texture()->height(), 48);
    EXPECT_EQ(player.timeLeft(), 2);
    EXPECT_TRUE(showsFrame(*player.texture(), 0));

    // Collects each change of the time left, so the whole countdown can be compared at the end.
    std::vector<int> left{player.timeLeft()};
    int wrongFrames = 0;
    // 400 frames of 1/64 s are 6.25 s, far more than the clip needs, so a player that never ends
    // fails the test instead of hanging it.
    while (g_ended == 0 && frame() < preparedFrame + 400) {
        runFrames(1);
        if (left.empty() || left.back() != player.timeLeft()) left.push_back(player.timeLeft());
        // The frame that should be showing: at 0.25 s it is 0.25 x 8, frame 2. The tiny addition
        // stops rounding from landing one frame low, and the cap holds the last frame, 15, when
        // the position reaches 2 s.
        const int due = std::min(15, static_cast<int>(std::floor(player.position() * 8 + 1e-9)));
        if (!showsFrame(*player.texture(), due)) ++wrongFrames;
    }
    EXPECT_EQ(wrongFrames, 0);
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(g_ended, 1);
    // Two seconds of 1/64 s frames after the one it was prepared on.
    EXPECT_EQ(frame() - preparedFrame, 128);
    EXPECT_EQ(player.state(), VideoState::Ended);
    EXPECT_FALSE(player.endedByError());
    EXPECT_EQ(player.framesShown(), 16);
    EXPECT_EQ(player.timeLeft(), 0);
    EXPECT_TRUE(showsFrame(*player.texture(), 15));
    // The end must be announced once, not again on each later frame.
    runFrames(10);
    EXPECT_EQ(g_ended, 1);
    EXPECT_EQ(g_failed, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VideoPlayerTest, WithoutWaitingNoFrameBlocksAndTheTimeLeftStaysUnknownUntilPrepared) {
    recipe_.withAudio = true;
    const std::string path = clip(recipe_);
    // As on the wall clock.
    VideoSystem::get().waitForFrames = false;
    VideoPlayer player;
    listen(player);
    player.play(path);
    int framesBeforePrepared = 0;
    // Measured in real time, since here preparing takes as long as it takes. Both loops share this
    // limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (g_prepared == 0 && std::chrono::steady_clock::now() < giveUp) {
        EXPECT_EQ(player.timeLeft(), -1);
        runFrames(1);
        ++framesBeforePrepared;
        // Stepped frames pass almost at once; the short sleep gives the decoding real time to get
        // on.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(g_prepared, 1);
    EXPECT_GE(framesBeforePrepared, 1);
    EXPECT_EQ(player.timeLeft(), 2);
    while (g_ended == 0 && std::chrono::steady_clock::now() < giveUp) {
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(g_ended, 1);
    EXPECT_FALSE(player.endedByError());
    // Without waiting, late pictures may be passed over, so only the range is certain, not the
    // exact count.
    EXPECT_GE(player.framesShown(), 1);
    EXPECT_LE(player.framesShown(), 16);
}

TEST_F(VideoPlayerTest, AFileTheCheckRefusesFailsWithOneLineAndShowsNothing) {
    ClipRecipe part2 = recipe_;
    part2.codec = AV_CODEC_ID_MPEG4;
    const std::string paths[] = {clip(part2, "part2.mp4"), folder_.path("missing.mp4")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // The constructor cleared these for the first path only; the second needs its own start.
        g_prepared = g_ended = g_failed = 0;
        VideoPlayer player;
        listen(player);
        LogCapture log;
        player.play(path);
        runFrames(3);
        EXPECT_EQ(g_failed, 1);
        EXPECT_EQ(g_prepared, 0);
        EXPECT_EQ(g_ended, 0);
        EXPECT_EQ(player.state(), VideoState::Failed);
        EXPECT_EQ(player.timeLeft(), -1);
        EXPECT_EQ(player.texture(), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(path), std::string::npos);
    }
}

TEST_F(VideoPlayerTest, ADecodeErrorMidwayEndsTheVideoOnItsLastGoodFrame) {
    recipe_.frames = 32;  // 4 s
    // Makes every picture a keyframe, so each decodes without the others and the first 20 stay
    // good whatever follows.
    recipe_.keyframeEvery = 1;
    const std::string path = clip(recipe_);
    // The index stays whole and so do the first 20 pictures; the later ones are overwritten with junk.
    const int64_t junkFrom = test::frameOffset(path, 20);
    // An offset of zero or less would mean the frame was not found, or would overwrite the file
    // from its start.
    ASSERT_GT(junkFrom, 0);
    std::vector<char> bytes = test::readBytes(path);
    // The length of the file stays the same, so the check has no reason to call it truncated.
    for (size_t i = static_cast<size_t>(junkFrom); i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xFF);
    test::writeBytes(path, bytes);
    {
        LogCapture quiet;
        EXPECT_TRUE(checkVideoFile(path).ok) << "the check decodes only the first few frames";
    }
    VideoPlayer player;
    listen(player);
    LogCapture log;
    player.play(path);
    runFrames(400);
    EXPECT_EQ(g_prepared, 1);
    EXPECT_EQ(g_ended, 1);
    EXPECT_TRUE(player.endedByError());
    EXPECT_EQ(player.state(), VideoState::Ended);
    EXPECT_EQ(player.timeLeft(), 0);
    // Frames 0 to 19 were good. Frame 20 is due at 20 / 8 = 2.5 s, and the video ends there.
    EXPECT_EQ(player.framesShown(), 20);
    // It ends when the first bad picture is due, not at the clip's length.
    EXPECT_NEAR(player.position(), 20.0 / 8, 1.0 / 64);
    EXPECT_TRUE(showsFrame(*player.texture(), 19));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("ended early"), std::string::npos);
}

TEST_F(VideoPlayerTest, PausingHoldsThePictureAndTheTimeLeft) {
    const std::string path = clip(recipe_);
    VideoPlayer player;
    listen(player);
    player.play(path);
    // The first frame only prepares the clip; the second that follows is playing time.
    runFrames(1);
    runSeconds(1.0);
    EXPECT_EQ(player.timeLeft(), 1);
    player.setPaused(true);
    const double at = player.position();
    const int shown = player.framesShown();
    runSeconds(3.0);
    // Exactly equal, not just near: a paused position must not move at all.
    EXPECT_EQ(player.position(), at);
    EXPECT_EQ(player.framesShown(), shown);
    EXPECT_EQ(g_ended, 0);
    player.setPaused(false);
    // One second before the pause and one after make up the 2 s clip, so the 3 s pause must not
    // count towards the end.
    runSeconds(1.0);
    EXPECT_EQ(g_ended, 1);
    EXPECT_EQ(player.framesShown(), 16);
    // Stopping drops it without a word.
    player.stop();
    EXPECT_EQ(player.state(), VideoState::Idle);
    EXPECT_EQ(player.timeLeft(), -1);
    EXPECT_EQ(g_ended, 1);
}

// The handler takes no arguments, so it reaches the owner through this pointer. It must be set
// before the event can be raised.
std::unique_ptr<VideoPlayer>* g_owned = nullptr;
void dropThePlayer() { g_owned->reset(); }

// A screen that closes itself on the end (or on being prepared) destroys the player inside its own event.
TEST_F(VideoPlayerTest, AHandlerMayDestroyThePlayerThatRaisedIt) {
    const std::string path = clip(recipe_);
    for (bool onPrepared : {true, false}) {
        SCOPED_TRACE(onPrepared ? "prepared" : "ended");
        auto player = std::make_unique<VideoPlayer>();
        // Shows that removing one player in the middle of a pass neither skips nor breaks the next
        // one.
        VideoPlayer other;  // stepped after it, in the same pass
        g_owned = &player;
        (onPrepared ? player->onPrepared : player->onEnded).add(&dropThePlayer);
        player->play(path);
        other.play(path);
        // Enough for the frame that prepares and the 2 s of the clip, so the second player can
        // finish.
        runSeconds(2.5);
        EXPECT_EQ(player, nullptr);
        EXPECT_EQ(other.state(), VideoState::Ended);
        EXPECT_EQ(other.framesShown(), 16);
    }
    // The owner it pointed to was local to the loop and is gone.
    g_owned = nullptr;
}

TEST(VideoAspectFit, CentresThePictureInItsShape) {
    struct Case {
        Rect area;
        int w, h;
        Rect want;
    };
    // The smaller of the two scales wins. For 64 x 48 in 1280 x 720 they are 20 and 15, so the
    // picture is 960 x 720 with (1280 - 960) / 2 = 160 at each side. For 1920 x 1080 in 800 x 800
    // the height is 450, leaving 175 above and below.
    const Case cases[] = {
        {{0, 0, 1280, 720}, 64, 48, {160, 0, 960, 720}},        // narrower: bars left and right
        {{0, 0, 800, 800}, 1920, 1080, {0, 175, 800, 450}},     // wider: bars above and below
        {{10, 20, 1280, 720}, 1280, 720, {10, 20, 1280, 720}},  // the same shape: no bars
        {{0, 0, 640, 480}, 0, 0, {0, 0, 640, 480}},             // unknown size: the whole area
    };
    for (const Case& c : cases) {
        const Rect got = aspectFit(c.area, c.w, c.h);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.width, c.want.width);
        EXPECT_FLOAT_EQ(got.height, c.want.height);
    }
}

TEST_F(VideoPlayerTest, TheViewIsBlackUntilPreparedThenThePictureBetweenBars) {
    const std::string path = clip(recipe_);
    VideoPlayer player;
    // The view is built on the player, so the player is declared first and destroyed last.
    VideoView view(player);
    const Rect screen{0, 0, 1280, 720};
    player.play(path);
    view.update(screen);
    // Only bars, all black, covering the screen.
    EXPECT_EQ(view.mesh()->vertexCount(), 8);
    for (const Color& c : view.mesh()->colors()) EXPECT_EQ(c, (Color{0, 0, 0, 1}));
    EXPECT_EQ(view.material()->mainTexture, nullptr);

    runFrames(1);
    view.update(screen);
    EXPECT_EQ(view.material()->mainTexture, player.texture());
    EXPECT_EQ(view.picture(), (Rect{160, 0, 960, 720}));
    ASSERT_EQ(view.mesh()->vertexCount(), 12);  // two bars and the picture
    float minX = 1e9f, maxX = -1e9f;
    // The bars come first, as vertices 0 to 7, so the picture's corners are 8 to 11. They must run
    // from 160 to 160 + 960 = 1120.
    for (int v = 8; v < 12; ++v) {
        minX = std::min(minX, view.mesh()->vertices()[v].x);
        maxX = std::max(maxX, view.mesh()->vertices()[v].x);
        EXPECT_EQ(view.mesh()->colors()[v], (Color{0.5f, 0.5f, 0.5f, 1}));
    }
    EXPECT_FLOAT_EQ(minX, 160.f);
    EXPECT_FLOAT_EQ(maxX, 1120.f);
    EXPECT_TRUE(view.mesh()->indicesValid());
}

}  // namespace
}  // namespace eng
