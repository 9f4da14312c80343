// The build's version and date, from the "VemoraBuildInfo" asset when content registers one.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/CivilDate.h"

namespace ruckmill {

class VemoraBuildInfo {
public:
    static constexpr const char* ASSET_PATH = "VemoraBuildInfo";
    // Builds are stamped with the studio's calendar day, wherever the build machine stands.
    static constexpr const char* STUDIO_TIME_ZONE = "Europe/Berlin";

    // Loaded on first use; an empty record when the asset is missing.
    static VemoraBuildInfo& getInstance();
    static void reset() { instance_.reset(); }

    std::string release;
    int build = 0;
    std::string version;
    std::string dateString;

    const std::string& getVersion();
    void updateVersion() { version = release + "." + std::to_string(build); }
    const std::string& getBuildDateString();
    // Today's date as "yyyy-MM-dd" in the studio's zone; "Z" and the universal date when the system lacks it.
    void setDateStampNow() { setDateStamp(eng::CivilDates::now(), STUDIO_TIME_ZONE); }
    void setDateStamp(std::time_t when, std::string_view zone);

private:
    static inline std::shared_ptr<VemoraBuildInfo> instance_;
};

}  // namespace ruckmill
