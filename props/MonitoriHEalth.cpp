/*
 * Lets the base class take the damage, then makes the one-time change to the cracked screen.
 */
#include "props/MonitoriHEalth.h"

#include "core/Hubward.h"

namespace ruckmill {

void MonitoriHEalth::changeHealthBy(int change) {
    PropHealth::changeHealthBy(change);
    // A hit that kills skips the crack.
    if (changed || !isAlive || currentHealth <= 0) return;
    // With a maxHealth of 50 the limit is 37.5: 38 left changes nothing, 37 cracks.
    if (static_cast<float>(currentHealth) < 0.75f * static_cast<float>(maxHealth)) {
        changed = true;
        Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "Glassbreak"));
        if (eng::MeshRenderer* r = filter.get(); r && alternativeMesh) r->mesh = alternativeMesh;
    }
}

}  // namespace ruckmill
