#include "round/AfterBlast.h"

#include "pickups/EffectLibrary.h"
#include "platform/scene/GameObject.h"
#include "round/CameraShake.h"

namespace ruckmill {

void BlastFollowUp::start() {
    DamagePoint* shape = getComponent<DamagePoint>();
    if (!shape) {
        eng::GameObject::destroy(this);
        return;
    }
    m_damagePoint = shape;
    shape->ApplyingDamage.removeThenAdd(this, &BlastFollowUp::blastIt);
}

void BlastFollowUp::onDestroy() {
    if (DamagePoint* shape = m_damagePoint.get()) shape->ApplyingDamage.remove(this, &BlastFollowUp::blastIt);
}

// Where the shape stood when it fired, not where the swing has carried it by the time the blast goes off.
void BlastFollowUp::blastIt() { startRoutine(explode(transform().position())); }

eng::Routine AfterBlast::explode(eng::Vector3 at) {
    co_await eng::WaitSeconds(blastDelay);
    // Past the effect limits, with the template's own rotation; the library picks the tier's version.
    EffectLibrary::getObject(effectName, {at.x, BLAST_HEIGHT, at.z}, true);
}

eng::Routine AfterBlastCameraShake::explode(eng::Vector3) {
    co_await eng::WaitSeconds(blastDelay);
    CameraShake::shakeCamera();
}

}  // namespace ruckmill
