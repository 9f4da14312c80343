// The house video's remote settings as one provider object sees them: filled on every arrival of a settings
// document (any fetch, any object), which raises configChangedEvent.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class RemoteConfigStuff : public eng::Component {
public:
    static constexpr std::string_view PLATFORM_PREFIX = "android";

    bool adEnabled = false;
    std::string adLoadUrl;
    std::string storeUrl;
    int version = 0;
    int maxViews = 0;
    int skipAdsMod = 0;
    bool loaded = false;

    eng::Event<> configChangedEvent;

    void awake() override;
    void onDestroy() override;
    void onSettingsArrived();
};

}  // namespace ruckmill
