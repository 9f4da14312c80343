/*
 * Checks the life of weapon tracers, from the pool that owns them to the launcher that fires them,
 * and the shells thrown out beside them. A pool creates its tracers up front, parks them switched
 * off under a holder object and hands them out in a ring, so a shot reuses an object instead of
 * making one. A fired tracer is active until its flight time is over and then switches itself off,
 * which is why the active state serves here as the measure of what is flying. Destruction takes
 * effect at the end of a frame, so tests run a frame after it.
 */
#include <cmath>
#include <set>
#include <vector>

#include "content/combat/CombatContent.h"
#include "content/combat/WeaponDressing.h"
#include "core/boot/TheDevice.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/scene.h"
#include "round/Projectile.h"
#include "round/ProjectileLauncher.h"
#include "round/ProjectilePool.h"
#include "round/WeaponShell.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

class TracerTest : public eng::test::EngineFixture {
protected:
    TracerTest() { content::registerTracer(eng::Resources::registry()); }
    // The tier is static and would carry over into later tests.
    ~TracerTest() override { TheDevice::performanceTier = 0; }

    static ProjectilePool* pool(const char* owner = "Launcher") {
        return eng::GameObject::create(owner)->addComponent<ProjectilePool>();
    }
    // Collects every active holder by hiding each one found and searching again. All are switched
    // back on before returning, so the scene is left as it was.
    static std::vector<eng::GameObject*> holders() {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* g = eng::GameObject::find(ProjectilePool::HOLDER); g;) {
            out.push_back(g);
            g->setActive(false);  // find returns the first active one: hide it to see the next
            g = eng::GameObject::find(ProjectilePool::HOLDER);
        }
        for (eng::GameObject* g : out) g->setActive(true);
        return out;
    }
    // Counts the active tracers. Empty slots are skipped, since a slot can lose its tracer when
    // the object is destroyed.
    static int flying(const ProjectilePool& p) {
        int n = 0;
        for (int i = 0; i < p.queuelength(); ++i) n += p.at(i) && p.at(i)->gameObject().activeSelf();
        return n;
    }
};

// The holder lies far outside the playing area and none of its tracers is active before a shot.
TEST_F(TracerTest, ThirtyTracersParkUnderTheirHolderUntilFired) {
    ProjectilePool* p = pool();
    ASSERT_EQ(p->queuelength(), ProjectilePool::projektileCount);
    eng::GameObject* holder = p->projectileParent.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), ProjectilePool::HOLDER);
    EXPECT_EQ(holder->transform().position(), (eng::Vector3{-99999.f, -9999.f, -9999.f}));
    EXPECT_EQ(holder->transform().childCount(), 30);
    EXPECT_EQ(flying(*p), 0);
}

// Thirty shots must use thirty different tracers. The next one takes the oldest even though it is
// still flying, and restarts it completely: time, position and start point all belong to the new
// shot.
TEST_F(TracerTest, TheThirtyFirstShotTakesOverTheFirstTracerMidFlight) {
    ProjectilePool* p = pool();
    std::set<Projectile*> fired;
    Projectile* first = p->shootProjectile({0, 1, 0}, {0, 1, 30}, 1.f);
    fired.insert(first);
    for (int i = 1; i < 30; ++i) fired.insert(p->shootProjectile({0, 1, 0}, {float(i), 1, 30}, 1.f));
    EXPECT_EQ(fired.size(), 30u);
    // Eight frames are 0.125 s, far enough to see the first tracer's clock running and well short
    // of its 1 s flight.
    runFrames(8);
    EXPECT_EQ(flying(*p), 30);
    EXPECT_GT(first->currentTime, 0.1f);
    Projectile* again = p->shootProjectile({5, 1, 0}, {5, 1, 30}, 1.f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->currentTime, 0.f);
    EXPECT_EQ(first->transform().position(), (eng::Vector3{5, 1, 0}));
    EXPECT_EQ(first->startPoint, (eng::Vector3{5, 1, 0}));
    // The second in the ring is next.
    EXPECT_EQ(p->shootProjectile({0, 1, 0}, {0, 1, 30}, 1.f), p->at(1));
}

