// The boot splash image: survives the scene change as a root object and goes when the splash is shown.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DestroyOnHubwardSplashEvent : public eng::Component {
public:
    void awake() override;
    void onDestroy() override;

private:
    void onSplashShown();
};

}  // namespace ruckmill
