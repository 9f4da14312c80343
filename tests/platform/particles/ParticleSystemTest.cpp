/*
 * Runs particle systems on the engine's test clock of 64 frames a second and checks how many
 * particles live, where they are and when a system counts as alive. Settings start from steady(),
 * which emits by rate, or quiet(), which emits only on request or by bursts a test adds. Each
 * system is a component that also counts towards the live total of the shared
 * ParticleSystemManager. Times are given in frames, so 16 frames are a quarter second and 64 are
 * one second.
 */
#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "platform/particles/particles.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// One particle per frame of the test clock, each living exactly one second.
ParticleSettings steady() {
    ParticleSettings s;
    s.emissionRate = 64.f;
    s.startLifetime = {1.f, 1.f};
    s.startSpeed = {0.f, 0.f};
    return s;
}

// Nothing is emitted unless a test asks for it, and each particle lives half a second, which is 32
// frames.
ParticleSettings quiet() {
    ParticleSettings s;
    s.playOnAwake = false;
    s.emissionRate = 0.f;
    s.startLifetime = {0.5f, 0.5f};
    return s;
}

class ParticleTest : public EngineFixture {
protected:
    ParticleSystemManager& particles() { return engine().facility<ParticleSystemManager>(); }
    // Makes a new object carrying the system, at the root of the scene when no parent is given.
    ParticleSystem* make(const char* name, ParticleSettings s, GameObject* parent = nullptr) {
        GameObject* g = parent ? parent->createChild(name) : GameObject::create(name);
        return g->addComponent<ParticleSystem>(std::move(s));
    }
};

TEST_F(ParticleTest, RateEmissionReachesASteadyCountSetByTheLifetime) {
    ParticleSystem* ps = make("Smoke", steady());
    runFrames(32);
    EXPECT_EQ(ps->particleCount(), 32);
    // After 128 frames each new particle is matched by one reaching the age of 64 frames, so the
    // count rests at 64.
    runFrames(96);
    EXPECT_EQ(ps->particleCount(), 64);
    EXPECT_EQ(particles().liveParticles(), 64);
    ps->setEmissionEnabled(false);
    // Emission has stopped, so the youngest particle needs a full lifetime of 64 frames to die.
    runFrames(64);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isAlive());  // still playing a looping cycle
}