// The flight is linear: 32 units in 0.5 s put the tracer at 16 after half the time. A time of zero
// or less still returns a tracer, but one that was never switched on, so a caller gets no null and
// no division by zero shows up as a position.
TEST_F(TracerTest, ATracerFliesToItsEndInItsTimeAndSwitchesOff) {
    struct Case {
        float time;
        bool fires;
    };
    const Case cases[] = {{0.5f, true}, {0.f, false}, {-0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ProjectilePool* p = pool();
        Projectile* t = p->shootProjectile({0, 1, 0}, {0, 1, 32}, c.time);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().activeSelf(), c.fires);
        if (c.fires) {
            // Facing its way, so the streak lies along the flight.
            EXPECT_NEAR(t->transform().forward().z, 1.f, 1e-5f);
            runSeconds(0.25);
            EXPECT_NEAR(t->transform().position().z, 16.f, 1e-3f);
            runSeconds(0.25);
            EXPECT_NEAR(t->transform().position().z, 32.f, 1e-3f);
            // At the end of its time the tracer is still at its end point; the switch-off is
            // looked for one frame later.
            runFrames(1);
            EXPECT_FALSE(t->gameObject().activeSelf());
        }
        eng::GameObject::destroy(&p->gameObject());
        runFrames(1);
    }
}

// The round's set-up destroys the character and builds the next one in one call: the old pool goes at the
// end of that frame and must take only its own tracers.
TEST_F(TracerTest, APoolRebuiltInTheSameCallKeepsItsTracersWhenTheOldOneGoes) {
    // For the rest of this call both pools exist and their holders bear the same name. A pool that
    // looked its holder up by name could park its tracers under the old one and lose them with it.
    ProjectilePool* old = pool("Character0");
    eng::Handle<eng::GameObject> oldHolder = old->projectileParent;
    eng::GameObject::destroy(&old->gameObject());
    ProjectilePool* fresh = pool("Character0");
    runFrames(2);
    EXPECT_FALSE(oldHolder);
    ASSERT_TRUE(fresh->projectileParent);
    EXPECT_EQ(holders().size(), 1u);
    // A slot would read null here if its tracer had been destroyed along with the old holder.
    for (int i = 0; i < fresh->queuelength(); ++i) EXPECT_NE(fresh->at(i), nullptr) << i;
    EXPECT_EQ(fresh->projectileParent->transform().childCount(), 30);
    Projectile* t = fresh->shootProjectile({0, 1, 0}, {0, 1, 30}, 0.3f);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->gameObject().activeInHierarchy());
    // Its own holder goes with it.
    eng::Handle<eng::GameObject> freshHolder = fresh->projectileParent;
    eng::GameObject::destroy(&fresh->gameObject());
    runFrames(1);
    EXPECT_FALSE(freshHolder);
}

// Start, end and flight time are random within limits, so the test checks ranges for every active
// tracer. With the launcher at (2, 1, 0) facing +x, 31 ahead and 2 down gives the centre of the
// end points, (33, -1, 0).
TEST_F(TracerTest, ALauncherSpraysTracersAheadEveryTenToFortyMilliseconds) {
    eng::GameObject* g = eng::GameObject::create("Launcher");
    g->transform().setPosition({2, 1, 0});
    g->transform().setEulerAngles({0, 90, 0});  // firing along +X
    eng::GameObject* flash = g->createChild("Muzzle");
    flash->setActive(false);
    auto* launcher = g->addComponent<ProjectileLauncher>();
    launcher->muzzle = flash;
    ProjectilePool* p = launcher->m_pool.get();
    ASSERT_NE(p, nullptr);
    // Switched off, the launcher must neither fire nor show its muzzle, however long it waits.
    launcher->setEnabled(false);
    runSeconds(0.5);
    EXPECT_EQ(flying(*p), 0);
    EXPECT_FALSE(flash->activeSelf());

    launcher->setEnabled(true);
    std::set<float> starts;
    int shots = 0;
    float lastStart = -1.f;
    for (int f = 0; f < 64; ++f) {
        runFrames(1);
        for (int i = 0; i < p->queuelength(); ++i) {
            Projectile* t = p->at(i);
            // A tracer whose time is still 0 was fired in this frame; counting only those keeps a
            // longer flight from being counted again.
            if (!t->gameObject().activeSelf() || t->currentTime > 0.f) continue;
            ++shots;
            lastStart = t->startPoint.x;
        }
        for (int i = 0; i < p->queuelength(); ++i) {
            Projectile* t = p->at(i);
            if (!t->gameObject().activeSelf()) continue;
            // From within 0.4 of the muzzle to 2 below a point 31 ahead, within 2 of it, in 0.2 to 0.5 s.
            EXPECT_LE((t->startPoint - eng::Vector3{2, 1, 0}).magnitude(), 0.4f + 1e-4f);
            EXPECT_LE((t->endPoint - eng::Vector3{33, -1, 0}).magnitude(), 2.f + 1e-4f);
            EXPECT_GE(t->targetTime, 0.2f - 1e-5f);
            EXPECT_LE(t->targetTime, 0.5f + 1e-5f);
        }
    }
    // At most one a frame (1/64 s), at least one every 40 ms.
    EXPECT_GE(shots, 25);
    EXPECT_LE(shots, 64);
    // It began at -1, so this also proves that a shot was seen; 1.6 is the launcher's x of 2 less
    // the 0.4 spread.
    EXPECT_GE(lastStart, 1.6f);
    EXPECT_TRUE(flash->activeSelf());
    launcher->setEnabled(false);
    // Longer than the longest flight of 0.5 s, so tracers already in the air finish and no new
    // ones follow.
    runSeconds(0.6);
    EXPECT_EQ(flying(*p), 0);
}

