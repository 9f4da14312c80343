// Files and folders for the game's saved data: whole-file reads, atomic replacement, the data folders
// and the device's memory size. Game code reaches the file system only through here.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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

// The files facility's one writer thread: blocking work (writes, flushes to disk, renames) runs there in the
// order it was posted, off the frame. A job touches only what it was handed, never an object, a component or
// the bus; its result reaches the frame through what it was handed. Only the newest waiting job is kept: a
// snapshot posted while an older one still waits its turn replaces it.
class FileWriter {
public:
    using Job = std::function<void()>;

    // The writer of the process, started on its first job; at exit it finishes what is queued.
    static FileWriter& shared();

    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // Queues `job`; true when it replaced the job posted just before it, which then never runs.
    bool post(Job job);
    // Blocks until every job posted so far has run.
    void waitIdle();
    // Whether a job is queued or running.
    bool busy() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Job waiting_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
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
