/*
 * Boots the whole game inside a headless engine and checks what the start does, from the splash
 * image to the first menu or round. Most boot tests call boot(), step frames by count and then
 * read engine state, the saves file or the event trace. The trace is plain text, so two small
 * parsers turn it into an ordered id list and into times whose differences are checked to within
 * one frame. Settings such as the tier override and the spawner switches are static, so tests set
 * them before the code that reads them runs.
 */
#include <cstdlib>
#include <optional>

#include "content/content.h"
#include "game/game.h"
#include "menus/LevelSelectionModule.h"
#include "pickups/CoinSpawner.h"
#include "pickups/PowerupSpawner.h"
#include "platform/os/Files.h"
#include "platform/physics/physics.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "round/GameModule.h"
#include "services/AudioModule.h"
#include "tests/core/CoreFixture.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill::test {
namespace {

// Keeps trace order and repeats, so callers can compare whole sequences. Lines without " id=" are
// skipped, and stoi stops at the first character after the digits.
std::vector<int> tracedIds(const std::string& trace) {
    std::vector<int> ids;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto at = line.find(" id=");
        if (at != std::string::npos) ids.push_back(std::stoi(line.substr(at + 4)));
    }
    return ids;
}

// Gives the time of the first line with this id, so for an id raised twice the later time can't be
// read here. An id that never occurred gives -1.
double tracedTime(const std::string& trace, int id) {
    std::istringstream in(trace);
    std::string line;
    // The space after the number keeps id 1 from matching 160 or 163.
    const std::string key = " id=" + std::to_string(id) + " ";
    while (std::getline(in, line))
        if (line.find(key) != std::string::npos) return std::stod(line.substr(line.find("time=") + 5));
    return -1.0;
}

class BootTest : public CoreFixture {
protected:
    void boot() {
        GameOptions options;
        options.dataDir = dir_.string();
        options.traceEvents = true;
        // Events are written to trace_ as later frames run, so the stream has to stay alive while
        // the engine is stepped.
        startGame(engine(), options, &trace_);
    }
    void replaceEngine(int width, int height) {
        // Destroys the old engine before the new one is built; assigning alone would leave both
        // alive for a moment.
        engine_.reset();
        eng::EngineSettings s = eng::test::testSettings();
        s.screenWidth = width;
        s.screenHeight = height;
        engine_ = std::make_unique<eng::Engine>(s);
    }
    std::ostringstream trace_;
};

TEST_F(BootTest, BootSceneWaitsTwoFramesAndOneSecondThenLoadsTheMainScene) {
    boot();
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);
    // First frame starts the loader; two frame waits; then one second of game time from the third frame.
    const int loadFrame = 3 + 64;
    // Stops at frame 66, one short of the load, so the next single frame pins the change of scene
    // to frame 67. A step is 1/64 s, which makes the one second 64 frames.
    runFrames(loadFrame - 1);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);
    EXPECT_EQ(Hubward::instance(), nullptr);
    runFrames(1);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
    ASSERT_NE(Hubward::instance(), nullptr);
    EXPECT_EQ(SaveManager::loadValueInt("boots"), 1);
    EXPECT_NE(eng::GameObject::find("Main Camera 3D"), nullptr);
}

struct SplashSizeCase {
    int w, h;
    const char* tex;
};

// WithParamInterface adds only the parameter, because BootTest already brings the gtest Test base.
class SplashSizeTest : public BootTest, public ::testing::WithParamInterface<SplashSizeCase> {};

TEST_P(SplashSizeTest, LowVariantBelow1024Pixels) {
    replaceEngine(GetParam().w, GetParam().h);
    content::registerContent(engine().resources());
    eng::GameObject* splash = eng::GameObject::create("Splash");
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::UnlitTextureVertexColor);
    // The renderer and its material must be there first: the component added next picks the
    // texture during addComponent, and no frame runs before the checks.
    splash->addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(2.f, 1.f), material);
    auto* sel = splash->addComponent<SelectSplashSize>();
    EXPECT_EQ(sel->tex, GetParam().tex);
    // The picture of that name is what the splash draws.
    ASSERT_NE(material->mainTexture, nullptr);
    // Compares pointers, so it also relies on a repeated load of one name giving the same texture
    // object.
    EXPECT_EQ(material->mainTexture, engine().resources().loadAsset<eng::Texture>(GetParam().tex));
}

