// Ruckmill: the game's executable. The window comes with the drawing backend; headless runs work now.
#include <iostream>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "core/core.h"
#include "platform/app/app.h"
#include "platform/os/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::HeadlessOptions options;
    ruckmill::GameOptions game;
    std::string error;
    if (!eng::parseHeadlessOptions(args, options, error) || !ruckmill::GameOptions::parse(options.passThrough, game, error)) {
        std::cerr << "ruckmill: " << error << "\n" << eng::headlessUsage() << "\n" << ruckmill::GameOptions::usage() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << eng::headlessUsage() << "\n" << ruckmill::GameOptions::usage() << "\n";
        return 0;
    }
    if (!options.headless) {
        std::cerr << "ruckmill: this build runs headless only; pass --headless\n" << eng::headlessUsage() << "\n";
        return 2;
    }
    return eng::runHeadless(
        options,
        [&](eng::Engine& engine) {
            if (options.benchObjects > 0)
                ruckmill::buildBenchScene(options.benchObjects);
            else
                ruckmill::startGame(engine, game, &std::cout);
        },
        std::cout);
}
