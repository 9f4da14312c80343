// A small HTTPS server for the network tests, on 127.0.0.1 at a port of the system's choosing, with a
// certificate made when it starts (written out for the client to trust). Each path answers as its route says.
// Bounded: it serves at most `maxConnections` connections and stops by itself after `life`.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

struct TestRoute {
    enum class Mode {
        Whole,        // the response as given
        Truncated,    // announces more body than it sends, then closes
        Stalled,      // sends the head and a little body, then nothing until the server stops
        Paced,        // the body in small pieces with a short pause between them
        Unannounced,  // no length in the head: the body ends when the connection closes
    };
    std::string status = "200 OK";
    std::string headers;  // extra header lines, each ending in "\r\n"
    std::string body;
    Mode mode = Mode::Whole;
};

// One thread accepts and each connection gets a thread of its own, so a stalled answer does not
// hold up other requests.
class HttpsTestServer {
public:
    // The certificate and ctx_ are made before the acceptor starts, because the connection threads
    // build their sessions from ctx_. Throws when the key, the certificate file or the listening
    // socket cannot be had.
    explicit HttpsTestServer(const std::string& folder, int maxConnections = 64,
                             std::chrono::seconds life = std::chrono::seconds(120))
        : maxConnections_(maxConnections), deadline_(std::chrono::steady_clock::now() + life) {
        makeCertificate(folder);
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0)
            throw std::runtime_error("test server: cannot listen on 127.0.0.1");
        // Port 0 left the choice to bind, so the real number is read back for the URLs.
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The socket already listens, so a client may connect as soon as the constructor returns,
        // even before this thread first polls.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    // The order matters: the flag ends the loops, the acceptor is joined so that connections_ no
    // longer grows, and ctx_ is freed only after the threads using it are done.
    ~HttpsTestServer() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (std::thread& t : connections_)
            if (t.joinable()) t.join();
        ::close(listen_);
        SSL_CTX_free(ctx_);
    }

    // The threads hold this pointer, so the object must stay where it was made.
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // Replaces an earlier route for the same path; a request already being answered keeps the copy
    // it took.
    void route(const std::string& path, TestRoute r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    // Same port, which speaks only TLS, so a plain HTTP request fails in the handshake and is not
    // counted.
    std::string plainUrl(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& caFile() const { return caFile_; }
    // Requests whose head was read, per path.
    int requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        // find rather than [], which could not be used on a const map and would add an entry for a
        // path nobody requested.
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    // The certificate is its own issuer and signed with its own key, so the one file serves the
    // client as the authority to trust.
    void makeCertificate(const std::string& folder) {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (!key || !cert) throw std::runtime_error("test server: cannot make a key");
        // Versions count from zero: 2 means X.509 v3, which the extensions below need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago, so a small clock difference does not make it not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        // Clients match the address in the URL against subjectAltName; the CA entries let the
        // certificate act as a trust root.
        const char* exts[][2] = {{"basicConstraints", "critical,CA:TRUE"},
                                 {"keyUsage", "critical,digitalSignature,keyCertSign"},
                                 {"subjectAltName", "IP:127.0.0.1"}};
        for (auto& e : exts) {
            X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &v3, e[0], e[1]);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers the fields set above, so signing comes after them.
        X509_sign(cert, key, EVP_sha256());
        caFile_ = folder + "/test-ca.pem";
        FILE* f = std::fopen(caFile_.c_str(), "w");
        if (!f) throw std::runtime_error("test server: cannot write " + caFile_);
        PEM_write_X509(f, cert);
        std::fclose(f);
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx_, cert);
        SSL_CTX_use_PrivateKey(ctx_, key);
        // The context holds its own references to both, so the local ones can go.
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    void acceptLoop() {
        int served = 0;
        while (!stop_ && served < maxConnections_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{listen_, POLLIN, 0};
            // Waiting at most 50 ms at a time lets the loop notice stop_ and the deadline when
            // nobody connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // Counts accepted connections, including those whose handshake later fails.
            ++served;
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    bool stopping() const { return stop_ || std::chrono::steady_clock::now() >= deadline_; }

    // False once the peer is gone or a write times out. An empty string succeeds without calling
    // SSL_write.
    static bool sendAll(SSL* ssl, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const int n = SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    void serve(int fd) {
        // Ten seconds bounds each blocked read or write, so a silent client cannot hold this
        // thread, and the destructor joining it, forever.
        timeval t{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) answer(ssl);
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
    }

    void answer(SSL* ssl) {
        std::string head;
        char buf[1024];
        // Reads up to the blank line that ends the head; a request body is not waited for.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) return;
            head.append(buf, static_cast<size_t>(n));
        }
        // The path lies between the first two spaces: "GET /file HTTP/1.1" gives a = 3 and b = 9,
        // so five characters from index 4. A query string stays part of it.
        const size_t a = head.find(' ');
        const size_t b = head.find(' ', a + 1);
        if (a == std::string::npos || b == std::string::npos) return;
        const std::string path = head.substr(a + 1, b - a - 1);
        // The route is copied under the lock and sent after its release, so slow answers do not
        // block route() or requests().
        TestRoute r;
        {
            std::lock_guard lock(mutex_);
            // Counted before anything is sent, so a client that has an answer finds its request in
            // the count; unknown paths count too.
            ++counts_[path];
            auto it = routes_.find(path);
            if (it != routes_.end())
                r = it->second;
            else
                r = TestRoute{"404 Not Found", {}, "no such file", TestRoute::Mode::Whole};
        }
        // A truncated 20-byte body is announced as 1020, so the client sees the connection close
        // 1000 bytes early.
        const size_t announced = r.body.size() + (r.mode == TestRoute::Mode::Truncated ? 1000 : 0);
        const std::string length = r.mode == TestRoute::Mode::Unannounced
                                       ? std::string()
                                       : "Content-Length: " + std::to_string(announced) + "\r\n";
        // One request per connection; without a length, the close is what marks the end of the
        // body.
        const std::string response =
            "HTTP/1.1 " + r.status + "\r\n" + length + "Connection: close\r\n" + r.headers + "\r\n";
        if (!sendAll(ssl, response)) return;
        switch (r.mode) {
            case TestRoute::Mode::Whole:
            case TestRoute::Mode::Truncated:
            case TestRoute::Mode::Unannounced:
                sendAll(ssl, r.body);
                break;
            case TestRoute::Mode::Stalled:
                // The head still announces the full length, so the client keeps waiting for the
                // rest.
                sendAll(ssl, r.body.substr(0, 16));
                while (!stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                break;
            case TestRoute::Mode::Paced:
                // A 10000-byte body goes out as 4096, 4096 and 1808 bytes; a stopping server
                // breaks off between pieces.
                for (size_t at = 0; at < r.body.size() && !stopping(); at += 4096) {
                    if (!sendAll(ssl, r.body.substr(at, 4096))) return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                break;
        }
    }

    const int maxConnections_;
    const std::chrono::steady_clock::time_point deadline_;
    std::string caFile_;
    SSL_CTX* ctx_ = nullptr;
    int listen_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the acceptor and connection threads read it.
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, and it is joined before they are
    // Guards routes_ and counts_, which the test's thread and the connection threads share;
    // mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, TestRoute> routes_;
    std::map<std::string, int> counts_;
};

}  // namespace eng::test