INSTANTIATE_TEST_SUITE_P(Screens, SplashSizeTest,
                         ::testing::Values(SplashSizeCase{960, 640, "vemora-splash-low"},
                                           SplashSizeCase{640, 960, "vemora-splash-low"},
                                           SplashSizeCase{1023, 700, "vemora-splash-low"},
                                           SplashSizeCase{1024, 768, "vemora-splash"}));

TEST(TierTest, MemoryThresholds) {
    // Each limit is tested on both sides: 512 MB is still tier 1, 513 to 720 is tier 2, and 721
    // starts tier 3.
    const std::vector<std::pair<int64_t, int>> cases = {{256, 1}, {512, 1}, {513, 2}, {720, 2}, {721, 3}, {8192, 3}};
    for (auto [mb, tier] : cases) EXPECT_EQ(TheDevice::tierForMemory(mb), tier) << mb << " MB";
}

TEST(TierTest, MemInfoParsing) {
    // 8048576 kB / 1024 is 7859.94, and the fraction is dropped rather than rounded. A missing or
    // unreadable MemTotal gives 0.
    EXPECT_EQ(eng::DeviceInfo::parseMemInfoMegabytes("MemTotal:        8048576 kB\nMemFree: 12 kB\n"), 7859);
    EXPECT_EQ(eng::DeviceInfo::parseMemInfoMegabytes("MemFree: 12 kB\n"), 0);
    EXPECT_EQ(eng::DeviceInfo::parseMemInfoMegabytes("MemTotal: lots\n"), 0);
    EXPECT_GT(eng::DeviceInfo::systemMemoryMegabytes(), 0);
}

// Takes a variable out of the environment for one test.
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : name_(name) {
        // The value is copied before unsetenv, since the pointer from getenv need not stay valid
        // after it.
        if (const char* v = std::getenv(name)) old_ = v;
        ::unsetenv(name);
    }
    ~UnsetVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
    }

private:
    const char* name_;
    // Empty means the variable was not set at all, which differs from set to an empty string; only
    // a variable that was set is put back.
    std::optional<std::string> old_;
};

