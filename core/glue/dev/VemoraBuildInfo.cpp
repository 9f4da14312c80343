/*
 * Holds one shared build record, loaded or made on first request, whose text fields are filled in
 * by their getters when empty.
 */
#include "core/glue/dev/VemoraBuildInfo.h"

#include "platform/app/Engine.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

VemoraBuildInfo& VemoraBuildInfo::getInstance() {
    if (!instance_) {
        // With no engine running the registry is not asked, and the default record made below then
        // stays until reset().
        if (eng::Engine::currentOrNull()) instance_ = eng::Resources::registry().loadAsset<VemoraBuildInfo>(ASSET_PATH);
        if (!instance_) instance_ = std::make_shared<VemoraBuildInfo>();
    }
    return *instance_;
}

const std::string& VemoraBuildInfo::getVersion() {
    // Built only while empty, so later changes to release or build need updateVersion(); release
    // "1.2" with build 7 gives "1.2.7".
    if (version.empty()) updateVersion();
    return version;
}

const std::string& VemoraBuildInfo::getBuildDateString() {
    if (dateString.empty()) dateString = "20xx-xx-xx";
    return dateString;
}

void VemoraBuildInfo::setDateStamp(std::time_t when, std::string_view zone) {
    if (std::optional<eng::CivilDate> local = eng::CivilDates::inZone(zone, when))
        dateString = local->toString();
    else
        dateString = "Z" + eng::CivilDates::universal(when).toString();
}

}  // namespace ruckmill
