// Downloads over HTTPS for the things the game takes from outside: small texts into memory and files into the
// data folder. The transfers (the TLS handshake included) run on the facility's own thread and the files are
// written on its worker; the frame's poll only takes what arrived, so nothing here ever waits on the network or
// the disk inside a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// The largest bodies the game takes: a settings document and a video.
inline constexpr int64_t SETTINGS_BYTE_CAP = 64 * 1024;
inline constexpr int64_t VIDEO_BYTE_CAP = 32 * 1024 * 1024;
// One piece handed over by the transfer thread; a poll may take this much beyond its bound.
inline constexpr int64_t NET_PIECE_BYTES = 16 * 1024;

struct NetOptions {
    // Bytes taken off the network per poll, over all transfers; the rest waits for the next frame.
    int64_t bytesPerPoll = 128 * 1024;
    int connectTimeoutMs = 15000;
    // A transfer slower than this many bytes a second for that many seconds is given up.
    int lowSpeedBytesPerSecond = 512;
    int lowSpeedSeconds = 30;
    int maxRedirects = 3;
    // Tests only: trust this certificate file instead of the system's store (verification stays on) ...
    std::string testOnlyCaFile;
    // ... and let them reach their own server on 127.0.0.1.
    bool testOnlyAllowPrivateAddresses = false;
};

struct NetResult {
    bool ok = false;
    std::string reason;  // why not, in a few words
    std::string path;    // a download: the file now in place
    std::string body;    // a text fetch: the whole body
};

// Runs on the facility's worker with the finished part file; false (and a reason) refuses it.
using FileCheck = std::function<bool(const std::string& path, std::string& reason)>;
// Called from `poll`, on the frame, a later frame than the request.
using NetDone = std::function<void(const NetResult&)>;

class NetLoader {
public:
    explicit NetLoader(NetOptions options = {});
    ~NetLoader();
    NetLoader(const NetLoader&) = delete;
    NetLoader& operator=(const NetLoader&) = delete;

    // A text of at most `maxBytes` into memory. Returns the request's id (never 0).
    uint32_t fetchText(const std::string& url, int64_t maxBytes, NetDone done);
    // A file of at most `maxBytes` to `path`, through "path.part": the part file is flushed, checked and only then
    // renamed over `path`, so an older good file stays until a new one has passed. A download still running for
    // the same path is cancelled first (without a report).
    uint32_t download(const std::string& url, const std::string& path, int64_t maxBytes, FileCheck check, NetDone done);
    // Stops a request; its done is never called. Its part file is removed on the worker.
    void cancel(uint32_t id);
    // Removes a part file an earlier run left behind (on the worker), unless that path is downloading now.
    void clearStalePart(const std::string& path);

    // Once a frame: takes what the transfer thread received (within the bound), hands it to the worker and
    // reports what has ended.
    void poll();

    // Nothing running and nothing left on the worker.
    bool idle() const;
    bool downloading(const std::string& path) const;
    // Body bytes taken off the network by the last poll.
    int64_t lastPollBytes() const;

    static std::string partPath(const std::string& path) { return path + ".part"; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Loopback, private, link-local, shared, multicast and reserved addresses, IPv4 or IPv6 in numeric form (an
// IPv4 address mapped into IPv6 counts as itself). Text that is no address counts as private too.
bool isPrivateAddress(std::string_view numeric);

}  // namespace eng
