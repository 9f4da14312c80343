/*
 * Arms a deadline on awake and polls it on each update, while the pause and resume messages set
 * the flag that holds it back.
 */
#include "core/lifetime/DieWithDelayComponent.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

const eng::MessageTable* DieWithDelayComponent::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("OnPauseGame", &DieWithDelayComponent::OnPauseGame)
                                               .on("OnResumeGame", &DieWithDelayComponent::OnResumeGame);
    return &table;
}

void DieWithDelayComponent::awake() { deadline_.arm(eng::Time::timeAsDouble(), dieDelay); }

void DieWithDelayComponent::update() {
    if (done_) return;
    // Must run on paused frames too, since step() does the shifting: a deadline of 12 s paused for
    // 3 s moves to about 15 s.
    if (deadline_.step(eng::Time::timeAsDouble(), eng::Time::deltaTime())) {
        done_ = true;
        eng::GameObject::destroy(&gameObject());
    }
}

}  // namespace ruckmill
