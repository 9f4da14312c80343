/*
 * Decides whether the house video may be shown, fetches it, plays it and counts its views. The
 * settings and the downloaded file live in two sibling components that awake adds to the same
 * object, and the counters are mirrored into the preferences whenever they change. A config with a
 * new version starts a new campaign: counters return to zero and the old file is dropped.
 */
#include "services/AdproviderVemoraInternal.h"

#include <climits>
#include <cstdint>
#include <string>

#include "platform/scene/GameObject.h"
#include "services/CrossPromoNet.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/FileLoader.h"
#include "services/RemoteConfigStuff.h"

namespace ruckmill {

RemoteConfigStuff* AdproviderVemoraInternal::settingsLoader() const {
    return gameObject().getComponent<RemoteConfigStuff>();
}

FileLoader* AdproviderVemoraInternal::fileLoader() const { return gameObject().getComponent<FileLoader>(); }

void AdproviderVemoraInternal::awake() {
    RemoteConfigStuff* settings = gameObject().addComponent<RemoteConfigStuff>();
    gameObject().addComponent<FileLoader>();
    settings->configChangedEvent.removeThenAdd(this, &AdproviderVemoraInternal::onConfigChanged);
    // Without a CrossPromoNet the counters keep their zero defaults, and store() writes nothing,
    // so they last for this run only.
    if (CrossPromoNet* net = CrossPromoNet::current()) {
        eng::PlatformPrefs& prefs = net->prefs();
        requestCount = prefs.getInt(REQUESTS_KEY);
        views = prefs.getInt(VIEWS_KEY);
        lastSeenVersion = prefs.getInt(SEEN_KEY);
    }
    gameObject().dontDestroyOnLoad();
}

void AdproviderVemoraInternal::onDestroy() {
    if (RemoteConfigStuff* settings = settingsLoader())
        settings->configChangedEvent.remove(this, &AdproviderVemoraInternal::onConfigChanged);
}

void AdproviderVemoraInternal::store(std::string_view key, int value) {
    if (CrossPromoNet* net = CrossPromoNet::current()) net->prefs().setInt(std::string(key), value);
}

// With skipAdsMod 2 the divisor is 3, so requests 3, 6 and 9 are offered and those between are
// not. With 0 the divisor is 1 and every request passes; -1 gives divisor 0, and -2 gives -1.
bool AdproviderVemoraInternal::offeredOn(int requests, int skipAdsMod) {
    const int64_t divisor = static_cast<int64_t>(skipAdsMod) + 1;
    if (divisor == 0) return false;
    if (divisor < 0) return true;
    return static_cast<int64_t>(requests) % divisor == 0;
}

// Not a pure query: a call that passes the first check advances and stores the count, so asking
// twice for one display shifts the rhythm of offers. Calls refused by the view limit, the switch
// or a missing file leave the count alone.
bool AdproviderVemoraInternal::hasAdReady() {
    RemoteConfigStuff* s = settingsLoader();
    FileLoader* f = fileLoader();
    if (!s || !f || views >= s->maxViews || !s->adEnabled || !f->hasFileLoaded()) return false;
    // Past INT_MAX the count starts again rather than overflow.
    requestCount = requestCount >= INT_MAX || requestCount < 0 ? 1 : requestCount + 1;
    store(REQUESTS_KEY, requestCount);
    return offeredOn(requestCount, s->skipAdsMod);
}

void AdproviderVemoraInternal::cacheNewAd() {
    RemoteConfigStuff* s = settingsLoader();
    FileLoader* f = fileLoader();
    if (!s || !f || f->hasFileLoaded() || !s->loaded) return;
    f->loadData(s->adLoadUrl);
}

void AdproviderVemoraInternal::showAd() {
    RemoteConfigStuff* s = settingsLoader();
    FileLoader* f = fileLoader();
    if (!s || !f) return;
    // The view is counted and saved before playback starts, so quitting during the video still
    // uses up one of maxViews.
    views += 1;
    store(VIEWS_KEY, views);
    if (CrossPromoNet* net = CrossPromoNet::current()) net->prefs().save();
    CrossPromoVideoPlayer::showPlayer(f->mediaPath(), s->storeUrl);
}

void AdproviderVemoraInternal::onConfigChanged() {
    RemoteConfigStuff* s = settingsLoader();
    // The same version arriving again keeps the counters and the downloaded file.
    if (!s || s->version == lastSeenVersion) return;
    lastSeenVersion = s->version;
    store(SEEN_KEY, lastSeenVersion);
    views = 0;
    store(VIEWS_KEY, views);
    requestCount = 0;
    store(REQUESTS_KEY, requestCount);
    // Written at once: a restart must not bring the old campaign's counters back.
    if (CrossPromoNet* net = CrossPromoNet::current()) net->prefs().save();
    // The old file has to go before cacheNewAd, which returns early while a file is loaded and
    // would keep the previous campaign's video.
    if (FileLoader* f = fileLoader()) f->clearFile();
    if (autoCacheNewOnConfigChange) cacheNewAd();
}

}  // namespace ruckmill
