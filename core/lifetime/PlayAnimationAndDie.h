// Plays one clip on another object's animation and removes its own object when the clip has run its length,
// not counting the time the round was paused.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class PlayAnimationAndDie : public eng::Component {
public:
    eng::Handle<eng::GameObject> m_sceneObject;
    std::string m_animation;  // the clip's name on m_sceneObject's animation

    void start() override;
    void update() override;
    const eng::MessageTable* messageTable() const override;
    void OnPauseGame();
    void OnResumeGame();

private:
    double deadline_ = 0.0;
    double pausedAt_ = 0.0;
    bool armed_ = false;
    bool paused_ = false;
};

}  // namespace ruckmill
