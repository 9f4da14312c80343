// Fuzz target for the video check: any bytes as a downloaded file are refused with a reason or accepted
// within the limits, and an accepted one then decodes to the end or to an error as the player would read it,
// every picture of the promised size.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/VideoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("ruckmill-video-fuzz-" + std::to_string(::getpid()) + ".mp4"))
            .string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    const eng::VideoLimits limits;
    const eng::VideoCheck check = eng::inspectVideoFile(path, limits);
    if (!check.ok) {
        if (check.reason.empty()) std::abort();
        return 0;
    }
    const eng::VideoInfo& info = check.info;
    if (info.width < 1 || info.width > limits.maxWidth || info.height < 1 || info.height > limits.maxHeight ||
        !(info.seconds > 0.0) || info.seconds > limits.maxSeconds || info.frames < 1)
        std::abort();
    eng::VideoReader reader;
    std::string reason;
    if (!reader.open(path, limits, reason)) std::abort();  // the check opened the same bytes
    std::vector<uint8_t> rgba;
    const size_t pictureBytes = static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4;
    for (int64_t n = 0;; ++n) {
        double at = 0.0;
        std::string error;
        const eng::VideoRead r = reader.read(rgba, at, error);
        if (r == eng::VideoRead::End) break;
        if (r == eng::VideoRead::Error) {
            if (error.empty()) std::abort();
            break;
        }
        // A decoder may give a few more pictures than the index lists, never many more.
        if (rgba.size() != pictureBytes || at < 0.0 || n > info.frames + 16) std::abort();
    }
    return 0;
}
