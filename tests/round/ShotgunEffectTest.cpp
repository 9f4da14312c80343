// The shotgun's spray: its count at every hit of its own weapon, and nothing at all without a weapon.
#include <gtest/gtest.h>

#include "content/combat/CombatContent.h"
#include "platform/particles/particles.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "round/PlayerWeaponSelector.h"
#include "round/ShotgunEffect.h"
#include "round/Weapon.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

// Nothing plays or emits by itself and particles live for 5 s, so any particle counted in a short
// test must come from an explicit burst.
eng::ParticleSettings quiet() {
    eng::ParticleSettings s;
    s.playOnAwake = false;
    s.emissionEnabled = false;
    s.startLifetime = {5.f, 5.f};
    return s;
}

class ShotgunEffectTest : public CombatFixture {
protected:
    // Registers the content first, so that the weapon prefabs can be instantiated by name.
    ShotgunEffectTest() { content::registerCombatContent(eng::Resources::registry()); }
};

// The counts are read straight after each event without running a frame, so the burst has to
// happen inside the event call. Two hits give one and then two times the emission count.
TEST_F(ShotgunEffectTest, TheShotgunSpraysItsCountAtEachHitOfItsOwnWeapon) {
    eng::GameObject* gun =
        eng::Resources::instantiate(std::string(PlayerWeaponSelector::FOLDER) + PlayerWeaponSelector::SHOTGUN);
    ASSERT_NE(gun, nullptr);
    auto* spray = gun->getComponentInChildren<ShotgunEffect>();
    ASSERT_NE(spray, nullptr);
    Weapon* weapon = gun->getComponent<Weapon>();
    ASSERT_EQ(spray->weapon.get(), weapon);
    eng::ParticleSystem* ps = spray->particles.get();
    ASSERT_NE(ps, nullptr);
    ASSERT_GT(spray->emissionCount, 0);
    runFrames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    for (int shot = 1; shot <= 2; ++shot) {
        weapon->attackEvent.raise();
        EXPECT_EQ(ps->particleCount(), shot * spray->emissionCount) << shot;
    }
    // Another weapon's hits are not this gun's.
    eng::GameObject* other = eng::Resources::instantiate(std::string(PlayerWeaponSelector::FOLDER) + "Bat");
    ASSERT_NE(other, nullptr);
    // A third hit, but on the bat's own event: the total must stay at two bursts.
    other->getComponent<Weapon>()->attackEvent.raise();
    EXPECT_EQ(ps->particleCount(), 2 * spray->emissionCount);
}

// The weapon sits on a separate object and is never assigned to the spray. Its event must have no
// listeners at all, which shows that the spray did not pick up some unrelated weapon in the scene.
TEST_F(ShotgunEffectTest, WithoutAWeaponItStaysQuiet) {
    eng::GameObject* holder = nullptr;
    Weapon* weapon = nullptr;
    {
        eng::World::BuildScope scope(world());
        weapon = eng::GameObject::create("Gun")->addComponent<Weapon>();
        holder = eng::GameObject::create("Spray");
        auto* spray = holder->addComponent<ShotgunEffect>();
        spray->particles = holder->addComponent<eng::ParticleSystem>(quiet());
        spray->emissionCount = 10;
    }
    runFrames(2);
    weapon->attackEvent.raise();
    EXPECT_EQ(weapon->attackEvent.count(), 0);
    EXPECT_EQ(holder->getComponent<eng::ParticleSystem>()->particleCount(), 0);
}

}  // namespace
}  // namespace ruckmill::test
