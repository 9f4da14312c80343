// The engine's log: info, warning and error lines to standard error, with a level filter and a capture for tests.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Off = 3 };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();
    static void write(LogLevel level, std::string_view text);
    // Sees every line as it is written, whatever the filter or a capture does with it; called under the log's
    // lock, from whichever thread logs. Null stops watching.
    using Watcher = void (*)(LogLevel level, std::string_view text, void* context);
    static void setWatcher(Watcher watcher, void* context);

    template <typename... Args>
    static void info(const Args&... args) {
        emit(LogLevel::Info, args...);
    }
    template <typename... Args>
    static void warning(const Args&... args) {
        emit(LogLevel::Warning, args...);
    }
    template <typename... Args>
    static void error(const Args&... args) {
        emit(LogLevel::Error, args...);
    }

private:
    template <typename... Args>
    static void emit(LogLevel lvl, const Args&... args) {
        if (lvl < level() && !capturing()) return;
        std::ostringstream out;
        (out << ... << args);
        write(lvl, out.str());
    }
    static bool capturing();
    friend class LogCapture;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives (whatever the filter says), and keeps them off standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    int count(LogLevel level) const;
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace eng
