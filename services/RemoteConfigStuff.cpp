/*
 * Copies the settings held by CrossPromoNet into this component's own fields whenever
 * settingsArrived is raised, then tells its own listeners. Without a CrossPromoNet it neither
 * subscribes nor fetches, and loaded stays false.
 */
#include "services/RemoteConfigStuff.h"

#include "platform/os/Log.h"
#include "services/CrossPromoNet.h"

namespace ruckmill {

void RemoteConfigStuff::awake() {
    CrossPromoNet* net = CrossPromoNet::current();
    if (!net) return;
    // Subscribed before the fetch, so even an immediate answer is heard.
    net->settingsArrived.removeThenAdd(this, &RemoteConfigStuff::onSettingsArrived);
    net->fetchSettings();
}

void RemoteConfigStuff::onDestroy() {
    if (CrossPromoNet* net = CrossPromoNet::current())
        net->settingsArrived.remove(this, &RemoteConfigStuff::onSettingsArrived);
}

void RemoteConfigStuff::onSettingsArrived() {
    CrossPromoNet* net = CrossPromoNet::current();
    if (!net) return;
    const PromoSettings& s = net->lastSettings();
    adEnabled = s.adEnabled;
    adLoadUrl = s.adLoadUrl;
    storeUrl = s.storeUrl;
    version = s.version;
    maxViews = s.maxViews;
    skipAdsMod = s.skipAdsMod;
    eng::Log::info("loaded ", adEnabled ? "true" : "false", " target url ", adLoadUrl.substr(0, 200));
    loaded = true;
    // Raised last, so listeners find all fields filled and loaded already true.
    configChangedEvent.raise();
}

}  // namespace ruckmill
