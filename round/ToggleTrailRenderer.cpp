/*
 * Looks up the trail once on awake, then only flips its emit flag; without a trail the switch does
 * nothing.
 */
#include "round/ToggleTrailRenderer.h"

#include "platform/scene/GameObject.h"
#include "round/TimedTrailRenderer.h"

namespace ruckmill {

void ToggleTrailRenderer::awake() {
    trailRenderer = gameObject().getComponentInChildren<TimedTrailRenderer>(true);
    toggleTrailRenderer(false);
}

void ToggleTrailRenderer::toggleTrailRenderer(bool on) {
    if (TimedTrailRenderer* trail = trailRenderer.get()) trail->emit = on;
}

}  // namespace ruckmill
