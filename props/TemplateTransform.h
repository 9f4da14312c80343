// A placeholder of a room: names the template of one prop and gives its pose; the room's loaders make the
// prop from it in the background and show it when the room opens.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

class TemplateTransform : public eng::Component {
public:
    static constexpr float PLACEHOLDER_LINGER = 0.4f;

    eng::Template* templateLink = nullptr;
    eng::Handle<eng::GameObject> spawnedObject;
    bool isTutorialTargetable = false;

    virtual void load(bool isFirstRoom);
    // Shows the prop (made at once when it was not made yet), then lets the placeholder go.
    void activate();
    void setTemplateLink(eng::Template* link) { templateLink = link; }
};

}  // namespace ruckmill
