// Ruckmill: the game's executable. A window by default; --headless runs on the virtual clock without one.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "DevTraces.h"
#include "Soak.h"
#include "game/game.h"
#include "platform/app/app.h"
#include "platform/os/Log.h"
#include "platform/render/RenderCheckScene.h"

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
    eng::HeadlessOptions options;
    ruckmill::GameOptions game;
    std::string error;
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
        std::cout << eng::headlessUsage() << "\n" << ruckmill::GameOptions::usage() << "\n";
        return 0;
    }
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
        }
    };
    if (options.headless) return eng::runHeadless(options, setup, std::cout, std::cerr);
    return eng::runWindow(options, setup, std::cout, std::cerr);
}
