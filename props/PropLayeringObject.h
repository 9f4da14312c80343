// Moves a whole prop to the hidden layer and back, so props can be made in the background and shown
// when their room opens. Hidden props are neither drawn nor simulated.
#pragma once

#include <vector>

#include "core/GameLayers.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class PropLayeringObject : public eng::Component {
public:
    // Where a prop authored on the hidden layer shows.
    static constexpr int DEFAULT_SHOWN_LAYER = layerNumber(GameLayer::Props);

    std::vector<eng::Handle<eng::GameObject>> transforms;
    int myLayer = DEFAULT_SHOWN_LAYER;

    // Records the object and everything below it and the layer to show on, then hides them.
    virtual void readLayer();
    virtual void setLayers(int layer);
    virtual void activate() { setLayers(myLayer); }
    virtual void deactivate() { setLayers(layerNumber(GameLayer::Hidden)); }
};

}  // namespace ruckmill
