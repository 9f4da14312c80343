#include "platform/net/NetLoader.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/NetAddress.h"
#include "platform/os/Log.h"

namespace eng {
namespace {

std::string systemReason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + " (" + std::strerror(errno) + ")";
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An address for the log: never the whole of an unbounded text.
std::string shortUrl(const std::string& url) { return url.size() <= 120 ? url : url.substr(0, 117) + "..."; }

// The part file of one download. Touched only on the worker, but for the flag the frame reads to stop early.
struct PartFile {
    std::string path;
    std::string part;
    int fd = -1;
    bool failed = false;
    std::string reason;
    std::atomic<bool> writeFailed{false};

    void fail(std::string why) {
        if (!failed) reason = std::move(why);
        failed = true;
        writeFailed = true;
    }
    void discard() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        ::unlink(part.c_str());
    }
};

// The facility's own worker: jobs in the order they were posted, every one of them (writes must not be lost).
class Worker {
public:
    using Job = std::function<void()>;
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void post(Job job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_one();
    }
    bool busy() const {
        std::lock_guard lock(mutex_);
        return running_ || !jobs_.empty();
    }

private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                running_ = true;
            }
            job();
            std::lock_guard lock(mutex_);
            running_ = false;
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// The certificates to trust. Read on the worker: parsing the system's bundle takes tens of milliseconds, which
// the transfer library would otherwise spend inside the frame that makes the first connection.
struct TrustStore {
    std::mutex mutex;
    X509_STORE* store = nullptr;
    bool ready = false;
    TrustStore() = default;
    TrustStore(const TrustStore&) = delete;
    TrustStore& operator=(const TrustStore&) = delete;
    ~TrustStore() { X509_STORE_free(store); }
};

struct Note {
    uint32_t id;
    bool ok;
    std::string reason;
};

void once() {
    static std::once_flag flag;
    std::call_once(flag, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A peer that closes first must end the transfer, not the game: the TLS layer writes to sockets with
        // plain writes, and the transfer library leaves the signal to us once told not to touch signals.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

}  // namespace

std::string refusedUrl(const std::string& url) {
    if (url.size() > MAX_URL_LENGTH) return "the address is too long";
    if (url.rfind("https://", 0) != 0) return "not an https address";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return "the address holds blanks or control characters";
    return {};
}

struct NetLoader::Impl {
    enum class Stage { Receiving, Ended, Finishing };

    struct Transfer {
        Impl* owner = nullptr;
        uint32_t id = 0;
        std::string url;
        std::string path;  // empty: a text fetch
        int64_t cap = 0;
        int64_t received = 0;
        FileCheck check;
        NetDone done;
        CURL* easy = nullptr;
        Stage stage = Stage::Receiving;
        bool statusChecked = false;
        bool paused = false;
        bool added = false;   // to the transfer library's running set, once the trusted certificates are read
        std::string body;     // the text, or what waits to go to the worker
        std::string failure;  // our own reason, before the library's
        std::shared_ptr<PartFile> file;
        char error[CURL_ERROR_SIZE] = {};
    };

    struct Report {
        NetDone done;
        NetResult result;
    };

    explicit Impl(NetOptions o) : options(std::move(o)) {
        once();
        multi = curl_multi_init();
        std::string file = options.testOnlyCaFile, folder;
        if (file.empty()) {
            // Where the transfer library itself would have looked.
            if (CURL* probe = curl_easy_init()) {
                char* path = nullptr;
                if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path) file = path;
                path = nullptr;
                if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path) folder = path;
                curl_easy_cleanup(probe);
            }
        }
        worker.post([t = &trust, file, folder] {
            X509_STORE* store = X509_STORE_new();
            bool loaded = false;
            if (store && !file.empty()) loaded = X509_STORE_load_file(store, file.c_str()) == 1;
            if (store && !loaded && !folder.empty()) loaded = X509_STORE_load_path(store, folder.c_str()) == 1;
            if (!loaded)
                Log::warning("net: cannot read the trusted certificates (", file.empty() ? folder : file,
                             "); no server will be trusted");
            std::lock_guard lock(t->mutex);
            t->store = store;
            t->ready = true;
        });
    }

