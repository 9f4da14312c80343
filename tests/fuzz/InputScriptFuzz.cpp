// Fuzz target for the input script reader (the runner's --script files): any text is taken or refused with a
// reason, never a crash, and a refusal names the line it stopped at.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/InputScript.h"
#include "platform/os/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setLevel(eng::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::InputScriptResult r = eng::parseInputScript(text);
    if (r.script ? !r.error.empty() : r.error.rfind("line ", 0) != 0) std::abort();
    return 0;
}
