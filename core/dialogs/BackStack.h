// A back key with a stack of screen actions: a press runs the action on top (it stays there until it is
// cancelled), or, with none left, tells the small event bus and its own listeners. The key then rests for
// half a second of real time, so it still comes back while the game is paused.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class BackStack : public eng::Component {
public:
    static constexpr float TAP_COOLDOWN = 0.5f;

    static inline eng::Event<> onPressEvent;
    static inline eng::Event<> outOfCallbacksEvent;

    BackStack() { callbacks_.reserve(3); }

    void update() override;
    void onDestroy() override { callbacks_.clear(); }

    // An empty action is not added.
    void addCallback(std::function<void()> callback);
    void cancelCurrentCallback();
    void clearAllCallbacks() { callbacks_.clear(); }
    int callbackCount() const { return static_cast<int>(callbacks_.size()); }
    void activateForcedCooldown();

private:
    eng::Routine cooldown();

    std::vector<std::function<void()>> callbacks_;
};

}  // namespace ruckmill
