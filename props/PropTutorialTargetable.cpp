/*
 * Matches props in the tutorial room with the types the tutorial has targeted and gives each match
 * one arrow. Targeted types are kept in a static list and also raised as an event, so a prop finds
 * its type whether it wakes before or after the targeting. Once its arrow is due, a prop leaves
 * the event and ignores later targets.
 */
#include "props/PropTutorialTargetable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "props/AbstractHealth.h"
#include "props/PropHealth.h"

namespace ruckmill {

void PropTutorialTargetable::setTargeting(PropType type) {
    if (std::find(targetedTypes.begin(), targetedTypes.end(), type) != targetedTypes.end()) return;
    targetedTypes.push_back(type);
    // With no listeners the type just waits in the list for props that wake later.
    if (targetSelectedEvent.count() == 0) return;
    // Raises the whole list, newest first; props that already had their turn ignore the repeats.
    for (size_t i = targetedTypes.size(); i-- > 0;) targetSelectedEvent.raise(targetedTypes[i]);
}

void PropTutorialTargetable::awake() {
    if (PropTypeComponent* t = getComponent<PropTypeComponent>()) myType = t->myType;
    targetSelectedEvent.removeThenAdd(this, &PropTutorialTargetable::check);

    std::string top = gameObject().transform().root().gameObject().name();
    std::transform(top.begin(), top.end(), top.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A match at position 0 is a prefix test on the lowered name, so a root called "Tutorial Room"
    // passes and "My Tutorial" does not.
    if (top.rfind("tutorial", 0) != 0) {
        // Props outside the tutorial room get no arrows; leave the static event at once.
        targetSelectedEvent.remove(this, &PropTutorialTargetable::check);
        eng::GameObject::destroy(this);
        return;
    }
    if (!arrowTemplate) arrowTemplate = eng::Resources::load(ARROW_TEMPLATE);
    // The extinguisher cannot be hurt until check() lifts this when its type is targeted. Other
    // props with a PropHealth start at 60 percent, rounded: 30 of 50 points.
    if (myType == PropType::FireExtinguisher) {
        if (AbstractHealth* h = getComponent<AbstractHealth>()) h->setInvulrable(true);
    } else if (PropHealth* h = getComponent<PropHealth>()) {
        h->currentHealth = static_cast<int>(std::lround(0.6 * h->maxHealth));
    }
    // Catches up on types targeted before this prop woke.
    for (size_t i = targetedTypes.size(); i-- > 0;) check(targetedTypes[i]);
}

void PropTutorialTargetable::onDestroy() { targetSelectedEvent.remove(this, &PropTutorialTargetable::check); }

void PropTutorialTargetable::check(PropType type) {
    if (type != myType || arrowShown) return;
    targetSelectedEvent.remove(this, &PropTutorialTargetable::check);
    arrowShown = true;
    eng::GameObject* arrow = arrowTemplate ? eng::Resources::instantiate(arrowTemplate, &transform()) : nullptr;
    if (arrow) arrow->transform().setPosition(transform().position());
    float lift = 0.f;
    if (myType == PropType::Copier || myType == PropType::FileCabinet) lift = 3.f;
    if (myType == PropType::DestroyableWall) {
        lift = 5.f;
        if (arrow) arrow->transform().setEulerAngles({-90.f, 0.f, 0.f});
    }
    // Sets the final place from the prop's own position, raised by the lift: 5 for a wall, 3 for a
    // copier or file cabinet, otherwise 0.
    if (arrow) arrow->transform().setPosition(transform().position() + eng::Vector3{0.f, lift, 0.f});
    // Done even if no arrow could be made, so the extinguisher can still be broken.
    if (myType == PropType::FireExtinguisher)
        if (AbstractHealth* h = getComponent<AbstractHealth>()) h->setInvulrable(false);
}

}  // namespace ruckmill
