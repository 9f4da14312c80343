// Kill trials: the game and its writers killed outright (SIGKILL) at random moments while they save, many times
// over; after each kill every kept file must read with the game's own readers and hold the old values or the new
// ones, never a mix or a damaged text. Four kinds of trial take turns:
//  - the game, headless, playing a scripted Car round with the game service on: it writes the preferences file
//    (a large one, so each write takes a while) and, when the round ends, the service's records;
//  - the platform preference store, saved over and over by a child of this program (the game itself never
//    writes that store: nothing in it is set during play);
//  - the house video's download, repeated by a child against its own local HTTPS server (a headless game
//    cannot be pointed at a local server): the kept video is the old one or the new one, whole; the part file
//    may hold anything.
// Half of the game's kills wait for a writer's temporary file and then a random few hundred microseconds, so
// they land inside writes; the rest fall anywhere in the run. A temporary or part file left behind after the
// kill is counted as a kill inside a write.
//
// usage: kill_trials TRIALS GAME SCRIPT [SEED]    (prints one line per kind and a total; exit 1 on damage)
//        kill_trials --writer platform-prefs|download FOLDER    (the children)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/save/PreferencesStore.h"
#include "platform/net/NetLoader.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/prefs/PlatformPrefs.h"
#include "platform/services/GameService.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/KillTrial.h"

