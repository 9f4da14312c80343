/*
 * Each line passes under one lock to the watcher first, then either into the newest live capture
 * or, if the level filter lets it through, to standard error. Captures chain through the one they
 * displaced, so they must end in reverse order of creation.
 */
#include "platform/os/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
LogLevel g_level = LogLevel::Info;
LogCapture* g_capture = nullptr;
// Start-up paints and synthesises on worker threads, which may log too.
std::mutex g_writing;
Log::Watcher g_watcher = nullptr;
void* g_watcherContext = nullptr;
const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "log";
    }
}
}  // namespace

void Log::setWatcher(Watcher watcher, void* context) {
    std::lock_guard lock(g_writing);
    g_watcher = watcher;
    g_watcherContext = context;
}

void Log::setLevel(LogLevel level) { g_level = level; }
LogLevel Log::level() { return g_level; }
bool Log::capturing() { return g_capture != nullptr; }

void Log::write(LogLevel lvl, std::string_view text) {
    std::lock_guard lock(g_writing);
    // Called with g_writing held, and that mutex is not recursive, so a watcher must not log.
    if (g_watcher) g_watcher(lvl, text, g_watcherContext);
    if (g_capture) {
        g_capture->lines_.push_back({lvl, std::string(text)});
        return;
    }
    // Off is above Error, so at that level all three ordinary levels stop here.
    if (lvl < g_level) return;
    // A string_view need not end in a null, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(lvl), static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// With B made inside A, B's end puts A back and A's end restores null.
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::count(LogLevel level) const {
    int n = 0;
    // Exact match, not a threshold: counting Warning leaves out Error lines.
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

// An empty fragment matches any line, but still gives false when nothing was captured.
bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng
