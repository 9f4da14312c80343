// Marks an object's place and size in a development view: a cube of `color` while the object is selected.
// The game has no editor, so nothing selects objects; a development view calls drawSelected() for its pick.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class GizmoCube : public eng::Component {
public:
    eng::Color color{1, 1, 1, 1};

    void drawSelected() const;
};

}  // namespace ruckmill
