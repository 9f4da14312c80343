/*
 * Stores a changed visibility before raising the event, and ignores repeats.
 */
#include "core/lifetime/VisibilityTracking.h"

namespace ruckmill {

void VisibilityTracking::setVisible(bool visible) {
    if (visible == isVisible) return;
    isVisible = visible;
    isVisibleChangedEvent.raise(visible);
}

}  // namespace ruckmill
