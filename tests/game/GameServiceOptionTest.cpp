// Which runs get the game service on this computer: a window by default, a headless run only when asked,
// so a headless script's dialog answers reach the game's own dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/boot/GameBoot.h"
#include "game/boot/GameOptions.h"
#include "platform/app/Engine.h"
#include "platform/services/GameService.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class GameServiceOptionTest : public CoreFixture {};

TEST_F(GameServiceOptionTest, OnlyAWindowOrTheOptionTurnsTheServiceOn) {
    struct Case {
        std::vector<std::string> args;
        bool windowed;
        eng::ServicePresence presence;
    };
    const Case cases[] = {
        {{}, false, eng::ServicePresence::Absent},
        {{"--game-service", "on"}, false, eng::ServicePresence::Local},
        {{}, true, eng::ServicePresence::Local},
        {{"--game-service", "off"}, true, eng::ServicePresence::Absent},
    };
    for (const Case& c : cases) {
        // Any case with arguments has exactly two, so args[1] is the option's value.
        SCOPED_TRACE(c.args.empty() ? std::string("default") : c.args[1]);
        // Each case gets a fresh engine, with the old one gone first, so the service chosen by one
        // start can't carry over into the next.
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(eng::test::testSettings());
        GameOptions options;
        std::string error;
        ASSERT_TRUE(GameOptions::parse(c.args, options, error)) << error;
        // Set by hand after parsing, because the window choice is no part of the arguments tried
        // here. With equal empty arguments, windowed alone moves the result from Absent to Local.
        options.windowed = c.windowed;
        options.dataDir = dir_.string();
        startGame(engine(), options, nullptr);
        EXPECT_EQ(eng::GameService::get().presence(), c.presence);
    }
    // A missing value, a value other than on or off, and a refused screen request.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--game-service"}, {"--game-service", "yes"}, {"--open-service-screen", "shop"}}) {
        GameOptions x;
        // Declared inside the loop, so a message left by an earlier case can't satisfy the check
        // that this one explains itself.
        std::string error;
        EXPECT_FALSE(GameOptions::parse(bad, x, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ruckmill::test
