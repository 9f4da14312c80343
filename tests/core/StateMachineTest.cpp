/*
 * Drives the Hubward core frame by frame and checks its state changes, saves, unlocks, cameras and
 * touch tables. The state tests let the fixture build a core with probes, set a start state by
 * hand, call changeStateTo() and compare the events a probe received, with their times, against a
 * list. An exit event arrives within the call, while the enter event needs frames to be run. The
 * geometry tests use no fixture and call a function of the screen size directly.
 */
#include "core/GameLayers.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "tests/core/CoreFixture.h"
#include "ui/q3d/TouchManager3D.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill::test {
namespace {

using Timeline = std::vector<std::pair<int, double>>;
// One frame is 1/64 s, which a double holds exactly, so sums of frames can be compared with ==: 13
// frames are 0.203125 s.
constexpr double STEP = eng::test::TEST_STEP;

class StateMachineTest : public CoreFixture {};

TEST_F(StateMachineTest, FirstFrameStartsTheSplashEntryAndTheNextFrameRaisesIt) {
    auto* core = makeProbeCore(false);
    runFrames(1);
    EXPECT_TRUE(core->started);
    EXPECT_TRUE(probes.a->received.empty());
    runFrames(1);
    EXPECT_EQ(probes.a->timeline, (Timeline{{1, 2 * STEP}}));
}

struct Move {
    HubwardState from;
    HubwardState to;
    int exitId;
    int enterId;
    // Seconds from the call to the enter event. The entry falls on the first frame at or past it,
    // so 0.8 s (51.2 frames) becomes frame 52.
    double delay;
};

class StateMoveTest : public CoreFixture, public ::testing::WithParamInterface<Move> {};

TEST_P(StateMoveTest, ExitAtOnceAndEnterAfterTheDelay) {
    const Move& m = GetParam();
    Hubward* core = makeProbeCore();
    // Writing the field sets the start state without raising an event, so the timeline is still
    // empty when changeStateTo() runs.
    core->state = m.from;
    runFrames(4);
    double t0 = now();
    core->changeStateTo(m.to);
    EXPECT_EQ(core->state, m.to);
    runSeconds(m.delay + 0.25);
    ASSERT_EQ(probes.a->timeline.size(), 2u);
    EXPECT_EQ(probes.a->timeline[0], (std::pair<int, double>{m.exitId, t0}));
    EXPECT_EQ(probes.a->timeline[1].first, m.enterId);
    EXPECT_NEAR(probes.a->timeline[1].second - t0, m.delay, STEP);
    // With the line above this leaves a window of one step: not early, and at most one frame late.
    EXPECT_GE(probes.a->timeline[1].second - t0, m.delay);
}

// Menu to Shop is the one row that waits 0.8 s; the others wait 0.5 s. The Game to Game row shows
// that a change to the current state is not skipped: it still raises exit 8 and enter 7.
INSTANTIATE_TEST_SUITE_P(Moves, StateMoveTest,
                         ::testing::Values(Move{HubwardState::Menu, HubwardState::Shop, 4, 5, 0.8},
                                           Move{HubwardState::Shop, HubwardState::Menu, 6, 3, 0.5},
                                           Move{HubwardState::Menu, HubwardState::Game, 4, 7, 0.5},
                                           Move{HubwardState::Splash, HubwardState::Menu, 2, 3, 0.5},
                                           Move{HubwardState::Game, HubwardState::Game, 8, 7, 0.5},
                                           Move{HubwardState::LevelSelection, HubwardState::Shop, 12, 5, 0.5},
                                           Move{HubwardState::QuitConfirmation, HubwardState::Menu, 10, 3, 0.5}));

TEST_F(StateMachineTest, TwoChangesWithinTheDelayGiveTwoEntriesOfTheLastState) {
    Hubward* core = makeProbeCore();
    core->state = HubwardState::Shop;
    double t0 = now();
    core->changeStateTo(HubwardState::Menu);
    runSeconds(0.203125);  // 13 frames
    double t1 = now();
    // The first entry is still pending and is not cancelled. It reads the state when it fires, so
    // at t0 + 0.5 it raises 7 for Game, and the second change raises 7 again at t0 + 0.703125.
    core->changeStateTo(HubwardState::Game);
    runSeconds(1.0);
    const Timeline& got = probes.a->timeline;
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (std::pair<int, double>{6, t0}));  // ExitShop
    EXPECT_EQ(got[1], (std::pair<int, double>{4, t1}));  // ExitMenu, whose Enter never came
    EXPECT_EQ(got[2].first, 7);
    EXPECT_NEAR(got[2].second, t0 + 0.5, STEP);
    EXPECT_EQ(got[3].first, 7);
    EXPECT_NEAR(got[3].second, t1 + 0.5, STEP);
}

