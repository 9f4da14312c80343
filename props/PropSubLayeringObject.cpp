/*
 * Passes show and hide on to the props found by the last collectSubLayerers call; before that call
 * the list is empty.
 */
#include "props/PropSubLayeringObject.h"

namespace ruckmill {

void PropSubLayeringObject::collectSubLayerers() {
    std::vector<PropLayeringObject*> found;
    gameObject().getComponentsInChildren(found, true);
    subLayerers.clear();
    // The search can return this component too; keeping it would make activate call itself without
    // end.
    for (PropLayeringObject* p : found)
        if (p != this) subLayerers.emplace_back(p);
}

void PropSubLayeringObject::activate() {
    for (const auto& h : subLayerers)
        if (PropLayeringObject* p = h.get()) p->activate();
}

void PropSubLayeringObject::deactivate() {
    for (const auto& h : subLayerers)
        if (PropLayeringObject* p = h.get()) p->deactivate();
}

}  // namespace ruckmill