TEST_F(TracerTest, ShellsComeOnlyAboveTheLowestTierAndOnlyWhileFiring) {
    content::registerCombatContent(eng::Resources::registry());
    for (int tier : {1, 2, 3}) {
        SCOPED_TRACE(tier);
        // Set before the gun is instantiated, because the launcher is expected to have or lack its
        // shell emitter straight after that.
        TheDevice::performanceTier = tier;
        eng::GameObject* gun = eng::Resources::instantiate("MeleeWeapons/MiniGun");
        ASSERT_NE(gun, nullptr);
        auto* launcher = gun->getComponentInChildren<ProjectileLauncher>(true);
        ASSERT_NE(launcher, nullptr);
        auto* emitter = gun->getComponentInChildren<eng::ParticleSystem>(true);
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(static_cast<bool>(launcher->shellEmiter), tier > 1);
        // Off and on again gives the launcher a fresh start whatever state the prefab came in.
        launcher->setEnabled(false);
        launcher->setEnabled(true);
        runSeconds(0.5);
        EXPECT_EQ(emitter->isPlaying(), tier > 1);
        EXPECT_EQ(emitter->particleCount() > 0, tier > 1);
        launcher->setEnabled(false);
        // Stopping is immediate: no frame is run between switching the launcher off and this
        // check.
        EXPECT_FALSE(emitter->isPlaying());
        eng::GameObject::destroy(gun);
        runFrames(1);
    }
}

// Follows a shell for six seconds through its throw, its bounce and its rest. The fixed step is
// set explicitly, since it decides how far the shell moves between two height checks.
TEST_F(TracerTest, AShellBouncesOnceAtItsHeightAndRestsAFifthOfASecondAfterItIsLow) {
    eng::Time::setFixedDeltaTime(0.02f);
    eng::GameObject* g = eng::GameObject::create("Shell");
    g->transform().setPosition({0, 1.5f, 0});
    g->transform().setEulerAngles({30, 90, 40});
    auto* shell = g->addComponent<WeaponShell>();
    // Only the yaw is kept, and the throw turns with it: out to the side and up.
    EXPECT_NEAR(g->transform().eulerAngles().x, 0.f, 1e-3f);
    EXPECT_NEAR(g->transform().eulerAngles().z, 0.f, 1e-3f);
    EXPECT_GE(shell->m_force.y, 12.f);
    EXPECT_LE(shell->m_force.x, -3.5f + 1e-4f);  // the local -Z throw, turned by 90 degrees of yaw
    int bounces = 0;
    bool wasBounced = false;
    double restAt = -1.0;
    float lowest = 10.f;
    eng::Vector3 rested;
    for (int f = 0; f < 64 * 6; ++f) {
        runFrames(1);
        float y = g->transform().position().y;
        lowest = std::fmin(lowest, y);
        // Counts changes from not bounced to bounced, so a second bounce would be noticed only if
        // the flag were cleared in between.
        if (shell->m_bounced && !wasBounced) {
            ++bounces;
            EXPECT_LT(y, 0.35f + 0.4f);  // crossed the bounce height in the step before
            EXPECT_NE(shell->m_rotateAfterBounce.y, 0.f);
        }
        wasBounced = shell->m_bounced;
        // Takes the first frame in which the shell has bounced, is low and has passed its floor
        // check time. The position kept here must be unchanged at the end of the run, which proves
        // that it stopped for good.
        if (restAt < 0 && shell->m_bounced && y < 0.2f && now() > shell->m_checkFloorTime) {
            restAt = now();
            rested = g->transform().position();
        }
    }
    EXPECT_EQ(bounces, 1);
    ASSERT_GT(restAt, 0.0);
    EXPECT_EQ(g->transform().position(), rested);  // lying still since
    EXPECT_GE(restAt, shell->m_checkFloorTime);
}

}  // namespace
}  // namespace ruckmill::test