TEST_F(StateMachineTest, PreferencesAreOnDiskBeforeTheEnterEvent) {
    Hubward* core = makeProbeCore();
    core->state = HubwardState::Menu;
    std::string seenAtEnter;
    probes.a->react = [&](Probe&, const PEventPtr& e) {
        // The save was handed to the writer before the event: waiting here finds it on disk.
        if (e->m_event == PEvent::EnterShop && PreferencesStore::shared().waitForWriter())
            seenAtEnter = readFile(prefsFile());
    };
    SaveManager::saveValue("Coins", 250);
    // The change does not write the file within the call, as the next check shows. The reaction
    // above must find it finished when EnterShop arrives, so saving has to come before raising.
    core->changeStateTo(HubwardState::Shop);
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    runSeconds(1.0);
    EXPECT_NE(seenAtEnter.find("Coins : 250 : System.Int32"), std::string::npos) << seenAtEnter;
}

TEST_F(StateMachineTest, CreationCountsBootsAndUnlocksAreSaved) {
    makeProbeCore();
    EXPECT_EQ(SaveManager::loadValueInt("boots"), 1);
    EXPECT_TRUE(Hubward::isUnlocked(GameMode::Normal));
    EXPECT_FALSE(Hubward::isUnlocked(GameMode::Car));
    auto* core = Hubward::instance();
    ASSERT_TRUE(core);
    // Car has the number 4, which forms both the saved key and the event's payload. No frame runs
    // before the probe is read, so the event arrives inside the call.
    Hubward::unlockMode(GameMode::Car);
    EXPECT_TRUE(Hubward::isUnlocked(GameMode::Car));
    EXPECT_FALSE(Hubward::isUnlocked(GameMode::Pointless));
    EXPECT_EQ(SaveManager::loadValueInt("gameModeUnlocked4"), 1);
    auto* probe = probes.c;
    ASSERT_EQ(probe->received.size(), 1u);
    auto unlocked = payloadAs<IntPEventObject>(probe->received[0]);
    ASSERT_TRUE(unlocked);
    EXPECT_EQ(unlocked->m_event, PEvent::ModeUnlocked);
    EXPECT_EQ(unlocked->m_int, 4);
}

TEST_F(StateMachineTest, LeavingTheAppFlushesThePreferences) {
    eng::GameObject::create("AppSuspension")->addComponent<AppSuspension>();
    makeProbeCore();
    runFrames(1);
    EXPECT_FALSE(std::filesystem::exists(prefsFile()));
    // Losing focus has to finish the write before it returns, since the file is read at once with
    // no wait for the writer.
    engine().setFocus(false);
    EXPECT_NE(readFile(prefsFile()).find("boots : 1 : System.Int32"), std::string::npos);
}

struct GeometryCase {
    int w, h;
    float uiWidth, uiHeight, aspectFix, scale;
};

class UiGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(UiGeometryTest, SizeAndScaleFromTheScreen) {
    const GeometryCase& c = GetParam();
    UiGeometry g = UiGeometry::fromScreen(c.w, c.h);
    EXPECT_FLOAT_EQ(g.uiWidth, c.uiWidth);
    EXPECT_FLOAT_EQ(g.uiHeight, c.uiHeight);
    EXPECT_FLOAT_EQ(g.aspectFixIphone5, c.aspectFix);
    EXPECT_FLOAT_EQ(g.screenScaleFactor, c.scale);
    EXPECT_FLOAT_EQ(g.screenInverseScaleFactor, 1.f / c.scale);
}

