#include "platform/net/RemoteSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/net/NetAddress.h"
#include "platform/net/NetLoader.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace eng {

RemoteSettings RemoteSettings::parse(std::string_view text) {
    RemoteSettings settings;
    if (static_cast<int64_t>(text.size()) > SETTINGS_BYTE_CAP) {
        Log::warning("remote settings: ", text.size(), " bytes, over the cap of ", SETTINGS_BYTE_CAP,
                     "; every key keeps its default");
        return settings;
    }
    // Without exceptions: a damaged document comes back discarded.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("remote settings: ", doc.is_discarded() ? "not a JSON document" : "not a JSON object",
                     "; every key keeps its default");
        return settings;
    }
    settings.parsed_ = true;
    for (const auto& [key, item] : doc.items()) {
        Value value;
        if (item.is_boolean()) {
            value.kind = Kind::Bool;
            value.flag = item.get<bool>();
        } else if (item.is_number_unsigned()) {
            const uint64_t n = item.get<uint64_t>();
            if (n <= static_cast<uint64_t>(INT_MAX)) {
                value.kind = Kind::Int;
                value.number = static_cast<int>(n);
            }
        } else if (item.is_number_integer()) {
            const int64_t n = item.get<int64_t>();
            if (n >= INT_MIN && n <= INT_MAX) {
                value.kind = Kind::Int;
                value.number = static_cast<int>(n);
            }
        } else if (item.is_string()) {
            const std::string& s = item.get_ref<const std::string&>();
            if (s.size() <= MAX_TEXT_BYTES) {
                value.kind = Kind::Text;
                value.text = s;
            }
        }
        settings.values_[key] = std::move(value);
    }
    return settings;
}

const RemoteSettings::Value* RemoteSettings::find(std::string_view key, Kind kind) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.kind == kind) return &it->second;
    if (std::find(wrongKinds_.begin(), wrongKinds_.end(), key) == wrongKinds_.end()) wrongKinds_.emplace_back(key);
    return nullptr;
}

bool RemoteSettings::readBool(std::string_view key, bool fallback) const {
    const Value* v = find(key, Kind::Bool);
    return v ? v->flag : fallback;
}

int RemoteSettings::readInt(std::string_view key, int fallback) const {
    const Value* v = find(key, Kind::Int);
    return v ? v->number : fallback;
}

std::string RemoteSettings::readText(std::string_view key, const std::string& fallback) const {
    const Value* v = find(key, Kind::Text);
    return v ? v->text : fallback;
}

std::string RemoteSettings::addressIn(const std::string& dataFolder) {
    const std::string path = dataFolder + "/" + std::string(ADDRESS_FILE);
    std::string text, error;
    const ReadResult got = Files::read(path, text, error);
    if (got == ReadResult::Missing) return {};
    if (got == ReadResult::Unreadable) {
        Log::warning("remote settings: cannot read ", path, " (", error, "); nothing is fetched");
        return {};
    }
    std::string line = text.substr(0, std::min(text.find('\n'), MAX_URL_LENGTH + 1));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    line = start == std::string::npos ? std::string() : line.substr(start);
    const std::string refused = line.empty() ? std::string("no address on its first line") : refusedUrl(line);
    if (!refused.empty()) {
        Log::warning("remote settings: ", path, ": ", refused, "; nothing is fetched");
        return {};
    }
    return line;
}

uint32_t RemoteSettings::fetch(NetLoader& net, const std::string& url,
                               std::function<void(const RemoteSettings&)> done) {
    return net.fetchText(url, SETTINGS_BYTE_CAP, [done = std::move(done)](const NetResult& result) {
        if (result.ok && done) done(parse(result.body));
    });
}

}  // namespace eng
