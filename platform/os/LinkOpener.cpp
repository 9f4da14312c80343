/*
 * Vets a link, then records it or hands it to an external program. open runs the checks of refusal
 * first in either mode; outside recording, a passing address goes on to spawn as a single
 * argument, with no shell in between. spawn starts the program without waiting for it to end and
 * remembers its process id, and reapFinished collects the ended ones on the next spawn and on
 * destruction.
 */
#include "platform/os/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"

extern char** environ;

namespace eng {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Unreserved, general and sub-delimiters; '%' is checked with its two hex digits.
bool isUriChar(char c) {
    if (isAlpha(c) || isDigit(c)) return true;
    // strchr also finds the terminating zero of its list, so a zero character has to be ruled out
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr && c != '\0';
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

}  // namespace

LinkOpener& LinkOpener::get() { return Engine::current().facility<LinkOpener>(); }

LinkOpener::~LinkOpener() { reapFinished(); }

std::string LinkOpener::refusal(std::string_view url, const std::vector<std::string>& allowedHosts) {
    if (url.empty()) return "the address is empty";
    if (url.size() > MAX_LENGTH) return "the address is longer than 2048 characters";
    for (size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "a%2" the sign is at 1, and 1 + 2 reaches
            // the size 3.
            if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])) return "a broken percent escape";
            i += 2;
            continue;
        }
        if (!isUriChar(c)) return "a character outside the address alphabet";
    }
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size() || lowered(url.substr(0, scheme.size())) != scheme) return "not an https address";
    std::string_view rest = url.substr(scheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "user info in the address";
    if (authority.find('\\') != std::string_view::npos) return "a backslash in the authority";
    std::string_view host = authority;
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        // An empty port counts as wrong too: "host:" is refused, while "host:443" goes on as
        // "host".
        if (authority.substr(colon + 1) != "443") return "a port other than 443";
        host = authority.substr(0, colon);
    }
    // Only the address is lowered and the match is exact, so listed hosts must be lower case and a
    // subdomain needs its own entry.
    std::string wanted = lowered(host);
    if (std::find(allowedHosts.begin(), allowedHosts.end(), wanted) == allowedHosts.end())
        return "the host is not one the game links to";
    return {};
}

bool LinkOpener::open(std::string_view url) {
    std::string why = refusal(url, allowedHosts_);
    if (!why.empty()) {
        Log::warning("link not opened (", why, "): ", url.substr(0, 120));
        return false;
    }
    if (mode_ == Mode::Recording) {
        recorded_.emplace_back(url);
        return true;
    }
    return spawn({program_, std::string(url)});
}

bool LinkOpener::spawn(const std::vector<std::string>& argv) {
    reapFinished();
    if (argv.empty() || argv[0].empty()) {
        Log::warning("link opener: no program to start");
        return false;
    }
    // The pointers borrow from argv, which outlives the spawn call; the list ends with the null
    // that marks its end for the new program.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input and output go to the null device; descriptor 2 is left alone, so the program's error
    // messages go where the game's do.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The opener must not inherit the game's windows, sockets or save files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno.
    if (rc != 0) {
        Log::warning("link opener: could not start ", argv[0], ": ", std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void LinkOpener::reapFinished() {
    auto ended = [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Zero from waitpid means still running, so the id stays listed; ECHILD means there is no
        // such child left to collect.
        return r == pid || (r < 0 && errno == ECHILD);
    };
    children_.erase(std::remove_if(children_.begin(), children_.end(), ended), children_.end());
}

}  // namespace eng
