/*
 * Builds a PromoSettings by passing each field's own default as the fallback for its key, so a
 * missing value leaves the field as it was initialised.
 */
#include "services/PromoSettings.h"

#include "platform/os/Log.h"

namespace ruckmill {

PromoSettings PromoSettings::read(const eng::RemoteSettings& settings) {
    const std::string prefix(PLATFORM_PREFIX);
    PromoSettings s;
    // Prefix and key join to "androidEnabled"; the video address, view limit and skip count below
    // are read without the prefix.
    s.adEnabled = settings.readBool(prefix + std::string(ENABLED_KEY), s.adEnabled);
    s.adLoadUrl = settings.readText(VIDEO_URL_KEY, s.adLoadUrl);
    s.storeUrl = settings.readText(prefix + std::string(STORE_URL_KEY), s.storeUrl);
    s.version = settings.readInt(prefix + std::string(VERSION_KEY), s.version);
    s.maxViews = settings.readInt(MAX_VIEWS_KEY, s.maxViews);
    s.skipAdsMod = settings.readInt(SKIP_KEY, s.skipAdsMod);
    // Checked after all the reads above, so that one line can name the keys together.
    if (!settings.wrongKinds().empty()) {
        std::string keys;
        for (const std::string& key : settings.wrongKinds()) keys += (keys.empty() ? "" : ", ") + key;
        eng::Log::warning("house video settings: wrong kind of value for ", keys, "; their defaults are used");
    }
    return s;
}

}  // namespace ruckmill
