#include "services/CrossPromoNet.h"

#include "platform/app/Engine.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"

namespace ruckmill {

CrossPromoNet* CrossPromoNet::current() {
    eng::Engine* engine = eng::Engine::currentOrNull();
    return engine ? &engine->facility<CrossPromoNet>() : nullptr;
}

eng::NetLoader& CrossPromoNet::net() {
    if (!net_) net_ = std::make_unique<eng::NetLoader>(netOptions);
    return *net_;
}

eng::PlatformPrefs& CrossPromoNet::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::PlatformPrefs>(eng::PlatformPrefs::pathIn(dataFolder));
    return *prefs_;
}

void CrossPromoNet::fetchSettings() {
    if (fetching_ != 0 || settingsUrl.empty()) return;
    fetching_ =
        eng::RemoteSettings::fetch(net(), settingsUrl, [this](const eng::RemoteSettings& s) { takeSettings(s); });
}

void CrossPromoNet::takeSettings(const eng::RemoteSettings& settings) {
    fetching_ = 0;
    settings_ = PromoSettings::read(settings);
    // The store page is opened later; an address the link checker would refuse is dropped now, in one line.
    if (!settings_.storeUrl.empty()) {
        std::string why = eng::LinkOpener::refusal(settings_.storeUrl, eng::LinkOpener::get().allowedHosts());
        if (!why.empty()) {
            eng::Log::warning("house video settings: store address dropped (", why, ")");
            settings_.storeUrl.clear();
        }
    }
    settingsArrived.raise();
}

void CrossPromoNet::lateFrame() {
    if (!net_) return;
    net_->poll();
    // A fetch that failed never calls back; the loader going idle frees the next one.
    if (fetching_ != 0 && net_->idle()) fetching_ = 0;
}

}  // namespace ruckmill
