// Which runs get the rewarded break behind the coin guy's offer: a window by default, a headless run only
// when asked, so headless scripts keep their event lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ads/VemoraAdManager.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameOptions.h"
#include "platform/app/Engine.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class AdsOptionTest : public CoreFixture {
protected:
    ~AdsOptionTest() override {
        VemoraAdManager::registeredServices.clear();
        VemoraAdManager::resetStatics();
    }
};

TEST_F(AdsOptionTest, OnlyAWindowOrTheOptionTurnsTheBreakOn) {
    struct Case {
        std::vector<std::string> args;
        bool windowed;
        bool on;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--ads", "on"}, false, true},
        {{}, true, true},
        {{"--ads", "off"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.args.empty() ? std::string("default") : c.args[1]) << " window "
                                        << c.windowed);
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(eng::test::testSettings());
        GameOptions options;
        std::string error;
        ASSERT_TRUE(GameOptions::parse(c.args, options, error)) << error;
        options.windowed = c.windowed;
        options.dataDir = dir_.string();
        startGame(engine(), options, nullptr);
        // Through the splash into the main scene; the manager sets up a frame after its id's answer.
        for (int i = 0; i < 240 && !eng::GameObject::find("Hubward"); ++i) runFrames(1);
        runFrames(3);
        EXPECT_EQ(VemoraAdManager::instance() != nullptr, c.on);
        // The house video and the break.
        EXPECT_EQ(VemoraAdManager::registeredServices.size(), c.on ? 2u : 0u);
        EXPECT_EQ(VemoraAdManager::adsDisabled, c.on);
    }
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--ads"}, {"--ads", "maybe"}, {"--dev-menu", "advert"}}) {
        GameOptions x;
        std::string error;
        EXPECT_FALSE(GameOptions::parse(bad, x, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
    GameOptions dev;
    std::string error;
    ASSERT_TRUE(GameOptions::parse({"--dev-menu", "break"}, dev, error));
    EXPECT_TRUE(dev.showBreak);
}

}  // namespace
}  // namespace ruckmill::test
