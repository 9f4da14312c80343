// Files and folders for the game's saved data: whole-file reads, atomic replacement, the data folders
// and the device's memory size. Game code reaches the file system only through here.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Files {
public:
    static bool exists(const std::string& path);
    // Reads the whole file; false when it cannot be opened or read.
    static bool readAll(const std::string& path, std::string& out);
    // Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a crash
    // mid-write leaves the old file whole. False with a reason when any step fails.
    static bool writeAtomically(const std::string& path, const std::string& text, std::string& error);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool makeFolders(const std::string& path);
    // The absolute form with "." and ".." resolved, as far as the path exists.
    static std::string canonical(const std::string& path);
};

class DataFolders {
public:
    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>; empty when neither can be worked out.
    static std::string userDataFolder(const std::string& app);
};

class DeviceInfo {
public:
    // Total system memory in MB from /proc/meminfo; 0 when unknown.
    static int64_t systemMemoryMegabytes();
    // The MemTotal line of a meminfo text, in MB; 0 when absent or malformed.
    static int64_t parseMemInfoMegabytes(const std::string& meminfo);
};

}  // namespace eng
