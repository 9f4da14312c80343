// When it goes, the whole popup tree it belongs to goes with it.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class ClippyParentDestoyer : public eng::Component {
public:
    void onDestroy() override;
};

}  // namespace ruckmill
