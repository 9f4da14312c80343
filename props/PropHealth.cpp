#include "props/PropHealth.h"

#include <memory>

#include "core/Hubward.h"
#include "pickups/DamageParticles.h"
#include "platform/time/Time.h"

namespace ruckmill {

void PropHealth::changeHealthBy(int change) {
    if (isInvulnerable) return;
    AbstractHealth::changeHealthBy(change);
    // Four or more points of damage spark, also on a prop already at zero and waiting for removal.
    if (change < -3)
        if (DamageParticles* sparks = getComponent<DamageParticles>()) sparks->explodeParticles();
}

void PropHealth::die() {
    if (audioOnDeath && !isDying() && isAlive && !isInvulnerable && eng::Time::time() > nextAllowedAudioTime) {
        nextAllowedAudioTime = eng::Time::time() + nextAllowedTimeStep;
        Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(
            PEvent::EffectAudio, overrideAudio.empty() ? std::string(deprisAudio) : overrideAudio));
    }
    AbstractHealth::die();
}

}  // namespace ruckmill
