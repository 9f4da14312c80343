// Fuzz target for the game service's records file: any text parses without a crash, and a profile it took
// writes out to a text that reads back to the same profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/os/Log.h"
#include "platform/services/GameService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setLevel(eng::LogLevel::Off);
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::GameService::Profile first;
    std::string error;
    if (!eng::GameService::parse(text, first, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = eng::GameService::format(first);
    eng::GameService::Profile second;
    if (!eng::GameService::parse(written, second, error)) std::abort();
    if (eng::GameService::format(second) != written) std::abort();
    return 0;
}
