// Ruckmill: the game's executable. A window by default; --headless runs on the virtual clock without one.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "DevTraces.h"
#include "Monkey.h"
#include "Soak.h"
#include "game/game.h"
#include "platform/app/app.h"
#include "platform/os/Log.h"
#include "platform/render/RenderCheckScene.h"

namespace {

// The random player's run: the runner's summary, then one line with the frames run and the screens reached,
// or the broken invariant with its frame and seed (exit status 1).
int runMonkey(const eng::HeadlessOptions& options, const std::function<void(eng::Engine&)>& setup,
              ruckmill::MonkeyReport& report, const bool& setupFailed, const std::string& error) {
    int status = eng::runHeadless(options, setup, std::cout, std::cerr);
    ruckmill::stopMonkey();
    if (setupFailed) {
        std::cerr << "ruckmill: " << error << "\n";
        return 2;
    }
    if (status != 0) return status;
    std::string screens;
    for (const std::string& s : report.screens) screens += (screens.empty() ? "" : ",") + s;
    if (!report.failure.empty()) {
        std::cout << "monkey FAILED seed=" << report.seed << " frame=" << report.failureFrame << ": " << report.failure
                  << "\n";
        return 1;
    }
    std::cout << "monkey seed=" << report.seed << " frames=" << report.frames
              << " saves_checked=" << report.savesChecked << " peak_objects=" << report.peakObjects
              << " peak_routines=" << report.peakRoutines << " screens=" << report.screens.size() << " " << screens
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Development: the UI's touch boxes, for writing touch scripts, what the round's character wears, and the
    // menu's frames measured visit by visit.
    const bool widgets = std::erase(args, std::string("--trace-widgets")) > 0;
    const bool outfit = std::erase(args, std::string("--trace-outfit")) > 0;
    const bool menus = std::erase(args, std::string("--bench-menus")) > 0;
    // Development: --soak ROUNDS plays that many rounds in a row through the menu, mixing the modes.
    int soakRounds = 0;
    if (auto at = std::find(args.begin(), args.end(), std::string("--soak")); at != args.end()) {
        const std::string value = at + 1 != args.end() ? *(at + 1) : "";
        soakRounds = value.find_first_not_of("0123456789") == std::string::npos && !value.empty() && value.size() < 6
                         ? std::stoi(value)
                         : 0;
        if (soakRounds < 1) {
            std::cerr << "ruckmill: --soak wants a count of rounds from 1 to 99999, not '" << value << "'\n";
            return 2;
        }
        args.erase(at, at + 2);
    }
    std::string error;
    // The seeded random player (headless): its seed, and the run's figures it reports.
    bool monkey = false;
    ruckmill::MonkeyReport monkeyReport;
    if (auto at = std::find(args.begin(), args.end(), std::string("--monkey")); at != args.end()) {
        char* end = nullptr;
        unsigned long long seed = at + 1 != args.end() ? std::strtoull((at + 1)->c_str(), &end, 10) : 0;
        if (at + 1 == args.end() || (at + 1)->empty() || !std::isdigit(static_cast<unsigned char>((*(at + 1))[0])) ||
            *end != '\0' || seed > 0xFFFFFFFFull) {
            std::cerr << "ruckmill: --monkey wants a seed, a whole number\n";
            return 2;
        }
        monkey = true;
        monkeyReport.seed = static_cast<uint32_t>(seed);
        args.erase(at, at + 2);
        // The game's own random numbers follow the same seed unless --seed says otherwise.
        if (std::find(args.begin(), args.end(), std::string("--seed")) == args.end())
            args.insert(args.end(), {"--seed", std::to_string(seed)});
        if (std::find(args.begin(), args.end(), std::string("--headless")) == args.end()) args.push_back("--headless");
    }
    eng::HeadlessOptions options;
    ruckmill::GameOptions game;
    if (!eng::parseHeadlessOptions(args, options, error) ||
        !ruckmill::GameOptions::parse(options.passThrough, game, error)) {
        std::cerr << "ruckmill: " << error << "\n"
                  << eng::headlessUsage() << "\n"
                  << ruckmill::GameOptions::usage() << "\n";
        return 2;
    }
    game.windowed = !options.headless;
    if (soakRounds > 0) options.frames = std::max(options.frames, ruckmill::soakFrames(soakRounds));
    if (options.help) {
        std::cout << eng::headlessUsage() << "\n"
                  << ruckmill::GameOptions::usage() << "\n"
                  << "       [--monkey SEED] (headless: seeded random input, invariants checked every frame)\n"
                  << "       [--soak ROUNDS] (headless: rounds in a row through the menu, mixing the modes)\n";
        return 0;
    }
    bool monkeyError = false;
    auto setup = [&](eng::Engine& engine) {
        if (options.testScene)
            eng::RenderCheckScene::build();
        else if (options.benchObjects > 0)
            ruckmill::buildBenchScene(options.benchObjects);
        else {
            ruckmill::startGame(engine, game, &std::cout);
            if (widgets) ruckmill::traceWidgets(engine, std::cout);
            if (outfit) ruckmill::traceOutfit(engine, std::cout);
            if (menus) ruckmill::benchMenus(engine, std::cout);
            if (soakRounds > 0) ruckmill::soak(engine, soakRounds, std::cout);
            if (monkey &&
                !ruckmill::startMonkey(engine, monkeyReport.seed, RUCKMILL_MONKEY_EXPECTED_LOG, monkeyReport, error))
                monkeyError = true;
        }
    };
    if (monkey) return runMonkey(options, setup, monkeyReport, monkeyError, error);
    if (options.headless) return eng::runHeadless(options, setup, std::cout, std::cerr);
    return eng::runWindow(options, setup, std::cout, std::cerr);
}