TEST_F(BootTest, WithoutHomeTheSavesGoBesideTheProgramAndTheLogSaysWhere) {
    UnsetVariable home("HOME");
    UnsetVariable xdg("XDG_DATA_HOME");
    // Started from some other folder, which must not decide where the saves go.
    const auto startedIn = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    // Capturing starts before startGame, because the line about the folder is logged during the
    // start.
    eng::LogCapture log;
    startGame(engine(), GameOptions{}, nullptr);
    // The working folder belongs to the whole process, so it is put back before any check.
    std::filesystem::current_path(startedIn);
    const auto program = std::filesystem::canonical("/proc/self/exe").parent_path();
    // Both sides are made canonical, so a symbolic link in the path can't make equal folders
    // compare unequal.
    const std::string internal = eng::Files::canonical(PreferencesStore::shared().internalFolder());
    EXPECT_EQ(internal, (program / "files").string());
    EXPECT_TRUE(log.contains("beside the program, in " + internal)) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST_F(BootTest, TierOptionReplacesTheMemoryAnswer) {
    TheDevice::tierOverride = 1;
    eng::GameObject::create("TheDevice")->addComponent<TheDevice>();
    EXPECT_EQ(TheDevice::performanceTier, 1);
    // An override of 0 hands the choice back to the memory size, and also keeps the forced tier
    // out of later tests.
    TheDevice::tierOverride = 0;
    eng::GameObject::create("TheDevice")->addComponent<TheDevice>();
    EXPECT_EQ(TheDevice::performanceTier, TheDevice::tierForMemory(eng::DeviceInfo::systemMemoryMegabytes()));
}

TEST_F(BootTest, FirstRunGoesFromTheSplashStraightToGame) {
    // Both switches start off, so finding them on at the end shows that the start turned them on.
    PowerupSpawner::powerupsEnabled = false;
    CoinSpawner::setCoinsAllowed(false);
    boot();
    // 300 frames are about 4.7 s; the main scene loads at frame 67, which leaves some 3.6 s for
    // the splash and the way into Game.
    runFrames(300);
    EXPECT_EQ(tracedIds(trace_.str()),
              (std::vector<int>{97, 50, 1, 160, 163, 125, 164, 161, 162, 2, 7, 64, 125, 20, 105}))
        << trace_.str();
    ASSERT_NE(Hubward::instance(), nullptr);
    EXPECT_EQ(Hubward::instance()->state, HubwardState::Game);
    EXPECT_TRUE(PowerupSpawner::powerupsEnabled);
    EXPECT_TRUE(CoinSpawner::coinsAllowed());
    // The logo shows 0.1 s, the ending takes 0.5 s, and Game is entered 0.5 s after the change.
    double enter = tracedTime(trace_.str(), 1);
    EXPECT_NEAR(tracedTime(trace_.str(), 163) - enter, 0.1, 1.0 / 64);
    EXPECT_NEAR(tracedTime(trace_.str(), 2) - tracedTime(trace_.str(), 162), 0.5, 1.0 / 64);
    EXPECT_NEAR(tracedTime(trace_.str(), 7) - tracedTime(trace_.str(), 2), 0.5, 1.0 / 64);
    // The file is read only after the writer is done, or the check could see it without the new
    // count.
    ASSERT_TRUE(PreferencesStore::shared().waitForWriter());
    EXPECT_NE(readFile(prefsFile()).find("boots : 1 : System.Int32"), std::string::npos);
}

TEST_F(BootTest, ThePhysicsWorldIsMadeAtBootNotInTheRoundsLoad) {
    ASSERT_EQ(engine().findFacility<eng::PhysicsWorld>(), nullptr);
    boot();
    eng::PhysicsWorld* world = engine().findFacility<eng::PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    // A first run goes straight into the round: its load uses that same world rather than a new one.
    runFrames(300);
    // Without a loaded round the pointer comparison below would prove nothing.
    ASSERT_TRUE(GameModule::instance);
    EXPECT_EQ(engine().findFacility<eng::PhysicsWorld>(), world);
    EXPECT_EQ(&eng::Physics::world(), world);
}

TEST_F(BootTest, LaterRunRaisesTheAdEndingAndEntersTheMenu) {
    // The saves must be on disk before boot() reads them. Four earlier boots and one round make
    // this a later run, and the count becomes 5.
    writeFile(prefsFile(), "boots : 4 : System.Int32 ; RoundCount : 1 : System.Int32");
    boot();
    runFrames(300);
    // The first menu after a round also pays the lesson's bonus (62) and tells of it (109); the menu character
    // changes clips (104) on its way in; 50 is the daily reward's check at start.
    EXPECT_EQ(tracedIds(trace_.str()),
              (std::vector<int>{97, 50, 1, 160, 163, 125, 164, 161, 162, 103, 2, 3, 104, 62, 109, 104, 104}))
        << trace_.str();
    EXPECT_EQ(Hubward::instance()->state, HubwardState::Menu);
    // Here 103 comes between the splash's ending and event 2: 0.5 s to 103, then 0.55 s more,
    // where a first run goes from 162 to 2 in 0.5 s.
    EXPECT_NEAR(tracedTime(trace_.str(), 103) - tracedTime(trace_.str(), 162), 0.5, 1.0 / 64);
    EXPECT_NEAR(tracedTime(trace_.str(), 2) - tracedTime(trace_.str(), 103), 0.55, 1.0 / 64);
    ASSERT_TRUE(PreferencesStore::shared().waitForWriter());
    EXPECT_NE(readFile(prefsFile()).find("boots : 5 : System.Int32"), std::string::npos);
}

TEST_F(BootTest, SplashLogoLivesFromTheGameLoadToTheEndOfTheSplash) {
    boot();
    runFrames(67);
    eng::GameObject* bootSplash = eng::GameObject::find("Splash");
    ASSERT_NE(bootSplash, nullptr) << "the boot splash image is kept across the scene change";
    EXPECT_EQ(bootSplash->transform().parent(), nullptr);
    // Steps until event 160 shows up, at most ten frames, so a splash that never starts fails the
    // checks instead of hanging.
    int frames = 0;
    while (trace_.str().find("id=160") == std::string::npos && frames++ < 10) runFrames(1);
    EXPECT_EQ(Q2D::spriteEngine()->aliveSprites(), 1);
    runFrames(1);
    EXPECT_EQ(eng::GameObject::find("Splash"), nullptr) << "the boot splash image goes when the splash is shown";
    // The logo's 0.1 s and the ending's 0.5 s make 0.6 s, so 0.75 s leaves a margin of about nine
    // frames.
    runSeconds(0.75);
    EXPECT_EQ(Q2D::spriteEngine()->aliveSprites(), 0);
    EXPECT_NE(eng::GameObject::find("Boot Camera"), nullptr);
}

TEST_F(BootTest, AllModulesAreRegisteredInTheirOrder) {
    boot();
    runFrames(67);
    ASSERT_NE(Hubward::instance(), nullptr);
    const auto& modules = Hubward::instance()->modules();
    // Has to be fatal, since the checks below index up to 28.
    ASSERT_EQ(modules.size(), 29u);
    EXPECT_NE(dynamic_cast<SplashModule*>(modules[0]), nullptr);
    EXPECT_NE(dynamic_cast<AudioModule*>(modules[1]), nullptr);
    EXPECT_NE(dynamic_cast<GameModule*>(modules[9]), nullptr);
    EXPECT_NE(dynamic_cast<LevelSelectionModule*>(modules[28]), nullptr);
    // The expected folder follows the tier found on this machine, so the check holds whatever its
    // memory.
    EXPECT_EQ(Q2D::fontFolder(), TheDevice::performanceTier == 3 ? "Font" : "Font-low");
}

TEST_F(BootTest, UnknownGameOptionsAreRejected) {
    GameOptions o;
    std::string error;
    EXPECT_TRUE(GameOptions::parse({"--data-dir", "/tmp/x", "--tier", "2", "--trace-events"}, o, error));
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.tier, 2);
    EXPECT_TRUE(o.traceEvents);
    // A tier above the range, two options lacking their value, an unknown option and a bare word.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--tier", "4"}, {"--tier"}, {"--data-dir"}, {"--what"}, {"stray"}}) {
        GameOptions x;
        EXPECT_FALSE(GameOptions::parse(bad, x, error)) << bad[0];
    }
}

