// What a full-screen card (the rewarded break, the house video, the service screens) takes from the menu below
// while it is up, and gives back when it goes: the touch tables, the back key and its action, the menu's 3D
// layer if asked, and the screen toolkit's layer below the card's order.
#pragma once

#include <functional>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace eng {
class Component;
}

namespace ruckmill {

class MenuCover {
public:
    // The card sets the back key's action itself after this.
    void take(eng::Component* card, int order, bool hide3D);
    void giveBack();
    bool held() const { return card_ != nullptr; }

private:
    eng::Component* card_ = nullptr;
    int order_ = 0;
    bool touches_ = true;
    std::function<void()> back_;
    eng::Handle<eng::Camera> hidden3D_;
};

}  // namespace ruckmill
