// Starting a program as a child and killing it outright (SIGKILL) at a chosen moment: once a file shows up (the
// writer's temporary file, so the kill lands while a write is under way) or after a delay. Shared by the save
// kill test and the kill trials program.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ruckmill::test {

inline bool present(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Starts `args` (the program first) with its output dropped; -1 when it could not start.
inline pid_t startQuiet(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Kills the child once any of `watched` shows up and `after` more has passed, or, with nothing to watch, once
// `after` has passed since the call; false when the child ended by itself first.
inline bool killWhen(pid_t pid, const std::vector<std::string>& watched, std::chrono::microseconds after) {
    auto seen = [&watched] {
        for (const std::string& path : watched)
            if (present(path)) return true;
        return false;
    };
    auto start = std::chrono::steady_clock::now();
    bool waiting = !watched.empty();
    while (true) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        if (waiting && seen()) {
            waiting = false;
            start = std::chrono::steady_clock::now();
        }
        if (!waiting && std::chrono::steady_clock::now() - start >= after) break;
        if (waiting || after.count() > 200) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return true;
}

}  // namespace ruckmill::test
