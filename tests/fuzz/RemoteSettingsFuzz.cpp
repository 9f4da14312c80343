// Fuzz target for the remote settings reader: any bytes read without a crash, each read gives either the
// default or a value of the kind asked, and the house video's settings never take a value of the wrong kind.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/RemoteSettings.h"
#include "platform/os/Log.h"
#include "services/PromoSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setLevel(eng::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::RemoteSettings settings = eng::RemoteSettings::parse(text);
    for (const char* key :
         {"androidEnabled", "addLoadUrl", "androidStoreUrl", "androidVersion", "maxViews", "skipRequest", "", "a"}) {
        // A present key answers with its one kind: the two defaults of a bool agree unless it is a bool.
        const bool asTrue = settings.readBool(key, true);
        const bool asFalse = settings.readBool(key, false);
        const int asLow = settings.readInt(key, INT_MIN);
        const int asHigh = settings.readInt(key, INT_MAX);
        const std::string asA = settings.readText(key, "\x01");
        const std::string asB = settings.readText(key, "\x02");
        const bool isBool = asTrue == asFalse;
        const bool isInt = asLow == asHigh;
        const bool isText = asA == asB;
        if (isBool + isInt + isText > 1) std::abort();
        if (isText && asA.size() > eng::RemoteSettings::MAX_TEXT_BYTES) std::abort();
        if (!settings.parsed() && (isBool || isInt || isText)) std::abort();
    }
    const ruckmill::PromoSettings promo = ruckmill::PromoSettings::read(settings);
    if (promo.adLoadUrl.size() > eng::RemoteSettings::MAX_TEXT_BYTES) std::abort();
    if (promo.storeUrl.size() > eng::RemoteSettings::MAX_TEXT_BYTES) std::abort();
    return 0;
}
