// The desktop's stand-in for the advertisement network: its "advertisement" is the game's own rewarded
// break, ready once the screen toolkit has loaded and while no break is open.
#pragma once

#include <string>

#include "core/ads/IAdService.h"

namespace ruckmill {

class AdServiceDesktopBreak : public IAdService {
public:
    static constexpr const char* NAME = "DesktopBreak";

    std::string getName() const override { return NAME; }
    void init() override;
    bool hasAdReady(AdPlacement placement) override;
    void cacheAd(AdPlacement) override {}
    void showAd(AdPlacement placement) override;

    int initCount() const { return initCount_; }

private:
    int initCount_ = 0;
};

}  // namespace ruckmill
