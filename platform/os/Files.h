// Files and folders for the game's saved data: whole-file reads, atomic replacement, the data folders
// and the device's memory size. Game code reaches the file system only through here.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

enum class ReadResult { Read, Missing, Unreadable };

class Files {
public:
    static bool exists(const std::string& path);
    // Reads the whole file. Missing when nothing is there; Unreadable, with the system's reason, when
    // something is there that cannot be read whole (a folder, no permission, an input/output error).
    static ReadResult read(const std::string& path, std::string& out, std::string& error);
    // Reads the whole file; false when it is missing or cannot be read.
    static bool readAll(const std::string& path, std::string& out);
    // Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a crash
    // mid-write leaves the old file whole. With `moveOldTo`, the old file is renamed there just before the
    // new one takes its place (and back when that fails). False with a reason when any step fails.
    static bool writeAtomically(const std::string& path, const std::string& text, std::string& error,
                                const std::string& moveOldTo = {});
    // Creates the folder and its parents; true when it exists afterwards, else false with the reason.
    static bool makeFolders(const std::string& path);
    static bool makeFolders(const std::string& path, std::string& error);
    // Frees `path` for a new copy without losing earlier ones: path becomes path.1, path.1 becomes path.2 and
    // so on, only as far as the first free name; with `keep` names taken the oldest, path.(keep-1), is dropped.
    // False with a reason when `path` could not be freed.
    static bool makeRoomForCopy(const std::string& path, int keep, std::string& error);
    // The absolute form with "." and ".." resolved, as far as the path exists.
    static std::string canonical(const std::string& path);
};

class DataFolders {
public:
    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>; empty when neither can be worked out.
    static std::string userDataFolder(const std::string& app);
    // The absolute folder of the running program; empty when it cannot be found.
    static std::string programFolder();
};

class DeviceInfo {
public:
    // Total system memory in MB from /proc/meminfo; 0 when unknown.
    static int64_t systemMemoryMegabytes();
    // The MemTotal line of a meminfo text, in MB; 0 when absent or malformed.
    static int64_t parseMemInfoMegabytes(const std::string& meminfo);
};

}  // namespace eng
