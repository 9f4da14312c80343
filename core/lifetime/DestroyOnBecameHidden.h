// Removes an object that no camera sees: at once when its first renderer is unseen in its first frame,
// later as soon as it goes out of sight.
#pragma once

#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class DestroyOnBecameHidden : public eng::Component {
public:
    void start() override;
    void onBecameInvisible() override;

private:
    // Visibility is known only after the frame's visibility pass, so the first look waits for the frame's end.
    eng::Routine checkFirstFrame();
};

}  // namespace ruckmill
