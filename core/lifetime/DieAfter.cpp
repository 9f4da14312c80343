/*
 * Fixes a deadline at start and compares the game clock with it on each update.
 */
#include "core/lifetime/DieAfter.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

void DieAfter::start() {
    deadline_ = eng::Time::timeAsDouble() + m_aliveTime;
    armed_ = true;
}

void DieAfter::update() {
    if (armed_ && eng::Time::timeAsDouble() > deadline_) {
        // Disarmed first, so a further update cannot call destroy() again.
        armed_ = false;
        eng::GameObject::destroy(&gameObject());
    }
}

}  // namespace ruckmill
