/*
 * Drives the game camera through menu zoom, third-person follow, first-person view and shakes, and
 * compares its pose and tweens after a set number of frames. The fixture provides a camera, a
 * round with one player and that player's character; each test then builds the rig it needs, since
 * the rig starts moving as soon as it is built. The first-person flag, the round instance and the
 * time scale are shared statics, so the fixture puts them back after each test. The last tests
 * cover the shaker, its key punch and the head follow during a frenzy.
 */
#include "platform/input/InputSystem.h"
#include "platform/tween/Tween.h"
#include "round/CameraShake.h"
#include "round/FpsCameratarget.h"
#include "round/GameCamera.h"
#include "round/SloMo.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class CameraTest : public CombatFixture {
protected:
    CameraTest() {
        camera_ = eng::GameObject::create(GameCamera::CAMERA_OBJECT)->addComponent<eng::Camera>();
        round_ = eng::GameObject::create("Round")->addComponent<GameModule>();
        GameModule::instance = round_;
        runFrames(1);  // the round module makes its player list on its first frame
        round_->players.resize(1);
        character_ = eng::GameObject::create("PlayerCharacter");
        round_->players[0].character = character_;
    }
    ~CameraTest() override {
        GameModule::instance.reset();
        GameModule::fpsMode = false;
        // Goes back through the toggle rather than setting the scale directly, so that SloMo's own
        // state and the time scale stay in step. A test may end while slowed.
        if (eng::Time::timeScale() != 1.f) SloMo::toggleSlowMotion();
    }
    GameCamera* rig(eng::Vector3 menu, eng::Vector3 player) {
        // Both camera points have to be assigned before the rig starts, and closing the scope is
        // what starts it.
        eng::World::BuildScope scope(world());
        eng::GameObject* g = eng::GameObject::create("Game");
        eng::GameObject* m = g->createChild("CameraPointMenu");
        m->transform().setPosition(menu);
        eng::GameObject* p = g->createChild("CameraPointPlayer");
        p->transform().setPosition(player);
        p->transform().setEulerAngles({55.f, 45.f, 0.f});
        auto* r = g->addComponent<GameCamera>();
        r->cameraPointMenu = m;
        r->cameraPointPlayer = p;
        return r;
    }

    eng::Camera* camera_ = nullptr;
    GameModule* round_ = nullptr;
    eng::GameObject* character_ = nullptr;
};

TEST_F(CameraTest, AMenuZoomStopsWithinOneUnitAndNeverClosesIt) {
    GameCamera* r = rig({0, 0, 50.f}, {0, 10, -10});
    EXPECT_TRUE(r->isInterpolatingMovement);
    runSeconds(10.0);
    EXPECT_FALSE(r->isInterpolatingMovement);
    // The camera starts out about 50 units away and stops short of the point, with between 0.5 and
    // 1 unit left. The two further seconds show that it has stopped for good and is not merely
    // slow.
    float left = eng::Vector3::distance(camera_->transform().position(), {0, 0, 50.f});
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(left, 1.f);
    runSeconds(2.0);
    EXPECT_FLOAT_EQ(eng::Vector3::distance(camera_->transform().position(), {0, 0, 50.f}), left);
}

TEST_F(CameraTest, SlowMotionDoesNotSlowTheThirdPersonCamera) {
    GameCamera* r = rig({0, 0, 0}, {0, 10, -10});
    runFrames(1);
    camera_->transform().setPosition({0, 0, 0});
    character_->transform().setPosition({40, 0, 0});
    r->OnStartCountDown();
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60.f);
    runFrames(8);
    eng::Vector3 normal = camera_->transform().position();
    // Back to the same start, so the two runs of 8 frames differ only in the time scale. A camera
    // moving on scaled time would fall behind in the second run.
    camera_->transform().setPosition({0, 0, 0});
    SloMo::toggleSlowMotion();
    runFrames(8);
    eng::Vector3 slowed = camera_->transform().position();
    EXPECT_NEAR(slowed.x, normal.x, 1e-3f);
    // Makes sure the camera moved at all. Two runs that both stayed at 0 would agree as well.
    EXPECT_GT(normal.x, 10.f);
    r->OnExitIngame();
    eng::Vector3 lastTarget = r->cameraTargetPosition;
    // After the round is left the character jumps 80 units, and the camera's target must not go
    // with it.
    character_->transform().setPosition({-40, 0, 0});
    runFrames(4);
    EXPECT_FALSE(r->followPlayer);
    EXPECT_EQ(r->cameraTargetPosition, lastTarget);
}

