/*
 * Fetches one video at a time to a fixed path through the shared loader, and raises dataLoaded
 * when the checked file is in place. request_ and loading track the running download, and
 * cancelling, finishing or clearing resets them.
 */
#include "services/FileLoader.h"

#include <filesystem>
#include <system_error>

#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/video/VideoFile.h"
#include "services/CrossPromoNet.h"

namespace ruckmill {

// Without an engine fullPath stays empty, and the other methods then have nothing to load, find or
// delete.
void FileLoader::awake() {
    CrossPromoNet* net = CrossPromoNet::current();
    if (!net) return;
    fullPath = net->mediaPath();
    net->net().clearStalePart(fullPath);
}

void FileLoader::onDestroy() {
    if (request_ == 0) return;
    if (CrossPromoNet* net = CrossPromoNet::current()) net->net().cancel(request_);
    request_ = 0;
}

void FileLoader::loadData(const std::string& url) {
    if (loading || url.empty() || fullPath.empty()) return;
    CrossPromoNet* net = CrossPromoNet::current();
    if (!net) return;
    // A second provider object shares the path; starting again would cancel its download without a word.
    if (net->net().downloading(fullPath)) return;
    loading = true;
    // The result arrives on a later poll, when this component may be gone; the handle then finds
    // nothing.
    eng::Handle<FileLoader> self(this);
    request_ = net->net().download(
        url, fullPath, eng::VIDEO_BYTE_CAP,
        [](const std::string& path, std::string& reason) {
            eng::VideoCheck check = eng::inspectVideoFile(path);
            if (!check.ok) reason = "not a video the game plays: " + check.reason;
            return check.ok;
        },
        [self](const eng::NetResult& result) {
            if (FileLoader* loader = self.get()) loader->finished(result.ok, result.reason);
        });
}

void FileLoader::finished(bool ok, const std::string& reason) {
    loading = false;
    // Both fields are reset before dataLoaded is raised, so a listener can start the next
    // download.
    request_ = 0;
    if (!ok) {
        eng::Log::warning("house video download failed (", reason, "); the file there is kept");
        return;
    }
    eng::Log::info(" loaded to", fullPath);
    dataLoaded.raise(fullPath);
}

bool FileLoader::hasFileLoaded() const { return !fullPath.empty() && eng::Files::exists(fullPath); }

void FileLoader::clearFile() {
    if (request_ != 0) {
        if (CrossPromoNet* net = CrossPromoNet::current()) net->net().cancel(request_);
        request_ = 0;
        // A cancelled request does not reach finished, so loading is reset here; otherwise
        // loadData would refuse from then on.
        loading = false;
    }
    if (fullPath.empty()) return;
    std::error_code ec;
    // With an error code nothing is thrown, and a file that is already missing counts as no error.
    std::filesystem::remove(fullPath, ec);
    if (ec) eng::Log::warning("house video: could not delete ", fullPath, " (", ec.message(), ")");
}

}  // namespace ruckmill
