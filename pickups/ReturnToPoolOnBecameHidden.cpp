/*
 * Each activation starts a named routine that looks at the piece's renderer once, and the
 * invisibility callback cancels that check when it returns the piece first.
 */
#include "pickups/ReturnToPoolOnBecameHidden.h"

#include "pickups/PropBreakPool.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void ReturnToPoolOnBecameHidden::awake() { m_renderer = gameObject().getComponentInChildren<eng::Renderer>(true); }

void ReturnToPoolOnBecameHidden::onEnable() {
    stopRoutine("CheckVisibility");
    startRoutine(CheckVisibility(), "CheckVisibility");
}

eng::Routine ReturnToPoolOnBecameHidden::CheckVisibility() {
    co_await eng::WaitSeconds(0.5f);
    eng::Renderer* r = m_renderer.get();
    // A piece without a renderer counts as unseen, so it goes back at this check instead of
    // staying out.
    if (gameObject().activeInHierarchy() && (!r || !r->isVisible())) PropBreakPool::returnToPool(&gameObject());
}

void ReturnToPoolOnBecameHidden::onBecameInvisible() {
    // A parked piece hears this too, in the pass after it was put away.
    if (!gameObject().activeInHierarchy()) return;
    stopRoutine("CheckVisibility");
    PropBreakPool::returnToPool(&gameObject());
}

}  // namespace ruckmill