    bool trustReady() {
        std::lock_guard lock(trust.mutex);
        return trust.ready;
    }

    ~Impl() {
        for (auto& t : transfers) drop(*t);
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    uint32_t start(const std::string& url, bool wantsFile, const std::string& path, int64_t cap, FileCheck check,
                   NetDone done) {
        if (!path.empty()) {
            auto running = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->path == path; });
            if (running != transfers.end()) {
                Log::info("net: a new download of ", path, " replaces the one still running");
                cancel((*running)->id);
            }
        }
        auto t = std::make_unique<Transfer>();
        t->owner = this;
        t->id = nextId++;
        if (nextId == 0) nextId = 1;
        t->url = url;
        t->path = path;
        t->cap = cap;
        t->check = std::move(check);
        t->done = std::move(done);
        if (!path.empty()) {
            t->file = std::make_shared<PartFile>();
            t->file->path = path;
            t->file->part = partPath(path);
            worker.post([f = t->file] {
                // A part file left by an earlier run is never taken for the start of this one.
                ::unlink(f->part.c_str());
                f->fd = ::open(f->part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (f->fd < 0) f->fail(systemReason("cannot create", f->part));
            });
        }
        t->failure = refusedUrl(url);
        if (t->failure.empty() && wantsFile && path.empty()) t->failure = "no file named to download into";
        if (t->failure.empty()) t->failure = begin(*t);
        if (!t->failure.empty()) {
            if (t->easy) curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            t->stage = Stage::Ended;
        }
        const uint32_t id = t->id;
        transfers.push_back(std::move(t));
        return id;
    }

