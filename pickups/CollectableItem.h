// What the character picks up by touching it: coins, diamonds and power-ups.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class CollectableItem : public eng::Component {
public:
    eng::Event<> collectedEvent;

    // The collector's way in: a destroyed pickup stays until the frame ends, so a second contact in the
    // same frame (or a second collector) must find it already taken.
    void pickUp(eng::GameObject& collector);
    bool taken() const { return taken_; }

    virtual void collect(eng::GameObject& collector);
    // A new round is set up: the pickup leaves with its room.
    virtual void OnPrepareScene();

    void onEnable() override;
    const eng::MessageTable* messageTable() const override;

private:
    bool taken_ = false;
};

// Power-up pickups announce themselves on the bus before their own news.
class PowerUpItem : public CollectableItem {
public:
    void collect(eng::GameObject& collector) override;
};

}  // namespace ruckmill
