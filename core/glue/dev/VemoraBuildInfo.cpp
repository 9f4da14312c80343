#include "core/glue/dev/VemoraBuildInfo.h"

#include <ctime>

#include "platform/app/Engine.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

VemoraBuildInfo& VemoraBuildInfo::getInstance() {
    if (!instance_) {
        if (eng::Engine::currentOrNull()) instance_ = eng::Resources::registry().loadAsset<VemoraBuildInfo>(ASSET_PATH);
        if (!instance_) instance_ = std::make_shared<VemoraBuildInfo>();
    }
    return *instance_;
}

const std::string& VemoraBuildInfo::getVersion() {
    if (version.empty()) updateVersion();
    return version;
}

const std::string& VemoraBuildInfo::getBuildDateString() {
    if (dateString.empty()) dateString = "20xx-xx-xx";
    return dateString;
}

void VemoraBuildInfo::setDateStampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    dateString = buf;
}

}  // namespace ruckmill