    // The transfer library's handle with every rule set; a reason when that cannot be done.
    std::string begin(Transfer& t) {
        CURL* e = curl_easy_init();
        if (!e) return "the transfer library cannot start a transfer";
        t.easy = e;
        bool set = true;
        set &= curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects)) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)) == CURLE_OK;
        // The library reads no certificates itself; the store read on the worker is handed to each connection.
        set &= curl_easy_setopt(e, CURLOPT_CAINFO, nullptr) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_CAPATH, nullptr) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Impl::onTlsContext) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this) == CURLE_OK;
        // No proxy from the environment: the address rule must see the address actually reached.
        set &= curl_easy_setopt(e, CURLOPT_PROXY, "") == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs)) == CURLE_OK;
        set &=
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.lowSpeedBytesPerSecond)) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedSeconds)) == CURLE_OK;
        // Refused early when the server announces more than the cap; counted while receiving all the same.
        set &= curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap)) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &Impl::onSocket) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &t) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_USERAGENT, "Ruckmill") == CURLE_OK;
        if (!set) return "the transfer library refused a setting";
        if (!multi) return "the transfer library cannot run it";
        return {};
    }

    static CURLcode onTlsContext(CURL*, void* context, void* user) {
        TrustStore& t = static_cast<Impl*>(user)->trust;
        std::lock_guard lock(t.mutex);
        if (!t.store) return CURLE_SSL_CACERT_BADFILE;
        SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), t.store);
        return CURLE_OK;
    }

    // Transfers wait for the trusted certificates before they connect.
    void addWaiting() {
        if (!trustReady()) return;
        for (auto& t : transfers) {
            if (t->added || !t->easy || t->stage != Stage::Receiving) continue;
            if (curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
                t->added = true;
                continue;
            }
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            t->failure = "the transfer library cannot run it";
            t->stage = Stage::Ended;
        }
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        Transfer& t = *static_cast<Transfer*>(user);
        Impl& impl = *t.owner;
        const size_t bytes = size * count;
        if (!t.statusChecked) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) {
                t.failure = "status " + std::to_string(status);
                return 0;
            }
            t.statusChecked = true;
        }
        if (t.file && t.file->writeFailed) {
            t.failure = "the part file cannot be written";
            return 0;
        }
        if (t.received + static_cast<int64_t>(bytes) > t.cap) {
            t.failure = "the body is over the cap of " + std::to_string(t.cap) + " bytes";
            return 0;
        }
        if (impl.budget <= 0) {
            t.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        if (t.file && t.body.capacity() < static_cast<size_t>(NET_PIECE_BYTES)) t.body = impl.takeBuffer();
        t.body.append(data, bytes);
        t.received += static_cast<int64_t>(bytes);
        impl.budget -= static_cast<int64_t>(bytes);
        impl.taken += static_cast<int64_t>(bytes);
        return bytes;
    }

    static curl_socket_t onSocket(void* user, curlsocktype, struct curl_sockaddr* address) {
        Transfer& t = *static_cast<Transfer*>(user);
        if (!t.owner->options.testOnlyAllowPrivateAddresses) {
            bool refused = true;
            if (address->family == AF_INET) {
                sockaddr_in in{};
                std::memcpy(&in, &address->addr, sizeof in);
                refused = isPrivateV4(ntohl(in.sin_addr.s_addr));
            } else if (address->family == AF_INET6) {
                sockaddr_in6 in6{};
                std::memcpy(&in6, &address->addr, sizeof in6);
                refused = isPrivateV6(in6.sin6_addr.s6_addr);
            }
            if (refused) {
                t.failure = "refused a loopback, private or reserved address";
                return CURL_SOCKET_BAD;
            }
        }
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    // Stops the transfer without a report; the part file goes on the worker, after what was queued before.
    void drop(Transfer& t) {
        if (t.easy) {
            if (multi && t.added) curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.file && t.stage != Stage::Finishing) worker.post([f = t.file] { f->discard(); });
    }

    void cancel(uint32_t id) {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->id == id; });
        if (it == transfers.end()) return;
        drop(**it);
        transfers.erase(it);
    }

    void ended(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (t.failure.empty() && code != CURLE_OK)
            t.failure = std::string(curl_easy_strerror(code)) + (t.error[0] ? std::string(": ") + t.error : "");
        if (t.failure.empty() && status != 200) t.failure = "status " + std::to_string(status);
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        t.stage = Stage::Ended;
    }

    // A download has ended on the network: the rest of its bytes, then the flush, the check and the rename.
    void finish(Transfer& t) {
        t.stage = Stage::Finishing;
        if (!t.body.empty()) post(t, std::move(t.body));
        t.body.clear();
        worker.post([this, f = t.file, id = t.id, failure = t.failure, check = t.check] {
            if (!failure.empty()) f->fail(failure);
            if (!f->failed && ::fsync(f->fd) != 0) f->fail(systemReason("cannot flush", f->part));
            if (!f->failed) {
                const int fd = f->fd;
                f->fd = -1;
                if (::close(fd) != 0) f->fail(systemReason("cannot close", f->part));
            }
            std::string refused;
            if (!f->failed && check && !check(f->part, refused))
                f->fail("the check refused it" + (refused.empty() ? std::string() : ": " + refused));
            if (!f->failed && ::rename(f->part.c_str(), f->path.c_str()) != 0)
                f->fail(systemReason("cannot rename over", f->path));
            if (f->failed) {
                f->discard();
            } else {
                const int dir = ::open(folderOf(f->path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (dir >= 0) {
                    ::fsync(dir);
                    ::close(dir);
                }
            }
            std::lock_guard lock(notesMutex);
            notes.push_back({id, !f->failed, f->reason});
        });
    }

    void post(Transfer& t, std::string bytes) {
        worker.post([this, f = t.file, bytes = std::move(bytes)]() mutable {
            size_t done = 0;
            while (!f->failed && f->fd >= 0 && done < bytes.size()) {
                const ssize_t n = ::write(f->fd, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0)
                    f->fail(systemReason("cannot write", f->part));
                else
                    done += static_cast<size_t>(n);
            }
            // Started towards the disk as it comes, so dirty pages never pile up for the final flush.
            if (!f->failed && f->fd >= 0) ::sync_file_range(f->fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            giveBack(std::move(bytes));
        });
    }

    // Buffers go back and forth between the frame and the worker: a fresh one would cost the frame a page
    // fault for every page it fills.
    void giveBack(std::string buffer) {
        buffer.clear();
        std::lock_guard lock(spareMutex);
        if (spare.size() < SPARE_BUFFERS) spare.push_back(std::move(buffer));
    }
    std::string takeBuffer() {
        std::string buffer;
        {
            std::lock_guard lock(spareMutex);
            if (!spare.empty()) {
                buffer = std::move(spare.back());
                spare.pop_back();
            }
        }
        buffer.reserve(static_cast<size_t>(std::max<int64_t>(options.bytesPerPoll, 0) + NET_PIECE_BYTES));
        return buffer;
    }

    void report(std::vector<Report>& out, Transfer& t, bool ok, std::string reason) {
        if (!ok) Log::warning("net: ", shortUrl(t.url), ": ", reason);
        Report r;
        r.done = std::move(t.done);
        r.result.ok = ok;
        r.result.reason = std::move(reason);
        if (ok && t.file) r.result.path = t.path;
        if (ok && !t.file) r.result.body = std::move(t.body);
        out.push_back(std::move(r));
    }

    void poll() {
        budget = options.bytesPerPoll;
        taken = 0;
        addWaiting();
        for (auto& t : transfers) {
            if (!t->paused || !t->easy) continue;
            t->paused = false;
            // May hand over the held piece at once, inside this call, which counts against this poll.
            curl_easy_pause(t->easy, CURLPAUSE_CONT);
        }
        int running = 0;
        if (multi) curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = multi ? curl_multi_info_read(multi, &left) : nullptr) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (t) ended(*t, msg->data.result);
        }
        std::vector<Note> arrived;
        {
            std::lock_guard lock(notesMutex);
            arrived.swap(notes);
        }
        std::vector<Report> reports;
        for (const Note& note : arrived) {
            auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->id == note.id; });
            if (it == transfers.end()) continue;
            report(reports, **it, note.ok, note.reason);
            transfers.erase(it);
        }
        for (auto it = transfers.begin(); it != transfers.end();) {
            Transfer& t = **it;
            if (t.file && t.stage == Stage::Receiving && !t.body.empty()) {
                post(t, std::move(t.body));
                t.body.clear();
            }
            if (t.stage == Stage::Ended && t.file) finish(t);
            if (t.stage == Stage::Ended && !t.file) {
                report(reports, t, t.failure.empty(), t.failure);
                it = transfers.erase(it);
                continue;
            }
            ++it;
        }
        lastTaken = taken;
        // Last, with the list settled: a report may start the next request.
        for (Report& r : reports)
            if (r.done) r.done(r.result);
    }

    NetOptions options;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    uint32_t nextId = 1;
    int64_t budget = 0;
    int64_t taken = 0;
    int64_t lastTaken = 0;
    std::mutex notesMutex;
    std::vector<Note> notes;
    static constexpr size_t SPARE_BUFFERS = 4;
    std::mutex spareMutex;
    std::vector<std::string> spare;
    TrustStore trust;
    // Last, so it is stopped (after finishing its queue) before anything its jobs touch.
    Worker worker;
};

NetLoader::NetLoader(NetOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
NetLoader::~NetLoader() = default;

uint32_t NetLoader::fetchText(const std::string& url, int64_t maxBytes, NetDone done) {
    return impl_->start(url, false, {}, maxBytes, nullptr, std::move(done));
}

uint32_t NetLoader::download(const std::string& url, const std::string& path, int64_t maxBytes, FileCheck check,
                             NetDone done) {
    return impl_->start(url, true, path, maxBytes, std::move(check), std::move(done));
}

void NetLoader::cancel(uint32_t id) { impl_->cancel(id); }
void NetLoader::clearStalePart(const std::string& path) {
    if (path.empty() || downloading(path)) return;
    impl_->worker.post([part = partPath(path)] { ::unlink(part.c_str()); });
}

void NetLoader::poll() { impl_->poll(); }
bool NetLoader::idle() const { return impl_->transfers.empty() && !impl_->worker.busy(); }

bool NetLoader::downloading(const std::string& path) const {
    return std::any_of(impl_->transfers.begin(), impl_->transfers.end(),
                       [&](const auto& t) { return !path.empty() && t->path == path; });
}

int64_t NetLoader::lastPollBytes() const { return impl_->lastTaken; }

}  // namespace eng