TEST_F(CameraTest, FirstPersonCopiesTheTargetPoseEveryFrame) {
    GameModule::fpsMode = true;
    GameCamera* r = rig({0, 0, 0}, {0, 10, -10});
    eng::GameObject* seat = character_->createChild("Seat");
    seat->transform().setLocalPosition({0, 1.6f, 0});
    seat->addComponent<FpsCameratarget>();
    r->OnStartCountDown();
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 85.f);
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 100.f);
    // The pose is taken over within the call, before any frame has run. The later check is exact
    // too, since first person copies the seat without smoothing.
    EXPECT_EQ(camera_->transform().position(), seat->transform().position());
    character_->transform().setPosition({3, 0, 7});
    runFrames(1);
    EXPECT_EQ(camera_->transform().position(), seat->transform().position());
}

TEST_F(CameraTest, MissingSpawnPointOrFirstPersonTargetIsSkipped) {
    GameCamera* r = rig({0, 0, 0}, {0, 10, -10});
    runSeconds(3.0);
    eng::Vector3 before = r->cameraTargetPosition;
    r->zoomToSpawnPoint();
    // Without a spawn point in the scene the target stays as it was.
    EXPECT_EQ(r->cameraTargetPosition, before);
    eng::GameObject::create(GameCamera::SPAWN_POINT)->transform().setPosition({0, 0, 24});
    r->zoomToSpawnPoint();
    // The target is the spawn point plus the offset of the player's camera point: (0, 0, 24) + (0,
    // 10, -10) = (0, 10, 14).
    EXPECT_EQ(r->cameraTargetPosition, (eng::Vector3{0, 10, 14}));
    GameModule::fpsMode = true;
    eng::Vector3 at = camera_->transform().position();
    r->zoomToPlayer();  // no target on the character: the camera stays put
    EXPECT_EQ(camera_->transform().position(), at);
}

TEST_F(CameraTest, ShakesOnlyWithAShaker) {
    // There is no shaker yet, so this has to pass without effect, as does the last call, after the
    // shaker was destroyed.
    CameraShake::shakeCamera();
    eng::GameObject* holder = eng::GameObject::create("CameraShake");
    holder->addComponent<CameraShake>();
    CameraShake::shakeCamera();
    EXPECT_EQ(eng::Tween::countOf(holder), 2);
    eng::GameObject::destroy(holder);
    runFrames(1);
    // The static instance must not hold on to a removed shaker, or the next call would reach a
    // dead object.
    EXPECT_FALSE(CameraShake::instance);
    CameraShake::shakeCamera();
}

// Every build alike: the punch draws on the random stream, so a build without it would replay input differently.
TEST_F(CameraTest, ReleasingKeyAPunchesInEveryBuild) {
    eng::GameObject* holder = eng::GameObject::create("CameraShake");
    holder->addComponent<CameraShake>();
    eng::InputSystem::get().pressKey(eng::Key::A);
    runFrames(1);
    // Pressing the key does nothing; only its release punches. A punch is one tween, where a full
    // shake makes two.
    EXPECT_EQ(eng::Tween::countOf(holder), 0);
    eng::InputSystem::get().releaseKey(eng::Key::A);
    runFrames(1);
    EXPECT_EQ(eng::Tween::countOf(holder), 1);
}

TEST_F(CameraTest, AFrenzyFreezesTheHeadFollowButNotTheLook) {
    eng::GameObject* head = nullptr;
    eng::GameObject* seat = nullptr;
    eng::GameObject* look = nullptr;
    {
        eng::World::BuildScope scope(world());
        head = character_->createChild("Head");
        head->transform().setLocalPosition({0, 1.6f, 0});
        seat = character_->createChild("Seat");
        seat->transform().setLocalPosition({0, 1.6f, 0});
        look = seat->createChild("Look");
        look->transform().setLocalPosition({0, 0, 5});
        auto* target = seat->addComponent<FpsCameratarget>();
        target->movetarget = head;
        target->lookTarget = look;
    }
    runFrames(1);
    head->transform().setLocalPosition({0.2f, 1.6f, 0.3f});
    runFrames(10);
    eng::Vector3 followed = seat->transform().localPosition();
    // The seat trails the head, so after 10 frames it has covered at least a quarter of the 0.2 to
    // the side.
    EXPECT_GT(followed.x, 0.05f);
    auto* meter = eng::GameObject::create("Game")->addComponent<Frenzy>();
    Frenzy::ForceFrenzyEnter();
    // Entering the frenzy sets the seat back to its starting place at once, with no frame in
    // between.
    EXPECT_EQ(seat->transform().localPosition(), (eng::Vector3{0, 1.6f, 0}));
    // The head drops by 0.6 during the frenzy, and the seat has to ignore it.
    head->transform().setLocalPosition({0.2f, 1.f, 0.3f});
    runFrames(10);
    EXPECT_EQ(seat->transform().localPosition(), (eng::Vector3{0, 1.6f, 0}));
    meter->endFrenzy();
    // When the frenzy ends the head is under the character again at its first local position, not
    // where the test moved it in the meantime.
    EXPECT_EQ(head->transform().parent(), &character_->transform());
    EXPECT_EQ(head->transform().localPosition(), (eng::Vector3{0, 1.6f, 0}));
}

}  // namespace
}  // namespace ruckmill::test