TEST_F(BootTest, EachLeaveRaisesOneSuspendAndEachReturnOneResume) {
    struct Counter : eng::Component {
        int suspends = 0, resumes = 0;
        void onSuspend() { ++suspends; }
        void onResume() { ++resumes; }
    };
    auto* app = eng::GameObject::create("AppSuspension")->addComponent<AppSuspension>();
    auto* counter = eng::GameObject::create("Counter")->addComponent<Counter>();
    AppSuspension::suspendingAppEvent.removeThenAdd(counter, &Counter::onSuspend);
    AppSuspension::resumingAppEvent.removeThenAdd(counter, &Counter::onResume);
    runFrames(1);
    // Leaving reports both lost focus and a pause, yet only one suspend may be counted; the return
    // is paired the same way.
    engine().setFocus(false);
    engine().setPaused(true);
    EXPECT_EQ(counter->suspends, 1);
    EXPECT_FALSE(app->appIsActive);
    engine().setFocus(true);
    engine().setPaused(false);
    EXPECT_EQ(counter->resumes, 1);
    // A pause without a focus change counts as a leave too.
    engine().setPaused(true);
    EXPECT_EQ(counter->suspends, 2);
    // Returns to the foreground first, so that the third suspend can only come from quitting.
    engine().setPaused(false);
    engine().requestQuit();
    runFrames(1);
    EXPECT_EQ(counter->suspends, 3) << "quitting from the foreground suspends";
}

}  // namespace
}  // namespace ruckmill::test
