// The device's back key: a press raises one broadcast event and calls the current screen's back action,
// then the key rests for half a second so one press is never seen twice.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class AndroidBackButton : public eng::Component {
public:
    static constexpr float TAP_COOLDOWN = 0.5f;

    static inline eng::Event<> onPressEvent;
    // The current screen's back action; setting it replaces the earlier one, an empty one clears it.
    static inline std::function<void()> onPressCallback;

    static AndroidBackButton* instance() { return myInstance.get(); }
    // Rests the key for the cooldown as if it had just been pressed.
    static void activateForcedCooldown();
    // Forgets the listeners and the instance (a new run or a test starts from nothing).
    static void resetStatics();
    // A full-screen card (an advert, a video, a service screen) takes the key while it is up: a press runs
    // the current action (the card's) only, and the listeners under it, the menu's quit alert among them,
    // hear nothing of it. A card gone without letting go holds nothing.
    static void holdForCard(eng::Component* card);
    static void releaseCard(eng::Component* card);
    static bool heldByCard();

    void awake() override;
    void update() override;

private:
    void startCooldown();
    eng::Routine cooldown();

    static inline eng::Handle<AndroidBackButton> myInstance;
    static inline std::vector<eng::Handle<eng::Component>> cards_;
};

}  // namespace ruckmill
