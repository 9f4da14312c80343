// Remote settings: one small JSON object of named values, read with a default for every key. Whatever comes
// from outside is distrusted: a value of the wrong kind reads as the default, a damaged document as all
// defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class NetLoader;

class RemoteSettings {
public:
    // Texts longer than this read as their default.
    static constexpr size_t MAX_TEXT_BYTES = 2048;
    // The file in the data folder that names the settings' address: one https address on its first line.
    static constexpr std::string_view ADDRESS_FILE = "remote-settings.txt";

    RemoteSettings() = default;

    // Any text: a JSON object is taken, anything else (damaged, too large, not an object) leaves every key
    // at its default, with one log line.
    static RemoteSettings parse(std::string_view text);

    // True only for a JSON true or false, an integer that fits 32 bits, a string of at most MAX_TEXT_BYTES.
    bool readBool(std::string_view key, bool fallback) const;
    int readInt(std::string_view key, int fallback) const;
    std::string readText(std::string_view key, const std::string& fallback) const;

    bool parsed() const { return parsed_; }
    // Keys present with a value of another kind than asked, in the order asked (each once).
    const std::vector<std::string>& wrongKinds() const { return wrongKinds_; }

    // The address named in the data folder's ADDRESS_FILE; empty when there is none (then nothing is fetched)
    // or when it is not a usable https address (with one log line).
    static std::string addressIn(const std::string& dataFolder);

    // Fetches and parses the settings; `done` runs from a later `net.poll()` only when a document arrived.
    static uint32_t fetch(NetLoader& net, const std::string& url, std::function<void(const RemoteSettings&)> done);

private:
    enum class Kind { Bool, Int, Text, Other };
    struct Value {
        Kind kind = Kind::Other;
        bool flag = false;
        int number = 0;
        std::string text;
    };
    const Value* find(std::string_view key, Kind kind) const;

    std::map<std::string, Value, std::less<>> values_;
    bool parsed_ = false;
    mutable std::vector<std::string> wrongKinds_;
};

}  // namespace eng
