/*
 * Keeps the flag, the particles and the texture half in step by sending every change through
 * setToggle. awake calls it once to give the object its starting look, and a tap calls it with the
 * flipped value.
 */
#include "ui/q3d/Q3DToggleButton.h"

#include <memory>

#include "core/Hubward.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

void Q3DToggleButton::awake() {
    // Has to come first, since it finds the renderer and texture used below.
    Q3DButton::awake();
    // Its own copy of the material: the texture offset must not move every object that shares it.
    if (eng::Renderer* r = originalRenderer.get())
        if (r->material) r->material = std::make_shared<eng::Material>(*r->material);
    std::vector<eng::ParticleSystem*> systems;
    gameObject().getComponentsInChildren<eng::ParticleSystem>(systems, true);
    for (eng::ParticleSystem* p : systems) particleSystemRefs.emplace_back(p);
    setToggle(toggle);
}

void Q3DToggleButton::setEvents(PEventPtr whenOn, PEventPtr whenOff) {
    pEventWhenOn = std::move(whenOn);
    pEventWhenOff = std::move(whenOff);
}

void Q3DToggleButton::setToggle(bool b) {
    // Raised before the assignment, so a listener that asks isToggled() still gets the old value.
    buttonToggled.raise(toggle);
    toggle = b;
    for (auto& h : particleSystemRefs) {
        eng::ParticleSystem* p = h.get();
        if (!p) continue;
        if (b) {
            p->stop();
            p->clear();
        } else {
            p->play();
        }
    }
    eng::Renderer* r = originalRenderer.get();
    // Offset 0 shows the left half for true, 0.5 the right half for false.
    if (r && r->material && originalTexture) r->material->mainTextureOffset = {b ? 0.f : 0.5f, 0.f};
}

void Q3DToggleButton::onButtonRelease() {
    buttonPressed.raise(this);
    setToggle(!toggle);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonToggle));
    // The flag is already flipped here: a tap on true lands on false and posts pEventWhenOn.
    if (!toggle)
        postIfSet(pEventWhenOn);
    else
        postIfSet(pEventWhenOff);
}

}  // namespace ruckmill
