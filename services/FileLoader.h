// The house video's download into the data folder as "promo.mp4". The file only takes a download's place once
// it has passed the video check, so a refused or broken download leaves the older file as it was.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class FileLoader : public eng::Component {
public:
    std::string fullPath;
    bool loading = false;
    eng::Event<const std::string&> dataLoaded;

    const std::string& mediaPath() const { return fullPath; }

    void awake() override;
    void onDestroy() override;

    void loadData(const std::string& url);
    bool hasFileLoaded() const;
    // Also drops a download still running: it belonged to the campaign being replaced.
    void clearFile();

private:
    void finished(bool ok, const std::string& reason);
    uint32_t request_ = 0;
};

}  // namespace ruckmill
