/*
 * Reads whole files, replaces them through a temporary file, shifts numbered copies and runs a
 * single background writer, on plain POSIX calls. Failures come back as a result, in most places
 * with a reason text. FileWriter has one slot for the waiting job and one thread: post fills the
 * slot and wakes the thread, run empties it and works with the mutex released, and waitIdle sleeps
 * until nothing is waiting or running. The mutex guards the slot and both flags.
 */
#include "platform/os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/os/AllocationCounter.h"

namespace eng {
namespace {
// Must run before any clean-up call, since close or unlink may overwrite the errno it reads.
std::string reason(const char* step, const std::string& path) {
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

// "saves/a.txt" gives "saves", "a.txt" gives "." and "/a.txt" gives "/", so there is a folder to
// open in each case.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

bool Files::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadResult Files::read(const std::string& path, std::string& out, std::string& error) {
    // Not blocking: a pipe or a device in the file's place is refused below instead of hanging the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is itself no folder, so nothing can exist there:
        // missing, not unreadable.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = reason("cannot open", path);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = reason("cannot inspect", path);
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + (S_ISDIR(st.st_mode) ? " is a folder" : " is no regular file");
        ::close(fd);
        return ReadResult::Unreadable;
    }
    std::string text;
    char buf[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = reason("cannot read", path);
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // Handed over only after the end was reached, so a failed read leaves the caller's text
    // untouched.
    out = std::move(text);
    return ReadResult::Read;
}

bool Files::readAll(const std::string& path, std::string& out) {
    std::string error;
    return read(path, out, error) == ReadResult::Read;
}

bool Files::writeAtomically(const std::string& path, const std::string& text, std::string& error,
                            const std::string& moveOldTo) {
    // Beside the target because rename does not work across file systems.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = reason("cannot create", temp);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = reason("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // write may take fewer bytes than asked: with 10 to write and 6 taken, the next round
        // sends the last 4.
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = reason("cannot flush", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = reason("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    // Moved aside only now, so the old file is missing for no longer than between two renames.
    bool movedAside = false;
    if (!moveOldTo.empty()) {
        // ENOENT is no failure here: on a first save there is no old file to move.
        if (::rename(path.c_str(), moveOldTo.c_str()) == 0) {
            movedAside = true;
        } else if (errno != ENOENT) {
            error = reason("cannot move aside", path);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason("cannot rename over", path);
        // The old file goes back only if this call moved it; error already holds the reason of the
        // failed rename.
        if (movedAside) ::rename(moveOldTo.c_str(), path.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::makeFolders(const std::string& path) {
    std::string error;
    return makeFolders(path, error);
}

bool Files::makeFolders(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A separate code, so the check cannot wipe the reason that creating the folders gave.
    std::error_code probe;
    if (std::filesystem::is_directory(path, probe)) return true;
    error = ec ? ec.message() : "not a folder";
    return false;
}

// With keep 3 and path and path.1 taken, slot is 2: path.1 moves to path.2, then path to path.1.
// With path.2 taken too, slot reaches 3, path.2 is deleted and the same two renames follow.
bool Files::makeRoomForCopy(const std::string& path, int keep, std::string& error) {
    auto name = [&](int i) { return i == 0 ? path : path + "." + std::to_string(i); };
    auto taken = [](const std::string& p) {
        struct stat st {};
        // lstat sees a dangling link as taken, and a name that cannot be inspected counts as taken
        // rather than free.
        return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
    };
    if (keep < 1) keep = 1;
    int slot = 0;
    while (slot < keep && taken(name(slot))) ++slot;
    if (slot == keep) {
        slot = keep - 1;
        if (::unlink(name(slot).c_str()) != 0 && errno != ENOENT) {
            error = reason("cannot drop the oldest copy", name(slot));
            return false;
        }
    }
    // From the highest slot down, so each rename lands on a name just vacated instead of
    // overwriting a copy.
    for (int i = slot; i > 0; --i) {
        if (::rename(name(i - 1).c_str(), name(i).c_str()) != 0) {
            error = reason("cannot move the copy", name(i - 1));
            return false;
        }
    }
    return true;
}

std::string Files::canonical(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return path;
    return p.string();
}

FileWriter& FileWriter::shared() {
    static FileWriter writer;
    return writer;
}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or run could test its condition, miss the wake-up and sleep on
        // while join waits.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool FileWriter::post(Job job) {
    bool replaced = false;
    {
        std::lock_guard lock(mutex_);
        replaced = static_cast<bool>(waiting_);
        waiting_ = std::move(job);
        // Started here rather than at start-up: a run that never saves has no thread.
        if (!thread_.joinable()) thread_ = std::thread(&FileWriter::run, this);
    }
    wake_.notify_one();
    return replaced;
}

void FileWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

bool FileWriter::busy() const {
    std::lock_guard lock(mutex_);
    return waiting_ || running_;
}

void FileWriter::run() {
    AllocationCounter::ignoreThisThread();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping still runs the last job: leaving the game must not lose its newest save.
        if (!waiting_) return;
        Job job = std::move(waiting_);
        // A moved-from function is in an unspecified state, so the slot is emptied explicitly: its
        // truth value is what the other methods test.
        waiting_ = nullptr;
        running_ = true;
        // Released while the job runs, so post and busy need not wait for disk work.
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports through what it was handed; one that failed to finish simply reports nothing.
        }
        // Whatever the job itself still holds is destroyed before the writer reports idle, and
        // outside the mutex.
        job = nullptr;
        lock.lock();
        running_ = false;
        if (!waiting_) idle_.notify_all();
    }
}

std::string DataFolders::userDataFolder(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + app;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + app;
    return {};
}

std::string DataFolders::programFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute()) return {};
    return exe.parent_path().string();
}

int64_t DeviceInfo::parseMemInfoMegabytes(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // Skips the nine characters of the label; "MemTotal: 16384000 kB" then yields 16000. A
        // missing unit is accepted, a different one is not.
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        std::string unit;
        if (!(fields >> kb) || kb <= 0) return 0;
        fields >> unit;
        if (!unit.empty() && unit != "kB") return 0;
        return kb / 1024;
    }
    return 0;
}

int64_t DeviceInfo::systemMemoryMegabytes() {
    std::string text;
    if (!Files::readAll("/proc/meminfo", text)) return 0;
    return parseMemInfoMegabytes(text);
}

}  // namespace eng
