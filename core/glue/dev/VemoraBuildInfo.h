// The build's version and date, from the "VemoraBuildInfo" asset when content registers one.
#pragma once

#include <memory>
#include <string>

namespace ruckmill {

class VemoraBuildInfo {
public:
    static constexpr const char* ASSET_PATH = "VemoraBuildInfo";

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
    // Today's date as "yyyy-MM-dd", in local time.
    void setDateStampNow();

private:
    static inline std::shared_ptr<VemoraBuildInfo> instance_;
};

}  // namespace ruckmill