TEST_F(ParticleTest, BurstOfAOneShotSystemEndsItsLife) {
    ParticleSettings s = quiet();
    s.playOnAwake = true;
    s.looping = false;
    s.duration = 1.f;
    // Each burst is a time in seconds and a count. The first comes in frame 1. The second is due
    // at 0.25 s, or 16 frames, and is seen in frame 17. With 32 frames of life its five particles
    // are still there in frame 48 and gone in frame 49.
    s.bursts = {{0.f, 10}, {0.25f, 5}};
    ParticleSystem* ps = make("Pop", s);
    runFrames(1);
    EXPECT_EQ(ps->particleCount(), 10);
    runFrames(16);
    EXPECT_EQ(ps->particleCount(), 15);
    runFrames(31);  // frame 48: the first burst has died
    EXPECT_EQ(ps->particleCount(), 5);
    runFrames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isAlive());  // the cycle is not over yet
    // This reaches frame 63, one short of the duration of one second, and the system still plays
    // with no particles left.
    runFrames(14);
    EXPECT_TRUE(ps->isPlaying());
    runFrames(1);  // frame 64: one second
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, LoopingBurstsRepeatEveryCycle) {
    ParticleSettings s = quiet();
    s.playOnAwake = true;
    s.duration = 0.25f;
    // The long lifetime keeps particles from all cycles alive, so the total counts the bursts: 64
    // frames hold four cycles of 16, and 4 * 3 = 12. A fifth burst at the very end would give 15.
    s.startLifetime = {10.f, 10.f};
    s.bursts = {{0.f, 3}};
    ParticleSystem* ps = make("Pulse", s);
    runFrames(64);  // 1 s: four cycles
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, EmitOnRequestAtTheEmittersPoseInWorldOrLocalSpace) {
    ParticleSettings s = quiet();
    s.shape = EmitterShape::Cone;
    // With no angle and no radius the cone is a single line: each particle starts at the emitter's
    // origin and flies along its +Z.
    s.coneAngle = 0.f;
    s.shapeRadius = 0.f;
    s.startSpeed = {2.f, 2.f};
    s.worldSpace = true;
    // Switching emission off stops the rate and the bursts, not a direct call to emit(), which
    // also leaves the system not playing.
    s.emissionEnabled = false;
    ParticleSystem* world = make("World", s);
    s.worldSpace = false;
    ParticleSystem* local = make("Local", s);
    for (ParticleSystem* ps : {world, local}) {
        ps->transform().setPosition({5, 0, 0});
        ps->transform().setEulerAngles({0, 90, 0});  // +Z turns to +X
        ps->emit(4);
        EXPECT_EQ(ps->particleCount(), 4);
        EXPECT_FALSE(ps->isPlaying());
    }
    EXPECT_NEAR(Vector3::distance(world->particles()[0].position, {5, 0, 0}), 0.f, 1e-5f);
    EXPECT_NEAR(Vector3::distance(world->particles()[0].velocity, {2, 0, 0}), 0.f, 1e-5f);
    EXPECT_EQ(local->particles()[0].position, Vector3::zero());
    // Moved after emitting, so any link between world-space particles and their emitter would show
    // in the positions below.
    world->transform().setPosition({-50, 0, 0});
    // 16 frames at speed 2 cover 0.5 units. The world particle goes from x = 5 to 5.5, while the
    // local one keeps the emitter's own axes and reaches z = 0.5.
    runFrames(16);  // a quarter second at 2 units a second, wherever the emitter went
    EXPECT_NEAR(world->particles()[3].position.x, 5.5f, 1e-4f);
    EXPECT_NEAR(local->particles()[3].position.z, 0.5f, 1e-4f);
}

TEST_F(ParticleTest, StartRangesShapesAndGravityShapeEachParticle) {
    ParticleSettings s = quiet();
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 2.f;
    s.startSize = {0.5f, 1.5f};
    s.startColor = {{1, 0, 0, 1}, {1, 1, 0, 1}};
    s.startSpeed = {0.f, 0.f};
    s.gravityModifier = 1.f;
    ParticleSystem* ps = make("Dust", s);
    ps->emit(200);
    bool sizesDiffer = false;
    for (const Particle& p : ps->particles()) {
        EXPECT_LE(p.position.magnitude(), 2.f + 1e-5f);
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 1.5f);
        // Red and yellow differ only in green, so a colour picked between them has green from 0 to
        // 1.
        EXPECT_GE(p.color.g, 0.f);
        EXPECT_LE(p.color.g, 1.f);
        // Guards against a range that gives the same value each time, which the bounds alone would
        // let pass.
        sizesDiffer = sizesDiffer || p.size != ps->particles()[0].size;
    }
    EXPECT_TRUE(sizesDiffer);
    runFrames(16);
    // The particles start at rest, so after a quarter second gravity alone gives -9.81 * 0.25 =
    // -2.4525.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.25f, 1e-4f);
    ps->setStartSize(3.f);
    EXPECT_FLOAT_EQ(ps->startSize(), 3.f);
    // A new start size applies to particles emitted later. Clearing first makes sure that index 0
    // is one of those.
    ps->clear();
    ps->emit(1);
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 3.f);
}

