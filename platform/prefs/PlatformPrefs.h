// The platform's own small preference store, apart from the player's preferences file: whole numbers under
// names, in a file of its own in the data folder. Read when made; written only when asked, whole and atomically.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

class PlatformPrefs {
public:
    static constexpr std::string_view FILE_NAME = "platform-prefs.json";
    // Beside the file, the damaged text it held, moved there (never overwritten) by the first write after it.
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged";

    // Reads `path` now. Missing: empty. Damaged or unreadable: empty, with one log line.
    explicit PlatformPrefs(std::string path);

    static std::string pathIn(const std::string& dataFolder);

    int getInt(std::string_view key, int fallback = 0) const;
    void setInt(const std::string& key, int value);

    // Writes every value out (temporary file, flush, rename). A damaged file read at start is moved aside to
    // path + DAMAGED_SUFFIX first (older copies become .1, .2); a file that could not be read is left alone and
    // nothing is written over it. False, with one log line, when nothing was written.
    bool save();

    bool damaged() const { return damaged_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
    bool damaged_ = false;
    bool unreadable_ = false;
};

}  // namespace eng
