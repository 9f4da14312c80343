/*
 * Assembles a prop from its archetype row, adding only the parts the row asks for. The order
 * matters: type and layer go on first, health gets its points before the tutorial part may scale
 * them, and the death reaction is in place before health collects such parts. Collider size,
 * collider centre and health class come from the caller, since the row holds none of them.
 */
#include "props/PropBuilder.h"

#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "pickups/DamageParticles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "props/BaseProp.h"
#include "props/DeathReactions.h"
#include "props/MonitoriHEalth.h"
#include "props/PropArchetypes.h"
#include "props/PropHealth.h"
#include "props/PropLayeringObject.h"
#include "props/PropTutorialTargetable.h"
#include "props/PropValue.h"
#include "props/WindowHealth.h"

namespace ruckmill {

void PropBuilder::addComponents(eng::GameObject& prop, PropType propType, eng::Vector3 colliderSize,
                                eng::Vector3 colliderCenter, HealthClass healthClass) {
    const PropArchetype& a = PropArchetypes::of(propType);
    prop.addComponent<PropTypeComponent>()->myType = propType;

    if (a.baseProp) prop.addComponent<BaseProp>();
    // Only the prop and its direct children take the row's layer here; deeper objects keep theirs
    // until the layering part moves the whole tree.
    if (a.layer >= 0) {
        prop.setLayer(a.layer);
        for (eng::Transform* child : prop.transform().children()) child->gameObject().setLayer(a.layer);
    }
    // Must follow the layer change: readLayer records the root's layer as the one to show on and
    // then hides the prop.
    prop.addComponent<PropLayeringObject>()->readLayer();

    PropHealth* health = nullptr;
    // Without hit points no health is added, and the caller's health class has no effect.
    if (a.hitPoints > 0) {
        switch (healthClass) {
            case HealthClass::Prop:
                health = prop.addComponent<PropHealth>();
                break;
            case HealthClass::Monitor:
                health = prop.addComponent<MonitoriHEalth>();
                break;
            case HealthClass::Window:
                health = prop.addComponent<WindowHealth>();
                break;
        }
        health->setHealth(a.hitPoints);
    }
    switch (a.death) {
        case DeathKind::Explosive:
            prop.addComponent<ExplosiveDeath>();
            break;
        case DeathKind::Smoky:
            prop.addComponent<SmokyDeath>();
            break;
        case DeathKind::Nuke:
            prop.addComponent<NukeDeath>();
            break;
        case DeathKind::None:
            break;
    }
    if (a.boxCollider) {
        auto* box = prop.addComponent<eng::BoxCollider>();
        box->setSize(colliderSize);
        box->setCenter(colliderCenter);
    }
    if (a.body) {
        auto* body = prop.addComponent<eng::Rigidbody>();
        body->setDrag(a.drag);
        body->setAngularDrag(a.angularDrag);
        if (a.kinematic) {
            body->setUseGravity(false);
            body->setKinematic(true);
        }
        if (a.mass > 0.f) body->setMass(a.mass);
    }
    if (a.scoreValue > 0) prop.addComponent<PropValue>()->setValue(a.scoreValue);
    if (a.sparks) prop.addComponent<DamageParticles>()->setParticles(a.sparkType, a.sparkFromCenter);
    // Added only while the saved round count is 1 or less; the part removes itself again outside
    // the tutorial room.
    if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) <= 1) prop.addComponent<PropTutorialTargetable>();
    // Comes last, so that the death reaction added above is already on the prop.
    if (health) health->collectDeathComponents();
}

}  // namespace ruckmill
