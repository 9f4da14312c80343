// A tag-filtered logger that frames each message with marker lines. While no filter is active everything
// is written; while filters are active only messages tagged with one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruckmill {

struct LogFilter {
    explicit LogFilter(std::string tag);
    std::string filter;
    uint32_t hash;  // stable across runs
};

class EasyDebug {
public:
    static constexpr const char* DEFAULT_CHAR = ":";

    static void addFilter(const LogFilter& filter);
    static void removeFilter(const LogFilter& filter);
    static void Log(const std::string& message, const LogFilter* filter = nullptr);
    static void Log(const std::string& lineSymbol, const std::string& message, const LogFilter* filter);
    // Formats the message's "{0}", "{1}"... with the arguments; written only while no filter is active.
    static void Log(const std::string& lineSymbol, const std::string& message,
                    const std::vector<std::string>& arguments);
    static void reset();

    static inline std::optional<std::vector<LogFilter>> filters;
    static inline std::optional<std::vector<uint32_t>> hashes;

private:
    static void write(const std::string& lineSymbol, const std::string& message);
    static void rebuildHashes();
    static std::string activeTags();
};

}  // namespace ruckmill
