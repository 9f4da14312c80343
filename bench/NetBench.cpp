// A download of the video cap (32 MiB) from a local HTTPS server while the "frames" poll the loader: the
// slowest poll is the figure that matters (a frame stalled by the network would show there), then the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/net/net.h"
#include "tests/support/HttpsTestServer.h"

namespace {

namespace fs = std::filesystem;

void BM_DownloadTheVideoCapWhilePolling(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "ruckmill-net-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    eng::test::HttpsTestServer server(folder.string());
    std::string body(static_cast<size_t>(eng::VIDEO_BYTE_CAP), '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 2654435761u) >> 13);
    server.route("/promo.mp4", {"200 OK", {}, body});
    eng::NetOptions options;
    options.testOnlyCaFile = server.caFile();
    options.testOnlyAllowPrivateAddresses = true;
    const std::string target = (folder / "promo.mp4").string();
    double slowestMs = 0, totalPollMs = 0, polls = 0, seconds = 0;
    bool allOk = true;
    for (auto _ : state) {
        eng::NetLoader loader(options);
        bool ok = false;
        const auto start = std::chrono::steady_clock::now();
        loader.download(server.url("/promo.mp4"), target, eng::VIDEO_BYTE_CAP, {},
                        [&](const eng::NetResult& r) { ok = r.ok; });
        while (!loader.idle()) {
            const auto before = std::chrono::steady_clock::now();
            loader.poll();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
            slowestMs = std::max(slowestMs, ms);
            totalPollMs += ms;
            ++polls;
            // The rest of a frame, shortened so the run stays short.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allOk = allOk && ok;
    }
    if (!allOk) state.SkipWithError("a download failed");
    state.counters["slowest_poll_ms"] = slowestMs;
    state.counters["mean_poll_ms"] = polls > 0 ? totalPollMs / polls : 0;
    state.counters["polls"] = benchmark::Counter(polls, benchmark::Counter::kAvgIterations);
    state.counters["MiB_per_s"] = seconds > 0 ? 32.0 * static_cast<double>(state.iterations()) / seconds : 0;
    fs::remove_all(folder);
}
BENCHMARK(BM_DownloadTheVideoCapWhilePolling)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
