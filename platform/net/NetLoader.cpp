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

    // The transfer library's side of a request: after it has been handed over, touched only on the transfer thread.
    struct Wire {
        Impl* owner = nullptr;
        uint32_t id = 0;
        int64_t cap = 0;
        int64_t received = 0;
        bool statusChecked = false;
        bool paused = false;
        bool added = false;
        std::shared_ptr<PartFile> file;  // only for its flag, to stop early when the part cannot be written
        std::string failure;             // our own reason, before the library's
        CURL* easy = nullptr;
        char error[CURL_ERROR_SIZE] = {};
    };

    // The frame's side of a request.
    struct Transfer {
        uint32_t id = 0;
        std::string url;
        std::string path;  // empty: a text fetch
        FileCheck check;
        NetDone done;
        Stage stage = Stage::Receiving;
        bool handedOver = false;  // to the transfer thread
        std::string body;         // the text, or what waits to go to the worker
        std::string failure;
        std::shared_ptr<PartFile> file;
    };

    // A piece of a body on its way from the transfer thread to the frame. The ring of them is made once and
    // reused, so the hand-over neither allocates nor locks per piece.
    struct Piece {
        uint32_t id = 0;
        int32_t size = 0;
        char data[NET_PIECE_BYTES];
    };
    static constexpr uint64_t RING_PIECES = 32;

    // A request the transfer thread has finished with, reported once the frame has taken every piece before `after`.
    struct Ended {
        uint32_t id = 0;
        uint64_t after = 0;
        std::string failure;
    };

    struct Report {
        NetDone done;
        NetResult result;
    };

    explicit Impl(NetOptions o) : options(std::move(o)), ring(std::make_unique<Piece[]>(RING_PIECES)) {
        once();
        multi = curl_multi_init();
        if (multi) thread = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(wireMutex);
            stopping = true;
        }
        // The transfer thread never waits longer than one pass of the transfer library once woken.
        if (multi) curl_multi_wakeup(multi);
        if (thread.joinable()) thread.join();
        for (auto& w : handOver) cleanup(*w);
        handOver.clear();
        for (auto& t : transfers)
            if (t->file && t->stage != Stage::Finishing) worker.post([f = t->file] { f->discard(); });
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
        X509_STORE_free(store);
    }

    // ---- the frame's side ----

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
        t->id = nextId++;
        if (nextId == 0) nextId = 1;
        t->url = url;
        t->path = path;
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
        if (t->failure.empty()) {
            auto w = std::make_unique<Wire>();
            w->owner = this;
            w->id = t->id;
            w->cap = cap;
            w->file = t->file;
            t->failure = begin(*w, url);
            if (t->failure.empty()) {
                {
                    std::lock_guard lock(wireMutex);
                    handOver.push_back(std::move(w));
                }
                curl_multi_wakeup(multi);
                t->handedOver = true;
            } else {
                cleanup(*w);
            }
        }
        if (!t->failure.empty()) t->stage = Stage::Ended;
        const uint32_t id = t->id;
        transfers.push_back(std::move(t));
        return id;
    }

    // The transfer library's handle with every rule set; a reason when that cannot be done.
    std::string begin(Wire& w, const std::string& url) {
        if (!multi) return "the transfer library cannot run it";
        CURL* e = curl_easy_init();
        if (!e) return "the transfer library cannot start a transfer";
        w.easy = e;
        bool set = true;
        set &= curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects)) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)) == CURLE_OK;
        // The library reads no certificates itself; the store read by the transfer thread goes to each connection.
        set &= curl_easy_setopt(e, CURLOPT_CAINFO, nullptr) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_CAPATH, nullptr) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Impl::onTlsContext) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this) == CURLE_OK;
        // No proxy from the environment: the address rule must see the address actually reached.
        set &= curl_easy_setopt(e, CURLOPT_PROXY, "") == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        // A name still being looked up when the request is dropped is left to finish on its own: otherwise the
        // transfer thread, and so the loader's shutdown, would wait for the system's resolver.
        set &= curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs)) == CURLE_OK;
        set &=
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.lowSpeedBytesPerSecond)) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedSeconds)) == CURLE_OK;
        // Refused early when the server announces more than the cap; counted while receiving all the same.
        set &= curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(w.cap)) == CURLE_OK;
        // Pieces no larger than a slot of the ring.
        set &= curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(NET_PIECE_BYTES)) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_WRITEDATA, &w) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &Impl::onSocket) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &w) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_PRIVATE, &w) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_ERRORBUFFER, w.error) == CURLE_OK;
        set &= curl_easy_setopt(e, CURLOPT_USERAGENT, "Ruckmill") == CURLE_OK;
        if (!set) return "the transfer library refused a setting";
        return {};
    }

    Transfer* find(uint32_t id) {
        for (auto& t : transfers)
            if (t->id == id) return t.get();
        return nullptr;
    }

    // Stops the transfer without a report; the part file goes on the worker, after what was queued before.
    void drop(Transfer& t) {
        if (t.handedOver && t.stage == Stage::Receiving) {
            {
                std::lock_guard lock(wireMutex);
                cancels.push_back(t.id);
            }
            curl_multi_wakeup(multi);
        }
        if (t.file && t.stage != Stage::Finishing) worker.post([f = t.file] { f->discard(); });
    }

    void cancel(uint32_t id) {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->id == id; });
        if (it == transfers.end()) return;
        drop(**it);
        transfers.erase(it);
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

    // Takes pieces off the ring in the order they arrived until the poll's bound is spent; a piece of a request
    // cancelled meanwhile is only let go.
    void takePieces() {
        uint64_t head = ringHead.load(std::memory_order_relaxed);
        const uint64_t tail = ringTail.load(std::memory_order_acquire);
        const uint64_t first = head;
        for (; head < tail; ++head) {
            const Piece& p = ring[head % RING_PIECES];
            Transfer* t = find(p.id);
            if (t && t->stage == Stage::Receiving) {
                if (budget <= 0) break;
                if (t->file && t->body.capacity() < static_cast<size_t>(NET_PIECE_BYTES)) t->body = takeBuffer();
                t->body.append(p.data, static_cast<size_t>(p.size));
                budget -= p.size;
                taken += p.size;
            }
        }
        if (head == first) return;
        ringHead.store(head);
        if (wantsRoom.exchange(false)) curl_multi_wakeup(multi);
    }

    void poll() {
        budget = options.bytesPerPoll;
        taken = 0;
        takePieces();
        {
            std::lock_guard lock(wireMutex);
            for (Ended& e : ends) pendingEnds.push_back(std::move(e));
            ends.clear();
        }
        // A request has ended once the frame holds all it received.
        const uint64_t head = ringHead.load(std::memory_order_relaxed);
        size_t settled = 0;
        for (; settled < pendingEnds.size() && pendingEnds[settled].after <= head; ++settled) {
            Transfer* t = find(pendingEnds[settled].id);
            if (!t || t->stage != Stage::Receiving) continue;
            if (t->failure.empty()) t->failure = std::move(pendingEnds[settled].failure);
            t->stage = Stage::Ended;
        }
        pendingEnds.erase(pendingEnds.begin(), pendingEnds.begin() + static_cast<std::ptrdiff_t>(settled));
        {
            std::lock_guard lock(notesMutex);
            arrived.swap(notes);
        }
        std::vector<Report> reports;
        for (Note& note : arrived) {
            auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->id == note.id; });
            if (it == transfers.end()) continue;
            report(reports, **it, note.ok, std::move(note.reason));
            transfers.erase(it);
        }
        arrived.clear();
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

    // ---- the transfer thread ----

    // Reading the system's bundle takes tens of milliseconds, which must never fall inside a frame.
    void loadTrust() {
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
        store = X509_STORE_new();
        bool loaded = false;
        if (store && !file.empty()) loaded = X509_STORE_load_file(store, file.c_str()) == 1;
        if (store && !loaded && !folder.empty()) loaded = X509_STORE_load_path(store, folder.c_str()) == 1;
        if (!loaded)
            Log::warning("net: cannot read the trusted certificates (", file.empty() ? folder : file,
                         "); no server will be trusted");
    }

    static CURLcode onTlsContext(CURL*, void* context, void* user) {
        X509_STORE* store = static_cast<Impl*>(user)->store;
        if (!store) return CURLE_SSL_CACERT_BADFILE;
        SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), store);
        return CURLE_OK;
    }

    uint64_t room() const { return RING_PIECES - (ringTail.load(std::memory_order_relaxed) - ringHead.load()); }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        Wire& w = *static_cast<Wire*>(user);
        Impl& impl = *w.owner;
        const size_t bytes = size * count;
        if (!w.statusChecked) {
            long status = 0;
            curl_easy_getinfo(w.easy, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) {
                w.failure = "status " + std::to_string(status);
                return 0;
            }
            w.statusChecked = true;
        }
        if (w.file && w.file->writeFailed) {
            w.failure = "the part file cannot be written";
            return 0;
        }
        if (w.received + static_cast<int64_t>(bytes) > w.cap) {
            w.failure = "the body is over the cap of " + std::to_string(w.cap) + " bytes";
            return 0;
        }
        const uint64_t pieces = (bytes + NET_PIECE_BYTES - 1) / NET_PIECE_BYTES;
        if (pieces > RING_PIECES) {
            w.failure = "the transfer library handed over more than fits";
            return 0;
        }
        if (impl.room() < pieces) {
            // Held by the library until the frame has made room; the frame wakes this thread when it does.
            w.paused = true;
            impl.wantsRoom.store(true);
            return CURL_WRITEFUNC_PAUSE;
        }
        uint64_t tail = impl.ringTail.load(std::memory_order_relaxed);
        for (size_t done = 0; done < bytes; ++tail) {
            Piece& p = impl.ring[tail % RING_PIECES];
            const size_t n = std::min(bytes - done, static_cast<size_t>(NET_PIECE_BYTES));
            p.id = w.id;
            p.size = static_cast<int32_t>(n);
            std::memcpy(p.data, data + done, n);
            done += n;
        }
        impl.ringTail.store(tail, std::memory_order_release);
        w.received += static_cast<int64_t>(bytes);
        return bytes;
    }

    static curl_socket_t onSocket(void* user, curlsocktype, struct curl_sockaddr* address) {
        Wire& w = *static_cast<Wire*>(user);
        if (!w.owner->options.testOnlyAllowPrivateAddresses) {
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
                w.failure = "refused a loopback, private or reserved address";
                return CURL_SOCKET_BAD;
            }
        }
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    void cleanup(Wire& w) {
        if (!w.easy) return;
        if (w.added) curl_multi_remove_handle(multi, w.easy);
        curl_easy_cleanup(w.easy);
        w.easy = nullptr;
        w.added = false;
    }

    // Told to the frame after every piece already in the ring.
    void ended(std::vector<std::unique_ptr<Wire>>::iterator it, std::string failure) {
        cleanup(**it);
        Ended e;
        e.id = (*it)->id;
        e.after = ringTail.load(std::memory_order_relaxed);
        e.failure = std::move(failure);
        wires.erase(it);
        std::lock_guard lock(wireMutex);
        ends.push_back(std::move(e));
    }

    std::string reasonOf(Wire& w, CURLcode code) {
        if (!w.failure.empty()) return w.failure;
        if (code != CURLE_OK)
            return std::string(curl_easy_strerror(code)) + (w.error[0] ? std::string(": ") + w.error : "");
        long status = 0;
        curl_easy_getinfo(w.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) return "status " + std::to_string(status);
        return {};
    }

    void run() {
        loadTrust();
        std::vector<std::unique_ptr<Wire>> arrivals;
        std::vector<uint32_t> stops;
        for (;;) {
            {
                std::lock_guard lock(wireMutex);
                if (stopping) break;
                arrivals.swap(handOver);
                stops.swap(cancels);
            }
            for (auto& w : arrivals) {
                wires.push_back(std::move(w));
                Wire& n = *wires.back();
                if (curl_multi_add_handle(multi, n.easy) == CURLM_OK) {
                    n.added = true;
                    continue;
                }
                ended(wires.end() - 1, "the transfer library cannot run it");
            }
            arrivals.clear();
            for (uint32_t id : stops) {
                auto it = std::find_if(wires.begin(), wires.end(), [&](auto& w) { return w->id == id; });
                if (it == wires.end()) continue;
                cleanup(**it);
                wires.erase(it);
            }
            stops.clear();
            if (room() > 0) {
                for (auto& w : wires) {
                    if (!w->paused) continue;
                    w->paused = false;
                    // May hand over the held piece at once, inside this call.
                    curl_easy_pause(w->easy, CURLPAUSE_CONT);
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it =
                    std::find_if(wires.begin(), wires.end(), [&](auto& w) { return w->easy == msg->easy_handle; });
                if (it != wires.end()) ended(it, reasonOf(**it, msg->data.result));
            }
            // The frame may have made room before this thread asked for it; then there is nothing to wait for.
            const bool held = std::any_of(wires.begin(), wires.end(), [](auto& w) { return w->paused; });
            if (held && room() > 0) continue;
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& w : wires) cleanup(*w);
        wires.clear();
    }

    NetOptions options;
    CURLM* multi = nullptr;

    // The frame's.
    std::vector<std::unique_ptr<Transfer>> transfers;
    uint32_t nextId = 1;
    int64_t budget = 0;
    int64_t taken = 0;
    int64_t lastTaken = 0;
    std::vector<Ended> pendingEnds;
    std::vector<Note> arrived;

    // Between the frame and the transfer thread.
    std::unique_ptr<Piece[]> ring;
    std::atomic<uint64_t> ringHead{0};  // moved on by the frame
    std::atomic<uint64_t> ringTail{0};  // moved on by the transfer thread
    std::atomic<bool> wantsRoom{false};
    std::mutex wireMutex;
    std::vector<std::unique_ptr<Wire>> handOver;
    std::vector<uint32_t> cancels;
    std::vector<Ended> ends;
    bool stopping = false;

    // The transfer thread's.
    std::vector<std::unique_ptr<Wire>> wires;
    X509_STORE* store = nullptr;

    // Between the frame and the worker.
    std::mutex notesMutex;
    std::vector<Note> notes;
    static constexpr size_t SPARE_BUFFERS = 4;
    std::mutex spareMutex;
    std::vector<std::string> spare;

    std::thread thread;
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