TEST_F(ParticleTest, PerSystemAndGlobalCapsLimitLiveParticles) {
    particles().setMaxLiveParticles(50);
    ParticleSettings s = quiet();
    s.maxParticles = 40;
    ParticleSystem* a = make("A", s);
    ParticleSystem* b = make("B", s);
    // The system's own cap cuts 100 to 40. That leaves 50 - 40 = 10 under the global cap, so b
    // gets 10 although its own cap would allow 40.
    a->emit(100);
    b->emit(40);
    EXPECT_EQ(a->particleCount(), 40);
    EXPECT_EQ(b->particleCount(), 10);
    EXPECT_EQ(particles().liveParticles(), 50);
    int drawn = 0;
    particles().forEachSystem([&](const ParticleSystem& ps) { drawn += ps.particleCount(); });
    EXPECT_EQ(drawn, 50);
    // One frame more than the 32 of the lifetime. Dead particles must give their room back, or the
    // next request for 40 would not fit under the cap of 50.
    runFrames(33);  // all dead after half a second
    EXPECT_EQ(particles().liveParticles(), 0);
    b->emit(40);
    EXPECT_EQ(b->particleCount(), 40);
}

TEST_F(ParticleTest, AliveTestWithAndWithoutChildren) {
    ParticleSystem* parent = make("Blast", quiet());
    // The object in between has no particle system, so the search for children has to go down
    // through it.
    GameObject* middle = parent->gameObject().createChild("Holder");
    ParticleSystem* child = make("Sparks", quiet(), middle);
    EXPECT_FALSE(parent->isAlive());
    child->emit(3);
    EXPECT_TRUE(parent->isAlive(true));
    EXPECT_FALSE(parent->isAlive(false));
    parent->play();  // plays the descendants too
    EXPECT_TRUE(child->isPlaying());
    parent->stop();
    EXPECT_FALSE(child->isPlaying());
    // Without an argument isAlive() includes the descendants. Stopping ends emission for the whole
    // tree but leaves its particles; clear() then removes them, the child's included.
    EXPECT_TRUE(parent->isAlive());  // the child's particles live on
    parent->clear();
    EXPECT_FALSE(parent->isAlive());
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndRestartBeginsAgain) {
    ParticleSystem* ps = make("Steam", steady());
    runFrames(10);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    // The oldest particle is now about 20 frames old, far from its 64, so all ten must still be
    // there after the stop.
    runFrames(10);
    EXPECT_EQ(ps->particleCount(), 10);
    // Unlike play after a stop, a restart drops the living particles and sets the time back to
    // zero.
    ps->restart();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.f);
    runFrames(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FLOAT_EQ(ps->duration(), 5.f);
}

TEST_F(ParticleTest, DeactivationAndDestructionGiveBackTheirParticles) {
    ParticleSystem* ps = make("Fire", steady());
    runFrames(8);
    ps->gameObject().setActive(false);
    // No frame is run in between: deactivating must return the particles to the global total at
    // once.
    EXPECT_EQ(particles().liveParticles(), 0);
    ps->emit(5);  // inactive: nothing
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().setActive(true);  // plays again on enable
    runFrames(8);
    EXPECT_EQ(particles().liveParticles(), 8);
    GameObject::destroy(&ps->gameObject());
    // Destruction is completed by the next frame, so the totals are read only after one has run.
    runFrames(1);
    EXPECT_EQ(particles().liveParticles(), 0);
    EXPECT_EQ(particles().systemCount(), 0);
}

TEST_F(ParticleTest, BadSettingsWarnAndEmitNothing) {
    LogCapture log;
    ParticleSettings s = quiet();
    // A negative cap behaves as zero, so the later emit(10) gives nothing. The capture is already
    // active here, so a warning raised while the system is created is counted too.
    s.maxParticles = -5;
    ParticleSystem* ps = make("Broken", s);
    ps->emit(-1);
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 0);
    particles().setMaxLiveParticles(-1);
    // The global cap treats a negative value differently: it goes back to the default instead of
    // to zero.
    EXPECT_EQ(particles().maxLiveParticles(), ParticleSystemManager::DEFAULT_MAX_LIVE_PARTICLES);
    // One for each bad value: the cap of -5, the request for -1 particles and the global cap of
    // -1. The valid emit(10) adds none.
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
}

}  // namespace
}  // namespace eng::test
