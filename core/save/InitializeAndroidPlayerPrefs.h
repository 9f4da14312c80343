// The main scene's first set-up step: reads the preferences file before anything uses the store.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class InitializeAndroidPlayerPrefs : public eng::Component {
public:
    void awake() override;
};

}  // namespace ruckmill