namespace ruckmill::test {
namespace {

namespace fs = std::filesystem;

constexpr int FILLER_ENTRIES = 20000;
constexpr int PLATFORM_KEYS = 400;
constexpr size_t VIDEO_BYTES = 3 * 1024 * 1024;
constexpr const char* BOARD = "leaderboard_all_time";
constexpr int STARTING_SCORES = 3;

std::string fillerKey(int i) { return "filler" + std::to_string(i); }

std::string startingPrefs() {
    std::string text =
        "boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; Coins : 40 : System.Int32"
        " ; gpg_auth : 1 : System.Int32";
    for (int i = 0; i < FILLER_ENTRIES; ++i)
        text += " ; " + fillerKey(i) + " : " + std::to_string(i) + " : System.Int32";
    return text;
}

std::string startingService() {
    std::string text = "ruckmill game service 1\nplayer player-1 1\n";
    for (int i = 0; i < STARTING_SCORES; ++i)
        text += std::string("score ") + BOARD + " " + std::to_string(5000 + i) + " " + std::to_string(1700000000 + i) +
                "\n";
    return text;
}

// Two versions of the video, alike in size and different in every block.
std::string videoBytes(char version) {
    std::string bytes(VIDEO_BYTES, version);
    for (size_t i = 0; i < bytes.size(); i += 4096) bytes[i] = static_cast<char>('0' + (i / 4096) % 10);
    return bytes;
}

std::string readText(const std::string& path) {
    std::string text;
    eng::Files::readAll(path, text);
    return text;
}

// --- the children

// Saves the store again and again, every value the same generation, one more each time.
int platformPrefsWriter(const std::string& folder) {
    eng::PlatformPrefs store(eng::PlatformPrefs::pathIn(folder));
    for (int generation = store.getInt("generation") + 1;; ++generation) {
        store.setInt("generation", generation);
        for (int k = 0; k < PLATFORM_KEYS; ++k) store.setInt("value" + std::to_string(k), generation);
        if (!store.save()) return 1;
    }
}

// Downloads the two versions of the video in turn over the kept one, as the house video's download does.
int downloadWriter(const std::string& folder) {
    eng::test::HttpsTestServer server(folder, 100000, std::chrono::seconds(600));
    eng::test::TestRoute a, b;
    a.body = videoBytes('a');
    b.body = videoBytes('b');
    server.route("/a.mp4", a);
    server.route("/b.mp4", b);
    eng::NetOptions options;
    options.testOnlyCaFile = server.caFile();
    options.testOnlyAllowPrivateAddresses = true;
    options.bytesPerPoll = 256 * 1024;
    eng::NetLoader loader(options);
    const std::string target = folder + "/video.mp4";
    loader.clearStalePart(target);
    for (int n = 0;; ++n) {
        bool done = false, ok = false;
        loader.download(server.url(n % 2 ? "/a.mp4" : "/b.mp4"), target, eng::VIDEO_BYTE_CAP, {},
                        [&](const eng::NetResult& r) {
                            done = true;
                            ok = r.ok;
                        });
        while (!done) {
            loader.poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!ok) return 1;
    }
}

// --- the checks: empty when the files are whole and hold old or new values, otherwise what is wrong

std::string checkPrefs(const std::string& path) {
    std::string text, error;
    if (eng::Files::read(path, text, error) != eng::ReadResult::Read) return "the preferences file is gone: " + error;
    PreferencesStore store;
    eng::LogCapture log;
    store.parse(text);
    if (store.skippedEntries() != 0 || log.count(eng::LogLevel::Warning) != 0)
        return "the preferences file is damaged (" + std::to_string(text.size()) + " bytes)";
    for (int i = 0; i < FILLER_ENTRIES; ++i)
        if (store.getInt(fillerKey(i)) != i) return "the preferences file lost " + fillerKey(i);
    const int boots = store.getInt("boots"), rounds = store.getInt("RoundCount");
    if (text == startingPrefs()) return {};
    // Whatever the run wrote counts its own start once, and at most the round it played.
    if (boots != 2 || rounds < 1 || rounds > 2)
        return "the preferences file holds boots " + std::to_string(boots) + ", rounds " + std::to_string(rounds);
    return {};
}

std::string checkService(const std::string& path) {
    std::string text, error;
    if (eng::Files::read(path, text, error) != eng::ReadResult::Read) return "the service's records are gone: " + error;
    eng::GameService::Profile profile;
    if (!eng::GameService::parse(text, profile, error)) return "the service's records are damaged: " + error;
    if (text == startingService()) return {};
    // The new records: the old ones, and the round just played once its score is in (an achievement the round
    // unlocked may be written before it).
    const auto& board = profile.boards[BOARD];
    if (!profile.consented || board.size() < STARTING_SCORES || board.size() > STARTING_SCORES + 1)
        return "the service's records hold " + std::to_string(board.size()) + " scores";
    for (int i = 0; i < STARTING_SCORES; ++i) {
        bool kept = false;
        for (const auto& s : board) kept = kept || s.value == 5000 + i;
        if (!kept) return "the service's records lost a score";
    }
    return {};
}

std::string checkPlatformPrefs(const std::string& folder, int& generation) {
    eng::LogCapture log;
    eng::PlatformPrefs store(eng::PlatformPrefs::pathIn(folder));
    if (store.damaged() || log.count(eng::LogLevel::Warning) != 0) return "the platform preferences are damaged";
    const int now = store.getInt("generation");
    if (now < generation) return "the platform preferences went back a generation";
    for (int k = 0; k < PLATFORM_KEYS && now > 0; ++k)
        if (store.getInt("value" + std::to_string(k), -1) != now) return "the platform preferences mix two saves";
    generation = now;
    return {};
}

std::string checkVideo(const std::string& folder) {
    const std::string bytes = readText(folder + "/video.mp4");
    if (bytes != videoBytes('a') && bytes != videoBytes('b'))
        return "the kept video is neither version (" + std::to_string(bytes.size()) + " bytes)";
    return {};
}

// --- the trials

struct Tally {
    const char* name;
    int trials = 0;
    int killed = 0;
    int insideWrite = 0;
    int damaged = 0;
};

void report(const Tally& t) {
    std::printf("%-16s trials=%d killed=%d inside_write=%d damaged=%d\n", t.name, t.trials, t.killed, t.insideWrite,
                t.damaged);
}

int runTrials(int trials, const std::string& game, const std::string& script, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const fs::path root = fs::temp_directory_path() / ("ruckmill-kill-trials-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::string gameData = (root / "game").string(), files = gameData + "/files";
    const std::string platformFolder = (root / "platform").string(), videoFolder = (root / "video").string();
    fs::create_directories(files);
    fs::create_directories(platformFolder);
    fs::create_directories(videoFolder);
    const std::string prefsPath = files + "/" + PreferencesStore::FILE_NAME;
    const std::string servicePath = files + "/" + eng::GameService::FILE_NAME;
    const std::string videoPath = videoFolder + "/video.mp4";
    std::string error;
    if (!eng::Files::writeAtomically(videoPath, videoBytes('a'), error))
        return std::fprintf(stderr, "%s\n", error.c_str()), 2;
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    Tally watchedTally{"game-watched"}, anywhereTally{"game-anywhere"}, platformTally{"platform-prefs"},
        videoTally{"download"};
    int platformGeneration = 0;
    for (int t = 0; t < trials; ++t) {
        const int kind = t % 4;
        std::string problem;
        if (kind <= 1) {
            // The game: a fresh start on the old files each time, so old and new are known exactly.
            Tally& tally = kind == 0 ? watchedTally : anywhereTally;
            fs::remove(prefsPath + ".tmp");
            fs::remove(servicePath + ".tmp");
            if (!eng::Files::writeAtomically(prefsPath, startingPrefs(), error) ||
                !eng::Files::writeAtomically(servicePath, startingService(), error))
                return std::fprintf(stderr, "%s\n", error.c_str()), 2;
            const pid_t pid = startQuiet({game, "--headless", "--data-dir", gameData, "--start", "car", "--seed",
                                          std::to_string(uniform(1, 9)), "--script", script, "--frames", "1200",
                                          "--game-service", "on"});
            if (pid < 0) return std::fprintf(stderr, "cannot start %s\n", game.c_str()), 2;
            const bool watch = kind == 0;
            // Watched: the preferences writer or the service's, whichever starts first, then up to 3 ms more.
            const bool wasKilled = watch ? killWhen(pid, {prefsPath + ".tmp", servicePath + ".tmp"},
                                                    std::chrono::microseconds(uniform(0, 3000)))
                                         : killWhen(pid, {}, std::chrono::microseconds(uniform(0, 800000)));
            ++tally.trials;
            tally.killed += wasKilled;
            tally.insideWrite += wasKilled && (present(prefsPath + ".tmp") || present(servicePath + ".tmp"));
            problem = checkPrefs(prefsPath);
            if (problem.empty()) problem = checkService(servicePath);
            if (!problem.empty()) ++tally.damaged;
        } else if (kind == 2) {
            const std::string path = eng::PlatformPrefs::pathIn(platformFolder);
            fs::remove(path + ".tmp");
            const pid_t pid = startQuiet({self, "--writer", "platform-prefs", platformFolder});
            const bool wasKilled = killWhen(pid, {}, std::chrono::microseconds(uniform(2000, 150000)));
            ++platformTally.trials;
            platformTally.killed += wasKilled;
            platformTally.insideWrite += wasKilled && present(path + ".tmp");
            problem = checkPlatformPrefs(platformFolder, platformGeneration);
            if (!problem.empty()) ++platformTally.damaged;
        } else {
            const pid_t pid = startQuiet({self, "--writer", "download", videoFolder});
            const bool wasKilled = killWhen(pid, {}, std::chrono::microseconds(uniform(50000, 1500000)));
            ++videoTally.trials;
            videoTally.killed += wasKilled;
            videoTally.insideWrite += wasKilled && present(eng::NetLoader::partPath(videoPath));
            problem = checkVideo(videoFolder);
            if (!problem.empty()) ++videoTally.damaged;
        }
        if (!problem.empty()) std::printf("trial %d (seed %u): %s\n", t, seed, problem.c_str());
    }
    Tally total{"total"};
    for (const Tally* t : {&watchedTally, &anywhereTally, &platformTally, &videoTally}) {
        report(*t);
        total.trials += t->trials;
        total.killed += t->killed;
        total.insideWrite += t->insideWrite;
        total.damaged += t->damaged;
    }
    report(total);
    std::printf("seed=%u\n", seed);
    fs::remove_all(root);
    return total.damaged == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ruckmill::test

int main(int argc, char** argv) {
    using namespace ruckmill::test;
    if (argc == 4 && std::string(argv[1]) == "--writer") {
        eng::Log::setLevel(eng::LogLevel::Off);
        const std::string kind = argv[2];
        if (kind == "platform-prefs") return platformPrefsWriter(argv[3]);
        if (kind == "download") return downloadWriter(argv[3]);
        return 2;
    }
    if (argc < 4 || argc > 5 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: kill_trials TRIALS GAME SCRIPT [SEED]\n");
        return 2;
    }
    const unsigned seed = argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10))
                                    : static_cast<unsigned>(std::random_device{}());
    return runTrials(std::atoi(argv[1]), argv[2], argv[3], seed);
}
