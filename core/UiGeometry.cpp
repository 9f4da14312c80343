/*
 * Derives both scales from the longer side and the aspect fix; a screen of size zero skips the
 * ratio and gives zeros.
 */
#include "core/UiGeometry.h"

#include <algorithm>

namespace ruckmill {

UiGeometry UiGeometry::fromScreen(int width, int height) {
    UiGeometry g;
    float longer = static_cast<float>(std::max(width, height));
    float shorter = static_cast<float>(std::min(width, height));
    g.uiWidth = longer;
    g.uiHeight = shorter;
    if (shorter > 0.f && longer / shorter > 1.6f) {
        g.uiHeight = 640.f;
        g.uiWidth = 960.f;
        // For 1136 x 640 the fix is about 288.5 / 341.3 = 0.845, and the scale becomes 0.9375.
        g.aspectFixIphone5 = (static_cast<float>(height) / 2.f * 1024.f / longer) / (640.f / 2.f * 1024.f / 960.f);
    }
    g.screenScaleFactor = longer / 1024.f * g.aspectFixIphone5;
    g.screenInverseScaleFactor = g.screenScaleFactor != 0.f ? 1.f / g.screenScaleFactor : 0.f;
    return g;
}

}  // namespace ruckmill
