// A download of the video cap (32 MiB) from a local HTTPS server while the "frames" poll the loader: the
// slowest poll is the figure that matters (a frame stalled by the network would show there), then the
// 99th percentile, the median and the mean (on a busy machine the slowest one also catches the scheduler).
// Only the frame's side is timed: the transfers themselves run on the loader's own thread, which is the point.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net.h"
#include "tests/support/HttpsTestServer.h"

namespace {

namespace fs = std::filesystem;

// The frame thread's own time: a poll's wall time on a crowded machine also holds time taken by others.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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
    double slowestCpuMs = 0;
    double slowestMs = 0, totalPollMs = 0, polls = 0, seconds = 0;
    std::vector<double> times;
    bool allOk = true;
    for (auto _ : state) {
        eng::NetLoader loader(options);
        bool ok = false;
        const auto start = std::chrono::steady_clock::now();
        loader.download(server.url("/promo.mp4"), target, eng::VIDEO_BYTE_CAP, {},
                        [&](const eng::NetResult& r) { ok = r.ok; });
        while (!loader.idle()) {
            const auto before = std::chrono::steady_clock::now();
            const double cpuBefore = threadCpuMs();
            loader.poll();
            slowestCpuMs = std::max(slowestCpuMs, threadCpuMs() - cpuBefore);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
            slowestMs = std::max(slowestMs, ms);
            times.push_back(ms);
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
    state.counters["slowest_poll_cpu_ms"] = slowestCpuMs;
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times.empty() ? 0 : times[static_cast<size_t>(q * (times.size() - 1))]; };
    state.counters["median_poll_ms"] = at(0.5);
    state.counters["p99_poll_ms"] = at(0.99);
    state.counters["mean_poll_ms"] = polls > 0 ? totalPollMs / polls : 0;
    state.counters["polls"] = benchmark::Counter(polls, benchmark::Counter::kAvgIterations);
    state.counters["MiB_per_s"] = seconds > 0 ? 32.0 * static_cast<double>(state.iterations()) / seconds : 0;
    fs::remove_all(folder);
}
BENCHMARK(BM_DownloadTheVideoCapWhilePolling)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
