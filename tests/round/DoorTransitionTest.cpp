// The door's transition burst: the game's own one-shot templates, loaded by the scene's one-shot library, play
// at the burst point when a door breaks on the better devices, and stay quiet on the weakest.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameLayers.h"
#include "pickups/VisualEffects.h"
#include "platform/particles/particles.h"
#include "round/OneShotExplosion.h"
#include "tests/round/RoundFixture.h"

namespace ruckmill::test {
namespace {

using Type = VisualEffects::OneShotEffectType;

// Finds each effect through the static lookup on VisualEffects, whose component the constructor
// puts in the scene, and judges playback by the live particles summed over an effect's systems.
// The first test lets the loaded effects run untouched and expects silence. The second breaks
// doors in a running round and samples the sum one frame later, then again after two seconds.
class DoorTransitionTest : public RoundFixture {
protected:
    DoorTransitionTest() { eng::GameObject::create("VisualEffects")->addComponent<VisualEffects>(); }

    // An effect that is missing or of another class gives an empty list, so liveParticles reads 0
    // for it. A check for silence therefore proves something only once the load itself is proved,
    // as the first test does by asking for at least two systems per type.
    static std::vector<eng::ParticleSystem*> systemsOf(Type type) {
        std::vector<eng::ParticleSystem*> out;
        auto* effect = dynamic_cast<OneShotExplosion*>(VisualEffects::effectOf(type));
        if (!effect) return out;
        for (const auto& h : effect->m_particleSystems)
            if (h.get()) out.push_back(h.get());
        return out;
    }
    static int liveParticles(Type type) {
        int n = 0;
        for (eng::ParticleSystem* ps : systemsOf(type)) n += ps->particleCount();
        return n;
    }
};

TEST_F(DoorTransitionTest, TheGamesOneShotsLoadQuietOnTheScreenEffectsLayer) {
    ASSERT_NE(dynamic_cast<ExploTransitionWakeUp*>(VisualEffects::effectOf(Type::xploTransition)), nullptr);
    ASSERT_NE(VisualEffects::effectOf(Type::weaponStars), nullptr);
    for (Type type : VisualEffects::ALL_TYPES) {
        std::vector<eng::ParticleSystem*> systems = systemsOf(type);
        EXPECT_GE(systems.size(), 2u);
        for (eng::ParticleSystem* ps : systems) {
            EXPECT_EQ(ps->gameObject().layer(), layerNumber(GameLayer::ScreenEffects));
            EXPECT_FALSE(ps->settings().looping);
        }
    }
    runSeconds(1.0);
    EXPECT_EQ(liveParticles(Type::xploTransition) + liveParticles(Type::weaponStars), 0);
}

TEST_F(DoorTransitionTest, ABrokenDoorPlaysTheBurstAtItsPointExceptOnTheWeakestDevices) {
    makeRoundCore();
    // With a count of 0 the round would open on the tutorial loader instead of a numbered room.
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 2);
    send(PEvent::EnterGame);
    runFrames(30);
    const eng::Vector3 burstPoint{0.f, 600.f, 100.f};
    struct Case {
        int room;
        int tier;
        bool plays;
    } cases[] = {{1, 1, false}, {2, 2, true}};
    // Both cases share one round, so the second breaks the next room's door. The two-second wait
    // closing each case also keeps its particles out of the next count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        TheDevice::performanceTier = c.tier;
        breakDoor(roomNumbered(c.room));
        runFrames(1);
        EXPECT_EQ(liveParticles(Type::xploTransition) > 0, c.plays);
        if (c.plays) {
            EXPECT_EQ(VisualEffects::effectOf(Type::xploTransition)->transform().position(), burstPoint);
        }
        runSeconds(2.0);
        EXPECT_EQ(liveParticles(Type::xploTransition), 0);  // a one-off: it never loops
    }
}

}  // namespace
}  // namespace ruckmill::test
