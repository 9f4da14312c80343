// A list of marker points in the 3D UI, read as positions of the 2D UI.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class TextPositionMarkers : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> markers;

    // The origin, with one log line, for an index outside the list or a marker that is gone.
    eng::Vector3 getPosition(int index) const;
};

}  // namespace ruckmill
