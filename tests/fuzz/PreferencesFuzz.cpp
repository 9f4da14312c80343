// Fuzz target for the preferences file reader: any text reads without a crash, and what the store writes
// reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/save/PreferencesStore.h"
#include "platform/os/Log.h"

namespace {
bool sameValue(const ruckmill::PrefValue& a, const ruckmill::PrefValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ruckmill::PrefKind::Int:
            return a.intValue == b.intValue;
        case ruckmill::PrefKind::Float:
            return a.floatValue == b.floatValue;
        case ruckmill::PrefKind::Text:
            return a.text == b.text;
        case ruckmill::PrefKind::Bool:
            return a.boolValue == b.boolValue;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setLevel(eng::LogLevel::Off);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ruckmill::PreferencesStore first;
    first.parse(text);
    std::string written = first.serialize();
    ruckmill::PreferencesStore second;
    second.parse(written);
    if (second.skippedEntries() != 0 || second.size() != first.size()) std::abort();
    // Every value the store wrote reads back the same.
    for (const auto& [key, value] : first.entries()) {
        const ruckmill::PrefValue* back = second.find(key);
        if (!back || !sameValue(value, *back)) std::abort();
    }
    return 0;
}
