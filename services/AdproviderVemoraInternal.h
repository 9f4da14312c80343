// The house video as an advertisement: whether it may be offered now (counting the queries that could have
// shown it), its download, and its views per campaign. The counters live in the platform's own store.
#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace ruckmill {

class FileLoader;
class RemoteConfigStuff;

class AdproviderVemoraInternal : public eng::Component {
public:
    static constexpr std::string_view VIEWS_KEY = "adViews";
    static constexpr std::string_view REQUESTS_KEY = "requests";
    static constexpr std::string_view SEEN_KEY = "seen";

    int views = 0;
    int requestCount = 0;
    int lastSeenVersion = 0;
    bool autoCacheNewOnConfigChange = false;

    RemoteConfigStuff* settingsLoader() const;
    FileLoader* fileLoader() const;

    void awake() override;
    void onDestroy() override;

    // Counts the query whenever the video could be shown at all.
    bool hasAdReady();
    void cacheNewAd();
    void showAd();
    void onConfigChanged();

    // The thinning rule alone: a divisor of 0 is never ready, one below 0 always; 64 bits, so a skip of
    // INT_MAX does not overflow.
    static bool offeredOn(int requestCount, int skipAdsMod);

private:
    void store(std::string_view key, int value);
};

}  // namespace ruckmill
