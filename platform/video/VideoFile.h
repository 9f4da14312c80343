// Video files from outside: the check that refuses all but a small, plain kind (MP4 holding one H.264 video
// stream, 8-bit 4:2:0, bounded in size and length), and a reader that decodes such a file frame by frame to
// RGBA. Only local files are read; nothing here follows a reference out of the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct VideoLimits {
    int maxWidth = 1920;
    int maxHeight = 1080;
    double maxSeconds = 120.0;
    int64_t maxFileBytes = 32 * 1024 * 1024;
    // A higher rate than any promotional clip needs, so a file of tiny frames cannot keep a decoder busy.
    double maxFramesPerSecond = 60.0;
    // The check decodes this many frames (fewer when the clip is shorter).
    int framesToCheck = 3;
};

struct VideoInfo {
    int width = 0;
    int height = 0;
    double seconds = 0.0;
    int64_t frames = 0;
    bool hasAudio = false;  // never played; only noted
};

struct VideoCheck {
    bool ok = false;
    std::string reason;  // why it was refused; empty when ok
    VideoInfo info;
};

// Headers, the frame index and the first frames. Refusals write one warning line naming the file and the
// reason; the log belongs to the main thread, so call this one there.
VideoCheck checkVideoFile(const std::string& path, const VideoLimits& limits = {});
// The same without the log line: safe on any thread, several at once (a download's worker checks with it
// and reports the reason on the main thread).
VideoCheck inspectVideoFile(const std::string& path, const VideoLimits& limits = {});

enum class VideoRead { Frame, End, Error };

// One file at a time, used from one thread at a time (the player's worker, a check, a benchmark).
class VideoReader {
public:
    VideoReader();
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    // Opens and checks everything but the frames themselves; false with the reason.
    bool open(const std::string& path, const VideoLimits& limits, std::string& reason);
    void close();
    const VideoInfo& info() const { return info_; }

    // The next frame as width x height RGBA pixels, rows from the bottom (the texture's order), and its time
    // in seconds from the start. Error gives the reason; the reader is then done.
    VideoRead read(std::vector<uint8_t>& rgba, double& seconds, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    VideoInfo info_;
};

}  // namespace eng
