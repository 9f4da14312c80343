// Layering for a prop made of props: shows and hides the layered props below it together.
#pragma once

#include <vector>

#include "props/PropLayeringObject.h"

namespace ruckmill {

class PropSubLayeringObject : public PropLayeringObject {
public:
    std::vector<eng::Handle<PropLayeringObject>> subLayerers;

    // Collects the layered props of this object and below it, other than itself.
    void collectSubLayerers();
    void readLayer() override {}
    void setLayers(int) override {}
    void activate() override;
    void deactivate() override;
};

}  // namespace ruckmill