// 1920 x 1200 is exactly 1.6 : 1 and keeps its own size. 2160 x 1080 is wider, so it gets the
// fixed 960 x 640 with a fix of 0.75 and a scale of 2.109375 * 0.75, about 1.582. The portrait row
// 768 x 1024 gives the same result as 1024 x 768.
INSTANTIATE_TEST_SUITE_P(Screens, UiGeometryTest,
                         ::testing::Values(GeometryCase{1024, 768, 1024, 768, 1.f, 1.f},
                                           GeometryCase{2048, 1536, 2048, 1536, 1.f, 2.f},
                                           GeometryCase{2160, 1080, 960, 640, 0.75f, 2160.f / 1024.f * 0.75f},
                                           GeometryCase{1920, 1200, 1920, 1200, 1.f, 1920.f / 1024.f},
                                           GeometryCase{768, 1024, 1024, 768, 1.f, 1.f}));

TEST_F(StateMachineTest, CoreTakesTheSceneCamerasAndSizesTheUi) {
    eng::GameObject* ui = eng::GameObject::create("Main Camera");
    ui->setTag("MainCamera");
    auto* cam = ui->addComponent<eng::Camera>();
    cam->orthographic = true;
    auto* cam3D = eng::GameObject::create("Main Camera 3D")->addComponent<eng::Camera>();
    makeProbeCore();
    runFrames(1);
    EXPECT_EQ(Hubward::uiCamera(), cam);
    EXPECT_EQ(Hubward::ui3DCamera(), cam3D);
    EXPECT_EQ(TouchManager3D::uiLayerMask, layerMask(GameLayer::Ui3D));
    EXPECT_EQ(engine().targetFrameRate(), 60);
    // 1280 x 720 is wider than 1.6 : 1, so the UI is 960 x 640 and 1024 units wide at the longer side.
    EXPECT_FLOAT_EQ(Hubward::uiWidth, 960.f);
    // 320 is half the UI height of 640; times 1024 / 960 it is about 341.33.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 320.f * 1024.f / 960.f);
    EXPECT_GT(Hubward::worldWidth2D, 0.f);
    EXPECT_NEAR(Hubward::pixelWorldWidth * 1280.f, Hubward::worldWidth2D, Hubward::worldWidth2D * 1e-4f);
}

}  // namespace
}  // namespace ruckmill::test

namespace ruckmill::test {
namespace {

TEST_F(StateMachineTest, TouchTablesAreRefilledOnlyWhileTouchInputIsOn) {
    makeProbeCore();
    auto script = std::make_unique<eng::ScriptedInput>();
    // Script frames 0 to 2 run with the tables on, 3 to 5 with them off and 6 with them on again.
    // The script plays on while the tables stand still, so the first refill meets the release.
    script->press(0, 1, {10, 10}).move(3, 1, {20, 10}).release(6, 1, {20, 10});
    eng::InputSystem::get().setSource(std::move(script));
    runFrames(3);
    ASSERT_EQ(TouchManager3D::touchAmount, 1);
    EXPECT_EQ(TouchManager3D::touches[0].phase, TouchPhase::Stationary);
    Hubward::updateTouches = false;
    runFrames(3);
    // Off: the tables keep what they last held, the press that is still held in the third frame.
    ASSERT_EQ(TouchManager3D::touchAmount, 1);
    EXPECT_EQ(TouchManager3D::touches[0].phase, TouchPhase::Stationary);
    ASSERT_EQ(TouchManager2D::touchAmount, 1);
    EXPECT_EQ(TouchManager2D::touches[0].phase, TouchPhase::Stationary);
    Hubward::updateTouches = true;
    runFrames(1);
    ASSERT_EQ(TouchManager2D::touchAmount, 1);
    EXPECT_EQ(TouchManager2D::touches[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace ruckmill::test
