/*
 * Writes framed messages and narrows them by tag. The filter list and the hashes made from it
 * exist only while a filter is active, so the mere presence of hashes switches filtering on.
 * Adding or removing a filter rebuilds the hashes, and removing the last one drops both.
 */
#include "core/glue/EasyDebug.h"

#include <algorithm>

#include "platform/os/Log.h"

namespace ruckmill {

LogFilter::LogFilter(std::string tag) : filter(std::move(tag)), hash(2166136261u) {
    // The bytes are read as unsigned, since sign extension would change the hash of non-ASCII
    // tags.
    for (unsigned char c : filter) hash = (hash ^ c) * 16777619u;  // FNV-1a
}

void EasyDebug::write(const std::string& lineSymbol, const std::string& message) {
    std::string line;
    // Five copies of the symbol: ":" gives ":::::".
    for (int i = 0; i < 5; ++i) line += lineSymbol;
    std::string frame = "\n" + line + "\n";
    eng::Log::info(frame, message, frame);
}

void EasyDebug::rebuildHashes() {
    hashes = std::vector<uint32_t>{};
    // Reads the list unchecked, so callers make sure it exists.
    for (const LogFilter& f : *filters) hashes->push_back(f.hash);
}

std::string EasyDebug::activeTags() {
    std::string tags;
    for (const LogFilter& f : *filters) tags += "\n" + f.filter;
    return tags;
}

void EasyDebug::addFilter(const LogFilter& f) {
    if (!filters) filters = std::vector<LogFilter>{};
    filters->push_back(f);
    rebuildHashes();
    eng::Log::info("EasyDebug: Filter added. Filtering only EasyDebug calls tagged: ", activeTags());
}

void EasyDebug::removeFilter(const LogFilter& f) {
    if (!filters) return;
    // Matches by hash, so a separately built filter with the same tag works. One entry goes per
    // call.
    auto it = std::find_if(filters->begin(), filters->end(), [&](const LogFilter& x) { return x.hash == f.hash; });
    if (it != filters->end()) filters->erase(it);
    if (filters->empty()) {
        // An empty hash list left in place would block every message.
        reset();
        eng::Log::info("EasyDebug: All filters removed.");
        return;
    }
    rebuildHashes();
    eng::Log::info("EasyDebug: Filter removed. Filtering only EasyDebug calls tagged: ", activeTags());
}

void EasyDebug::Log(const std::string& message, const LogFilter* filter) { Log(DEFAULT_CHAR, message, filter); }

void EasyDebug::Log(const std::string& lineSymbol, const std::string& message, const LogFilter* filter) {
    if (hashes) {
        // While filtering, an untagged message is dropped too.
        if (!filter || std::find(hashes->begin(), hashes->end(), filter->hash) == hashes->end()) return;
    }
    write(lineSymbol, message);
}

void EasyDebug::Log(const std::string& lineSymbol, const std::string& message,
                    const std::vector<std::string>& arguments) {
    if (hashes) return;
    std::string out = message;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string key = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument containing its own key
        // cannot loop. Later arguments still fill keys brought in by earlier ones: "{0}" with
        // "x{1}" and "y" becomes "xy".
        for (size_t p = out.find(key); p != std::string::npos; p = out.find(key, p + arguments[i].size()))
            out.replace(p, key.size(), arguments[i]);
    }
    write(lineSymbol, out);
}

void EasyDebug::reset() {
    filters.reset();
    hashes.reset();
}

}  // namespace ruckmill
