#include "platform/render/BillboardRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {

bool BillboardRenderer::add(const Billboard& b) {
    if (count_ >= CAPACITY) return false;
    quads_[static_cast<size_t>(count_++)] = b;
    return true;
}

void BillboardRenderer::setCount(int n) {
    if (n < 0 || n > CAPACITY) Log::warning("billboard count ", n, " is outside 0..", CAPACITY, "; clamped");
    count_ = std::clamp(n, 0, CAPACITY);
}

Bounds BillboardRenderer::worldBounds() const {
    if (count_ == 0) return {transform().position(), {}};
    constexpr float INF = std::numeric_limits<float>::infinity();
    Vector3 lo{INF, INF, INF}, hi{-INF, -INF, -INF};
    // Plain comparisons: this runs over every quad twice a frame (visibility, draw list), and the library's
    // fmin and fmax are calls that cost ten times the rest of the loop.
    auto lower = [](float a, float b) { return b < a ? b : a; };
    auto upper = [](float a, float b) { return b > a ? b : a; };
    for (int i = 0; i < count_; ++i) {
        // A rotated quad reaches at most half its diagonal from the centre.
        float r = std::fabs(quads_[static_cast<size_t>(i)].size) * 0.7072f;
        Vector3 c = quads_[static_cast<size_t>(i)].centre;
        if (!std::isfinite(c.x + c.y + c.z + r)) continue;  // a broken quad would stretch the bounds to nothing useful
        lo = {lower(lo.x, c.x - r), lower(lo.y, c.y - r), lower(lo.z, c.z - r)};
        hi = {upper(hi.x, c.x + r), upper(hi.y, c.y + r), upper(hi.z, c.z + r)};
    }
    // Only broken quads: the object's place.
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return {transform().position(), {}};
    return Bounds::fromMinMax(lo, hi);
}

}  // namespace eng
