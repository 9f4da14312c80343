// Hands break pieces out a frame or a physics step later, with a kick, for the death reactions that throw
// single pieces from marked spots inside a prop.
#pragma once

#include "pickups/Break.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class PropBreakItem;
class PropBreakEffectTarget;

class PropBreakSpawner : public eng::Component {
public:
    void awake() override;
    void onDestroy() override;

    static PropBreakSpawner* Instance() { return instance_.get(); }
    // One piece of the marker's kind at its pose of this moment, a frame later; nothing from an inactive marker.
    static void createEffect(PropBreakItem* item);
    static void createEffect(PropBreakEffectTarget* target);
    static void createEffect(Break kind, eng::Vector3 position, eng::Quaternion rotation);
    // One piece at the next physics step, thrown by an explosion force of its own.
    static void explode(Break kind, eng::Vector3 position, eng::Quaternion rotation, float force, eng::Vector3 centre,
                        float radius, float upwardsModifier, eng::ForceMode mode);

private:
    eng::Routine emitPiece(Break kind, eng::Vector3 position, eng::Quaternion rotation);
    eng::Routine explodePiece(Break kind, eng::Vector3 position, eng::Quaternion rotation, float force,
                              eng::Vector3 centre, float radius, float upwardsModifier, eng::ForceMode mode);

    static inline eng::Handle<PropBreakSpawner> instance_;
};

}  // namespace ruckmill
