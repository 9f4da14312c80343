/*
 * Looks up a marker by index and converts its 3D position into a 2D UI point.
 */
#include "core/util/TextPositionMarkers.h"

#include "core/Hubward.h"
#include "platform/os/Log.h"

namespace ruckmill {

eng::Vector3 TextPositionMarkers::getPosition(int index) const {
    // The sign is tested before the cast, as a negative index would turn into a huge size_t; the
    // handle is read only once the index is in range.
    if (index < 0 || static_cast<size_t>(index) >= markers.size() || !markers[static_cast<size_t>(index)]) {
        eng::Log::warning("TextPositionMarkers: no marker ", index, " of ", markers.size());
        return {};
    }
    return Hubward::ConvertQ3DtoQ2DPoint(markers[static_cast<size_t>(index)]->transform().position());
}

}  // namespace ruckmill
