// The house video's reach outside the game: the settings' address, the downloads and the counters' store,
// shared by every provider object. One per engine, polled once a frame, so a download never blocks a frame.
#pragma once

#include <memory>
#include <string>

#include "platform/app/EngineSystem.h"
#include "platform/net/net.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/Event.h"
#include "services/PromoSettings.h"

namespace ruckmill {

class CrossPromoNet : public eng::EngineSystem {
public:
    // Set by the boot before the first provider is made; tests set their own folder, address and options.
    static inline std::string dataFolder;
    static inline std::string settingsUrl;  // empty: nothing is fetched, the house video is never ready
    static inline eng::NetOptions netOptions;

    // The engine's one, made on first use; none without an engine.
    static CrossPromoNet* current();

    eng::NetLoader& net();
    eng::PlatformPrefs& prefs();
    std::string mediaPath() const { return dataFolder + "/promo.mp4"; }

    // Starts a fetch unless one runs or there is no address; settingsArrived follows on a later frame.
    void fetchSettings();
    const PromoSettings& lastSettings() const { return settings_; }
    eng::Event<> settingsArrived;

    // What a fetch hands over: read, the store address checked, settingsArrived raised.
    void takeSettings(const eng::RemoteSettings& settings);

    void lateFrame() override;

private:
    std::unique_ptr<eng::NetLoader> net_;
    std::unique_ptr<eng::PlatformPrefs> prefs_;
    PromoSettings settings_;
    uint32_t fetching_ = 0;
};

}  // namespace ruckmill
