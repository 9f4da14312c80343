// Ruckmill: the game's executable. The window comes with the drawing backend; headless runs work now.
#include <iostream>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "platform/app/app.h"
#include "platform/os/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::HeadlessOptions options;
    std::string error;
    if (!eng::parseHeadlessOptions(args, options, error)) {
        std::cerr << "ruckmill: " << error << "\n" << eng::headlessUsage() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << eng::headlessUsage() << "\n";
        return 0;
    }
    if (!options.headless) {
        std::cerr << "ruckmill: this build runs headless only; pass --headless\n" << eng::headlessUsage() << "\n";
        return 2;
    }
    return eng::runHeadless(
        options,
        [&](eng::Engine&) {
            if (options.benchObjects > 0) ruckmill::buildBenchScene(options.benchObjects);
        },
        std::cout);
}
