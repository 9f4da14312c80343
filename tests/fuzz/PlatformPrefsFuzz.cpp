// Fuzz target for the platform preference file (platform-prefs.json): any file reads without a crash, as its
// values or as damaged; what the store writes reads back whole, and writing that again gives the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/prefs/PlatformPrefs.h"

namespace {
const std::string& folder() {
    static const std::string path = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("ruckmill-platform-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return path;
}

std::string readBack(const std::string& path) {
    std::string text;
    if (!eng::Files::readAll(path, text)) std::abort();
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setLevel(eng::LogLevel::Off);
    const std::string path = eng::PlatformPrefs::pathIn(folder());
    std::filesystem::remove(path + std::string(eng::PlatformPrefs::DAMAGED_SUFFIX));
    std::string error;
    if (!eng::Files::writeAtomically(path, std::string(reinterpret_cast<const char*>(data), size), error)) std::abort();
    eng::PlatformPrefs first(path);
    if (!first.save()) std::abort();
    const std::string written = readBack(path);
    eng::PlatformPrefs second(path);
    if (second.damaged()) std::abort();
    if (!second.save() || readBack(path) != written) std::abort();
    // A damaged file's text is kept beside it, byte for byte.
    if (first.damaged() && readBack(path + std::string(eng::PlatformPrefs::DAMAGED_SUFFIX)) !=
                               std::string(reinterpret_cast<const char*>(data), size))
        std::abort();
    return 0;
}
