// A development helper: releasing key I puts a copy of its template at the mouse position under this object.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace ruckmill {

class InstantiateObj : public eng::Component {
public:
    std::string templatePath;

    void update() override;
};

}  // namespace ruckmill
