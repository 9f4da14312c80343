// The store badge under the house video: the one of the store the game was published in. The desktop build
// counts as that one, the Android store's.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

// Whether the game runs as its iPhone build; never on the desktop.
inline constexpr bool RUNS_ON_IPHONE = false;

class BadgeSelector : public eng::Component {
public:
    std::string androidTex = "GET IT ON GOOGLE PLAY";
    std::string iosTex = "DOWNLOAD ON THE APP STORE";
    std::string image;  // the badge shown

    void start() override { image = androidTex; }
};

class SelectBadge : public eng::Component {
public:
    eng::Handle<eng::GameObject> iosBadge, androidBadge;

    void onEnable() override;
};

}  // namespace ruckmill
