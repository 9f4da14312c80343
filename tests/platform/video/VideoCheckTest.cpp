/*
 * Writes small clips to a temporary folder, runs them through checkVideoFile, and compares the
 * verdict, the measured shape, the reason and the log. Accepted clips must log nothing, while
 * refused ones must log one warning that names the file. Most bad files come from changing one
 * thing in a good recipe or from cutting a good file, so the expected reason is the only one in
 * play. The last test goes past the check and decodes with VideoReader, watching the bytes behind
 * the picture buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Log.h"
#include "platform/video/VideoFile.h"
#include "tests/support/VideoClipWriter.h"
#include "tests/support/VideoTestFiles.h"

namespace eng {
namespace {

using test::ClipFolder;
using test::ClipRecipe;

TEST(VideoCheck, AcceptsAShortH264Mp4AndReportsItsShape) {
    ClipFolder folder("ruckmill-video-check");
    struct Case {
        const char* name;
        bool faststart;
        bool withAudio;
        int width, height, fps, frames;
    };
    // The last clip sits exactly on the size limit, which must still be accepted; the refusal test
    // goes just over it.
    const Case cases[] = {
        {"plain.mp4", true, false, 64, 48, 8, 16},
        {"index-last.mp4", false, false, 64, 48, 8, 16},
        // An audio track is allowed; it is never played.
        {"with-sound.mp4", true, true, 96, 64, 10, 12},
        {"biggest.mp4", true, false, 1920, 1080, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipRecipe recipe;
        recipe.faststart = c.faststart;
        recipe.withAudio = c.withAudio;
        recipe.width = c.width;
        recipe.height = c.height;
        recipe.fps = c.fps;
        recipe.frames = c.frames;
        const std::string path = folder.path(c.name);
        ASSERT_TRUE(test::writeClip(path, recipe));
        // Starts after the clip is written, so only lines from the check are counted.
        LogCapture log;
        VideoCheck check = checkVideoFile(path);
        EXPECT_TRUE(check.ok) << check.reason;
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(check.info.width, c.width);
        EXPECT_EQ(check.info.height, c.height);
        EXPECT_EQ(check.info.frames, c.frames);
        // The length follows from the recipe: 16 frames at 8 a second are 2 s, 12 at 10 are 1.2 s.
        // The tolerance leaves room for how a container rounds its duration.
        EXPECT_NEAR(check.info.seconds, static_cast<double>(c.frames) / c.fps, 0.2);
        EXPECT_EQ(check.info.hasAudio, c.withAudio);
    }
}

TEST(VideoCheck, RefusesEveryOtherKindWithOneLine) {
    ClipFolder folder("ruckmill-video-refuse");
    // Starts from the default recipe and lets the caller change what matters. The path comes back
    // even when writing failed; the failed expectation then names the clip.
    auto clip = [&](const std::string& name, auto change) {
        ClipRecipe recipe;
        change(recipe);
        const std::string path = folder.path(name);
        EXPECT_TRUE(test::writeClip(path, recipe)) << name;
        return path;
    };
    // Keeps the leading part of a file: 1,000 bytes with keep at 0.6 become the first 600. The
    // source file is left as it was.
    auto cut = [&](const std::string& from, const std::string& name, double keep) {
        std::vector<char> bytes = test::readBytes(from);
        bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * keep));
        test::writeBytes(folder.path(name), bytes);
        return folder.path(name);
    };
    const std::string whole = clip("whole.mp4", [](ClipRecipe&) {});
    // With the index at the end, cutting the tail takes the index too, so the check finds no video
    // stream at all instead of a short file.
    const std::string indexLast = clip("index-last.mp4", [](ClipRecipe& s) { s.faststart = false; });
    std::vector<char> noise(4096);
    // A fixed seed gives the same noise on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the top byte is used because the low bits of such a
    // generator repeat quickly.
    uint32_t x = 12345;
    for (char& b : noise) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<char>(x >> 24);
    }
    test::writeBytes(folder.path("noise.mp4"), noise);
    // Random bytes behind a real MP4 header.
    std::vector<char> headed = test::readBytes(whole);
    // Keeps 64 bytes of a real clip, enough to be taken for an MP4, and lets noise follow where
    // the streams should be described.
    headed.resize(64);
    headed.insert(headed.end(), noise.begin(), noise.end());
    test::writeBytes(folder.path("headed-noise.mp4"), headed);
    test::writeBytes(folder.path("empty.mp4"), {});

    struct Case {
        std::string path;
        const char* because;
    };
    // The clips are written while this table is built, before the first check runs. Each row pairs
    // a file with a piece of the reason it must be refused for.
    const std::vector<Case> cases = {
        {clip("clip.mkv", [](ClipRecipe& s) { s.container = "matroska"; }), "not a readable MP4"},
        {clip("clip.mov", [](ClipRecipe& s) { s.container = "mov"; }), "not an MP4 file"},
        {clip("part2.mp4", [](ClipRecipe& s) { s.codec = AV_CODEC_ID_MPEG4; }), "is not H.264"},
        {clip("mjpeg.mp4",
              [](ClipRecipe& s) {
                  s.codec = AV_CODEC_ID_MJPEG;
                  s.pixelFormat = AV_PIX_FMT_YUVJ420P;
              }),
         "is not H.264"},
        {clip("full-colour.mp4", [](ClipRecipe& s) { s.pixelFormat = AV_PIX_FMT_YUV444P; }), "not 8-bit yuv420p"},
        {clip("too-wide.mp4",
              [](ClipRecipe& s) {
                  // Just over the limit of 1920, with a small height so that width alone is to
                  // blame.
                  s.width = 1936;
                  s.height = 64;
                  s.frames = 2;
              }),
         "is over 1920x1080"},
        {clip("too-tall.mp4",
              [](ClipRecipe& s) {
                  s.width = 64;
                  // Eight rows over the limit of 1080, with a width well inside it.
                  s.height = 1088;
                  s.frames = 2;
              }),
         "is over 1920x1080"},
        {clip("too-long.mp4",
              [](ClipRecipe& s) {
                  s.width = 16;
                  s.height = 16;
                  s.fps = 1;
                  // 122 frames at one a second make 122 s, just over the limit of 120; the tiny
                  // picture keeps the clip quick to write.
                  s.frames = 122;
                  s.keyframeEvery = 60;
              }),
         "s is over 120"},
        {clip("two-pictures.mp4", [](ClipRecipe& s) { s.videoStreams = 2; }), "2 video streams"},
        {cut(whole, "cut.mp4", 0.6), "truncated"},
        {cut(indexLast, "cut-index-last.mp4", 0.6), "0 video streams"},
        {folder.path("noise.mp4"), "not a readable MP4"},
        {folder.path("headed-noise.mp4"), "no streams"},
        {folder.path("empty.mp4"), "empty"},
        {folder.path("missing.mp4"), "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        VideoCheck check = checkVideoFile(c.path);
        EXPECT_FALSE(check.ok);
        // Must stop here on a mismatch, because the next lines read the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(c.path), std::string::npos);
        EXPECT_NE(check.reason.find(c.because), std::string::npos) << check.reason;
    }
}

TEST(VideoCheck, LimitsAreTheCallersToTighten) {
    ClipFolder folder("ruckmill-video-limits");
    ClipRecipe recipe;  // 64 x 48, 2 s, 16 frames
    const std::string path = folder.path("clip.mp4");
    ASSERT_TRUE(test::writeClip(path, recipe));
    struct Case {
        const char* name;
        VideoLimits limits;
        bool ok;
    };
    // Each set of limits tightens one value below what the clip has: 2 s against 1.5, 64 pixels
    // against 32, the file's size against 100 bytes, and 8 frames a second against 4. The others
    // stay at their defaults, so a refusal can come only from that one.
    VideoLimits shortOnly;
    shortOnly.maxSeconds = 1.5;
    VideoLimits small;
    small.maxWidth = 32;
    VideoLimits fewBytes;
    fewBytes.maxFileBytes = 100;
    VideoLimits slowRate;
    slowRate.maxFramesPerSecond = 4;
    const Case cases[] = {{"defaults", {}, true},
                          {"shorter", shortOnly, false},
                          {"narrower", small, false},
                          {"fewer bytes", fewBytes, false},
                          {"slower", slowRate, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(checkVideoFile(path, c.limits).ok, c.ok);
    }
}

// The colour converter writes whole blocks of pixels; a width that is not a multiple of its block once ran
// past the end of the picture (found by the fuzzer as damaged heap). The bytes after the picture, still
// inside the vector's storage, must come back as they were; the rightmost pixels must be the clip's own.
TEST(VideoReaderTest, AWidthOfNoWholeBlockWritesOnlyThePicture) {
    ClipFolder folder("ruckmill-video-widths");
    // The first three widths leave 2 pixels over after blocks of 8 (250 is 31 x 8 + 2). 64 divides
    // evenly and shows that the ordinary case still works.
    const int widths[] = {250, 66, 34, 64};
    for (int width : widths) {
        SCOPED_TRACE(width);
        ClipRecipe recipe;
        recipe.width = width;
        recipe.height = 18;
        recipe.frames = 3;
        // One flat colour for every frame, so the value of any pixel is known in advance.
        recipe.colour = [](int) { return test::Rgb8{200, 40, 40}; };
        const std::string path = folder.path("w" + std::to_string(width) + ".mp4");
        ASSERT_TRUE(test::writeClip(path, recipe));
        VideoReader reader;
        std::string reason;
        ASSERT_TRUE(reader.open(path, {}, reason)) << reason;
        // Four bytes a pixel without padding between rows: 250 x 18 x 4 is 18,000 bytes.
        const size_t picture = static_cast<size_t>(width) * 18 * 4;
        constexpr size_t GUARD = 4096;
        // Every byte starts as 0xAB, so a stray write into the 4,096 behind the picture shows up
        // as a changed value.
        std::vector<uint8_t> rgba(picture + GUARD, 0xAB);
        rgba.resize(picture);  // the storage stays, the guard bytes with it
        double at = 0.0;
        std::string error;
        int frames = 0;
        while (reader.read(rgba, at, error) == VideoRead::Frame) {
            ++frames;
            // Checked before the guard is looked at: if the reader had resized the vector, the
            // guard bytes might no longer lie behind the picture.
            ASSERT_EQ(rgba.size(), picture);
            const uint8_t* guard = rgba.data() + picture;
            int changed = 0;
            for (size_t i = 0; i < GUARD; ++i) changed += guard[i] != 0xAB;
            ASSERT_EQ(changed, 0) << "frame " << frames;
            // The bottom right pixel, the one most likely to be lost when the end of a row is
            // handled apart. The margin of 12 allows for lossy coding and colour conversion.
            const uint8_t* last = rgba.data() + picture - 4;
            EXPECT_NEAR(last[0], 200, 12);
            EXPECT_NEAR(last[1], 40, 12);
            EXPECT_NEAR(last[2], 40, 12);
        }
        // The loop ends on the end of the clip and on an error alike; the count tells them apart,
        // and the error text is printed if it is short.
        EXPECT_EQ(frames, 3) << error;
    }
}

}  // namespace
}  // namespace eng
