#include "core/util/VemoraCurves.h"

#include "core/util/ResourcesHelper.h"
#include "platform/os/Log.h"

namespace ruckmill {

namespace {

// The template's own component: it lives as long as the engine, and the handle reads empty after.
eng::Handle<VemoraCurves> g_table;

}  // namespace

eng::AnimationCurve VemoraCurves::getCurve(VemoraCurve curve) {
    // Asked first so a missing table gives one line, not the registry's as well.
    if (!g_table && eng::Resources::registry().exists(RESOURCE_PATH))
        g_table = ResourcesHelper::Load<VemoraCurves>(RESOURCE_PATH);
    VemoraCurves* table = g_table.get();
    int index = static_cast<int>(curve);
    if (!table) {
        eng::Log::error("VemoraCurves: no curve table at '", RESOURCE_PATH, "'");
        return {};
    }
    if (index < 0 || index >= CURVE_COUNT) {
        eng::Log::error("VemoraCurves: no curve ", index);
        return {};
    }
    return table->curveData[static_cast<size_t>(index)].curve;
}

}  // namespace ruckmill
