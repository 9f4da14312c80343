#include "platform/render/BillboardRenderer.h"

#include <algorithm>
#include <cmath>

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
    Vector3 lo = quads_[0].centre, hi = lo;
    for (int i = 0; i < count_; ++i) {
        // A rotated quad reaches at most half its diagonal from the centre.
        float r = std::fabs(quads_[static_cast<size_t>(i)].size) * 0.7072f;
        Vector3 c = quads_[static_cast<size_t>(i)].centre;
        lo = Vector3::min(lo, c - Vector3{r, r, r});
        hi = Vector3::max(hi, c + Vector3{r, r, r});
    }
    return Bounds::fromMinMax(lo, hi);
}

}  // namespace eng
