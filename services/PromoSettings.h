// The house video's remote settings, typed: whether it runs, where the video and the store page are, the
// campaign it belongs to and how often it may be offered. Every key has its default when missing or of the
// wrong kind.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/net.h"

namespace ruckmill {

struct PromoSettings {
    // The store's keys carry the platform's name; the game keeps the one it was first published with.
    static constexpr std::string_view PLATFORM_PREFIX = "android";
    static constexpr std::string_view ENABLED_KEY = "Enabled";     // after the prefix
    static constexpr std::string_view STORE_URL_KEY = "StoreUrl";  // after the prefix
    static constexpr std::string_view VERSION_KEY = "Version";     // after the prefix
    static constexpr std::string_view VIDEO_URL_KEY = "addLoadUrl";
    static constexpr std::string_view MAX_VIEWS_KEY = "maxViews";
    static constexpr std::string_view SKIP_KEY = "skipRequest";

    bool adEnabled = false;
    std::string adLoadUrl;  // the video's download address
    std::string storeUrl;   // the promoted product's store page
    int version = 0;        // the campaign
    int maxViews = 0;
    int skipAdsMod = 0;  // offered on every (skipAdsMod + 1)-th counted query

    // One log line names the keys that were there with a value of the wrong kind.
    static PromoSettings read(const eng::RemoteSettings& settings);
};

}  // namespace ruckmill
