// A Normal round drawn for real (Mesa's software OpenGL, no display) while the round's news keeps coming over
// the bus: collected coins roll the gold counter under the score, an announcement rises in the middle of the
// screen and score texts pop up at the character. The shot is kept for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/boot/KeepBetweenScenes.h"
#include "core/bus/GamePayloads.h"
#include "game/game.h"
#include "menus/CoinModule.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "platform/time/Time.h"
#include "round/round.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/PngPicture.h"

namespace ruckmill::test {
namespace {

using Picture = eng::test::PngPicture;

// Sends what coins, a clock prop and the score keeper would send, from the moment the coin counter shows.
class RoundNews : public eng::Component {
public:
    static inline eng::Vector3 lastScoreTextOnScreen;
    static inline eng::Vector3 announcementOnScreen;
    static inline eng::Vector3 counterOnScreen;
    int frames = 0;

    void update() override {
        eng::GameObject* core = Hubward::sceneObjectInstance();
        CoinModule* wallet = core ? core->getComponent<CoinModule>() : nullptr;
        GameModule* round = GameModule::instance.get();
        if (!wallet || !wallet->gameCoinText.get() || !round || round->players.empty()) return;
        eng::GameObject* character = round->players[0].character.get();
        eng::Camera* world = GameCamera::cam.get();
        eng::Camera* ui = Hubward::uiCamera();
        if (!character || !world || !ui) return;
        if (frames == 0) Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, 12, true));
        if (frames % 12 == 0)
            Hubward::dispatchEvent(std::make_shared<EffectTextPEventObject>(PEvent::EffectText, "+3 seconds",
                                                                            FontColor::Epic, 0.8f, FAlign::CENTER,
                                                                            FAlign::TOP, EffectTextStyle::Bounce, 3));
        if (frames % 6 == 0) {
            eng::Vector3 at = character->transform().position() + eng::Vector3{frames % 12 == 0 ? 1.5f : -1.5f, 2, 0};
            Hubward::dispatchEvent(std::make_shared<ScoreTextPEventObject>(at, PEvent::ScoreText, "250",
                                                                           FontColor::Gold, 0.4f, FAlign::CENTER,
                                                                           FAlign::TOP, EffectTextStyle::Default, 0));
            lastScoreTextOnScreen = world->worldToScreenPoint(at);
        }
        announcementOnScreen = ui->worldToScreenPoint({0, 140, 0});
        counterOnScreen = ui->worldToScreenPoint(CoinModule::COINS_POSITION_INGAME);
        ++frames;
    }
};

template <typename Test>
int countIn(const Picture& p, int x0, int y0, int x1, int y1, Test&& test) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += test(p.at(x, y));
    return n;
}

TEST(RoundFeedbackDrawing, CoinsAnAnnouncementAndScoreTextsMidRound) {
    eng::test::useOffscreenGl();
    auto dir = std::filesystem::temp_directory_path() / "ruckmill-round-feedback";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "files");
    std::ofstream(dir / "files" / "PlayerPrefs.txt") << "boots : 3 : System.Int32 ; RoundCount : 1 : System.Int32";
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-round-feedback.png").string();
    std::filesystem::remove(path);
    eng::HeadlessOptions o;
    o.frames = 700;  // past the countdown, into play
    o.framesGiven = true;
    o.seed = 5;
    o.screenshot = path;
    std::ostringstream out;
    int rc = eng::runWindow(
        o,
        [&](eng::Engine& engine) {
            GameOptions game;
            game.dataDir = dir.string();
            game.startMode = static_cast<int>(GameMode::Normal);
            startGame(engine, game, nullptr);
            eng::GameObject* news = eng::GameObject::create("RoundNews");
            news->addComponent<KeepBetweenScenes>();  // the boot scene gives way to the main one
            news->addComponent<RoundNews>();
        },
        out);
    ASSERT_EQ(rc, 0) << out.str();
    Picture p = Picture::load(path);
    ASSERT_EQ(p.w, 1280) << out.str();

    auto gold = [](eng::Color c) { return c.r > 0.8f && c.g > 0.45f && c.b < 0.3f && c.r - c.b > 0.55f; };
    auto epic = [](eng::Color c) { return c.b > 0.7f && c.r > 0.45f && c.g < 0.55f; };
    // The counter's "$12" stands right of its point and hangs below it.
    eng::Vector3 counter = RoundNews::counterOnScreen;
    EXPECT_GT(countIn(p, static_cast<int>(counter.x), static_cast<int>(counter.y) - 40,
                      static_cast<int>(counter.x) + 90, static_cast<int>(counter.y), gold),
              25)
        << "the coin counter (small print)";
    // The announcement rises from 100 to 190 units above the middle.
    eng::Vector3 a = RoundNews::announcementOnScreen;
    EXPECT_GT(countIn(p, static_cast<int>(a.x) - 300, static_cast<int>(a.y) - 120, static_cast<int>(a.x) + 300,
                      static_cast<int>(a.y) + 120, epic),
              800)
        << "the announcement";
    eng::Vector3 s = RoundNews::lastScoreTextOnScreen;
    EXPECT_GT(countIn(p, static_cast<int>(s.x) - 60, static_cast<int>(s.y) - 50, static_cast<int>(s.x) + 60,
                      static_cast<int>(s.y) + 10, gold),
              60)
        << "the newest score text";
}

}  // namespace
}  // namespace ruckmill::test
