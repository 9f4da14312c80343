/*
 * Drives weapons through simulated frames and checks when a hit lands, when completion is
 * reported, how presses queue and how much damage a target takes. The fixture builds one character
 * with a speed component and a listener; mount() hangs a weapon beneath it, binds its damage
 * points, subscribes the listener and runs a frame before the test presses Attack. The listener
 * stamps events with engine time, which tests compare with a start taken from now(). Game mode and
 * power-up events reach beyond a single weapon, so tests that change them put them back.
 */
#include "platform/resources/Resources.h"
#include "round/CapsuleCastDamagePoint.h"
#include "round/ChainSawWeapon.h"
#include "round/MinigunWeapon.h"
#include "round/PlayerSpeed.h"
#include "round/SphericalDamagePoint.h"
#include "round/TriggerDamagePoint.h"
#include "round/Weapon.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

// Notes when a weapon hits and completes.
class WeaponListener : public eng::Component {
public:
    std::vector<double> hits;
    // The time of each completion, and whether another attack was waiting in the queue at that
    // moment.
    std::vector<std::pair<double, bool>> completions;
    void onHit() { hits.push_back(eng::Time::timeAsDouble()); }
    void onCompleted(bool queued) { completions.emplace_back(eng::Time::timeAsDouble(), queued); }
};

std::shared_ptr<const eng::AnimationClip> clip(const char* name, float length) {
    return std::make_shared<eng::AnimationClip>(name, length);
}

class WeaponTest : public CombatFixture {
protected:
    WeaponTest() {
        // Scaled to 6 and centred on its parent, so a swing reaches a prop placed at the origin
        // without any aiming.
        eng::Resources::registry().registerTemplate("TestShapes/Ball", [](eng::GameObject& root) {
            root.transform().setLocalPosition({0, 0, 0});
            root.transform().setLocalScale({6, 6, 6});
            root.addComponent<SphericalDamagePoint>();
        });
        character_ = eng::GameObject::create("PlayerCharacter");
        speed_ = character_->addComponent<PlayerSpeed>();
        listener_ = character_->addComponent<WeaponListener>();
    }

    // The attacks are filled in before the build scope closes, and the listener is subscribed
    // before the first frame, so nothing the weapon raises from then on is missed. The weapon
    // belongs to the character's object tree; a test that mounts several destroys each one itself.
    template <typename T = Weapon>
    T* mount(std::vector<Attack> attacks, const char* name = "Bat(Clone)") {
        T* weapon = nullptr;
        {
            eng::World::BuildScope scope(world());
            eng::GameObject* g = character_->createChild(name);
            weapon = g->addComponent<T>();
            weapon->attacks = std::move(attacks);
        }
        weapon->BindDamagePointsToPlayer(character_->transform());
        weapon->attackEvent.add(listener_, &WeaponListener::onHit);
        weapon->AttackCompleted.add(listener_, &WeaponListener::onCompleted);
        runFrames(1);  // first frame: the speed reports and the modifiers
        return weapon;
    }
    // The hit frame counts at 60 a second whatever the clip's length: frame 15 is 0.25 s. Constant
    // falloff keeps the damage independent of the distance to the target, so tests can expect
    // exact numbers.
    static Attack swing(int frame, float length, int damage = 10, const char* name = "Swing1") {
        Attack a;
        a.animationFrame = frame;
        a.animation = clip(name, length);
        a.damagePointTemplate = "TestShapes/Ball";
        a.damage = damage;
        a.damagaFallofType = FallofType::Constant;
        return a;
    }

    eng::GameObject* character_ = nullptr;
    PlayerSpeed* speed_ = nullptr;
    WeaponListener* listener_ = nullptr;
};

TEST(WeaponNameTest, TheCloneSuffixIsStrippedOnlyWhenThere) {
    // One suffix is taken off at most, so a doubled one leaves "Hammer(Clone)".
    const std::pair<const char*, const char*> cases[] = {
        {"Bat(Clone)", "Bat"}, {"Bat", "Bat"}, {"Hammer(Clone)(Clone)", "Hammer(Clone)"},
        {"(Clone)", ""},       {"", ""},       {"Saw", "Saw"}};
    for (auto [object, name] : cases) EXPECT_EQ(Weapon::templateNameOf(object), name) << object;
}

struct TimingCase {
    bool doubleSpeed;
    double hit;
    double end;
};

TEST_F(WeaponTest, HitAndCompletionComeAtTheHitFrameAndTheClipsEndScaledBySwingSpeed) {
    // Frame 15 gives 15 / 60 = 0.25 s, and the 0.5 s clip completes 0.01 s after its end. The
    // speed bonus divides by 1.5, but not the extra 0.01: the hit comes at about 0.167 s and the
    // end at about 0.343 s.
    const TimingCase cases[] = {{false, 0.25, 0.51}, {true, 0.25 / 1.5, 0.5 / 1.5 + 0.01}};
    for (const auto& c : cases) {
        // The listener outlives each case's weapon, so its notes must be emptied or the counts
        // below would add up.
        listener_->hits.clear();
        listener_->completions.clear();
        // Raised before the weapon exists: a newly mounted weapon has to pick up a bonus that is
        // already running.
        if (c.doubleSpeed) PowerupSpeed::BonusSpeedStarted.raise();
        Weapon* bat = mount({swing(15, 0.5f)});
        double start = now();
        bat->Attack();
        runSeconds(1.0);
        ASSERT_EQ(listener_->hits.size(), 1u);
        ASSERT_EQ(listener_->completions.size(), 1u);
        // Events fire on frame boundaries, so they may come up to one step late but not early;
        // 1e-6 only absorbs rounding.
        EXPECT_GE(listener_->hits[0] - start, c.hit - 1e-6);
        EXPECT_LT(listener_->hits[0] - start, c.hit + eng::test::TEST_STEP);
        EXPECT_GE(listener_->completions[0].first - start, c.end - 1e-6);
        EXPECT_LT(listener_->completions[0].first - start, c.end + eng::test::TEST_STEP);
        EXPECT_FALSE(listener_->completions[0].second);
        EXPECT_EQ(audio().back(), "BatSwing");
        PowerupSpeed::BonusSpeedEnded.raise();
        eng::GameObject::destroy(&bat->gameObject());
        runFrames(1);
    }
}

TEST_F(WeaponTest, ASwingSpeedOfZeroTimesTheSwingAtNormalSpeed) {
    Weapon* bat = mount({swing(16, 0.5f)});
    // Set after mount() has run the first frame, where the modifiers are set up. Used as a
    // divisor, zero would put the hit at no finite time.
    bat->attackSpeedModifier = 0.f;
    double start = now();
    bat->Attack();
    runSeconds(1.0);
    ASSERT_EQ(listener_->hits.size(), 1u);
    EXPECT_NEAR(listener_->hits[0] - start, 16.0 / 60.0, eng::test::TEST_STEP);
    ASSERT_EQ(listener_->completions.size(), 1u);
}

TEST_F(WeaponTest, APressDuringASwingQueuesTheNextAttackOnce) {
    Weapon* bat = mount({swing(6, 0.25f), swing(6, 0.25f), swing(6, 0.25f)});
    bat->Attack();
    EXPECT_EQ(bat->currentAttack, 0);
    bat->Attack();
    bat->Attack();  // ignored: one queued at most
    EXPECT_EQ(bat->attackQueue, std::vector<int>{1});
    // Long enough for the 0.25 s clip plus 0.01 s. Completion only reports the queued attack; it
    // takes ComboAttack() to start it.
    runSeconds(0.3);
    ASSERT_EQ(listener_->completions.size(), 1u);
    EXPECT_TRUE(listener_->completions[0].second);
    bat->ComboAttack();
    EXPECT_EQ(bat->currentAttack, 1);
    runSeconds(0.3);
    ASSERT_EQ(listener_->completions.size(), 2u);
    EXPECT_FALSE(listener_->completions[1].second);
    bat->ComboAttack();  // nothing queued: nothing starts
    EXPECT_EQ(bat->currentAttack, Weapon::NONE);
    // The combo has lapsed, so a new press starts at attack 0 again, not at 2.
    bat->Attack();
    EXPECT_EQ(bat->currentAttack, 0);
}

TEST_F(WeaponTest, ASingleAttackWeaponNeverQueues) {
    Weapon* bat = mount({swing(6, 0.25f)});
    bat->Attack();
    bat->Attack();
    EXPECT_TRUE(bat->attackQueue.empty());
}

struct MultiplierCase {
    GameMode mode;
    bool doubleSize;
    bool sizeEnded;
    int damage;
    int expected;
};

TEST_F(WeaponTest, DamageMultiplierByModeAndDoubleSize) {
    // Outside Normal mode 25 becomes 20, and 3 becomes the whole number 2. Double size triples: 25
    // becomes 75. Once it has ended the multiplier is 1 even in Pointless mode, so the last case
    // expects 25, not 20.
    const MultiplierCase cases[] = {
        {GameMode::Normal, false, false, 25, 25}, {GameMode::Pointless, false, false, 25, 20},
        {GameMode::Car, false, false, 3, 2},      {GameMode::PrinterJam, false, false, 25, 20},
        {GameMode::Normal, true, false, 25, 75},  {GameMode::Pointless, true, true, 25, 25},
    };
    for (const auto& c : cases) {
        Hubward::setMode(c.mode);
        eng::Rigidbody* target = prop({0, 0, 0});
        Weapon* bat = mount({swing(3, 0.1f, c.damage)});
        // Raised after mounting, unlike the speed bonus above, so here the live weapon must react
        // to the event.
        if (c.doubleSize) PowerupSize::BonusSizeStarted.raise();
        if (c.sizeEnded) PowerupSize::BonusSizeEnded.raise();
        bat->Attack();
        runSeconds(0.2);
        EXPECT_EQ(healthOf(target)->changes, std::vector<int>{-c.expected}) << static_cast<int>(c.mode);
        // Ends the bonus for cases that left it running, so it cannot carry over into the next
        // one.
        PowerupSize::BonusSizeEnded.raise();
        eng::GameObject::destroy(&bat->gameObject());
        eng::GameObject::destroy(&target->gameObject());
        runFrames(1);
    }
    Hubward::setMode(GameMode::Normal);
}

TEST_F(WeaponTest, AHitFrameAfterTheClipsEndSoundsButDoesNoDamage) {
    eng::Rigidbody* target = prop({0, 0, 0});
    // Frame 60 falls at 1 s, long after the 0.25 s clip has completed.
    Weapon* bat = mount({swing(60, 0.25f)});
    bat->Attack();
    runSeconds(1.1);
    EXPECT_EQ(listener_->hits.size(), 1u);
    EXPECT_EQ(audio().size(), 1u);
    EXPECT_TRUE(healthOf(target)->changes.empty());
}

TEST_F(WeaponTest, AbortCancelsThePendingHitAndRaisesNothing) {
    eng::Rigidbody* target = prop({0, 0, 0});
    Weapon* bat = mount({swing(15, 0.5f), swing(15, 0.5f)});
    bat->Attack();
    // This second press fills the queue, so the abort meets both a pending hit and a waiting
    // attack.
    bat->Attack();
    bat->AbortAttack();
    runSeconds(1.0);
    EXPECT_TRUE(listener_->hits.empty());
    EXPECT_TRUE(listener_->completions.empty());
    EXPECT_TRUE(healthOf(target)->changes.empty());
    EXPECT_EQ(bat->currentAttackIndex, 0);
}

TEST_F(WeaponTest, TheRoundsEndAbortsTheSwing) {
    Weapon* bat = mount({swing(15, 0.5f)});
    bat->Attack();
    GameModule::gameEnded.raise();
    runSeconds(1.0);
    EXPECT_TRUE(listener_->hits.empty());
    EXPECT_EQ(bat->currentAttack, Weapon::NONE);
}

TEST_F(WeaponTest, MinigunFiresPlainDamageEveryEightyMillisecondsAtHalfPace) {
    eng::Resources::registry().registerTemplate("TestShapes/Cast", [](eng::GameObject& root) {
        root.transform().setLocalScale({1, 1, 1});
        root.addComponent<CapsuleCastDamagePoint>();
    });
    // A mode that lowers other weapons' damage: the full 7 expected below shows that the minigun
    // skips the multiplier.
    Hubward::setMode(GameMode::Car);
    eng::Rigidbody* target = prop({0, 0, 3.f});
    Attack shot = swing(0, 0.5f, 7, "MiniGun1");
    shot.damagePointTemplate = "TestShapes/Cast";
    auto* gun = mount<MinigunWeapon>({shot}, "MiniGun(Clone)");
    // The gun has its attack selected from the start, before any press.
    EXPECT_EQ(gun->currentAttack, 0);
    gun->Attack();
    EXPECT_FLOAT_EQ(speed_->weaponMoveSpeedModifier(), 0.5f);
    EXPECT_EQ(eventsOf(PEvent::MiniGunStarted).size(), 1u);
    runSeconds(0.5);  // shots at 0, 0.08, ..., 0.48: seven, the last still in flight at most
    auto hits = healthOf(target)->changes.size();
    EXPECT_GE(hits, 6u);
    EXPECT_LE(hits, 7u);
    EXPECT_EQ(healthOf(target)->changes.front(), -7);
    gun->registerButtonReleased();
    EXPECT_FLOAT_EQ(speed_->weaponMoveSpeedModifier(), 1.f);
    EXPECT_EQ(eventsOf(PEvent::MiniGunEnded).size(), 1u);
    ASSERT_EQ(listener_->completions.size(), 1u);
    EXPECT_FALSE(listener_->completions[0].second);
    runSeconds(0.5);
    // A shot already in flight may still land after the release, but no new one is fired, so the
    // total stays within seven.
    EXPECT_LE(healthOf(target)->changes.size(), 7u);
    Hubward::setMode(GameMode::Normal);
}

// Built by hand instead of through mount(), because the blade and its trigger collider must be in
// place within the same build scope as the saw.
TEST_F(WeaponTest, ChainSawSwitchesItsBladeWhileHeld) {
    ChainSawWeapon* saw = nullptr;
    TriggerDamagePoint* blade = nullptr;
    {
        eng::World::BuildScope scope(world());
        eng::GameObject* g = character_->createChild("ChainSaw(Clone)");
        saw = g->addComponent<ChainSawWeapon>();
        saw->attacks = {swing(0, 0.5f, 0, "chainsaw1")};
        // With no template to create a damage point from, the saw has to use the one on its own
        // child.
        saw->attacks[0].damagePointTemplate.clear();
        eng::GameObject* b = g->createChild("Blade");
        auto* box = b->addComponent<eng::BoxCollider>();
        box->setTrigger(true);
        blade = b->addComponent<TriggerDamagePoint>();
        blade->m_collider = box;
    }
    saw->BindDamagePointsToPlayer(character_->transform());
    saw->AttackCompleted.add(listener_, &WeaponListener::onCompleted);
    runFrames(1);
    EXPECT_EQ(saw->attacks[0].damagePoint.get(), blade);
    EXPECT_FALSE(blade->enabled());
    EXPECT_EQ(eventsOf(PEvent::ChainSawStarted).size(), 1u);
    EXPECT_EQ(eventsOf(PEvent::ChainSawIdle).size(), 1u);
    saw->Attack();
    EXPECT_TRUE(blade->enabled());
    EXPECT_FLOAT_EQ(speed_->weaponMoveSpeedModifier(), 0.5f);
    EXPECT_EQ(eventsOf(PEvent::ChainSawSawing).size(), 1u);
    saw->registerButtonReleased();
    EXPECT_FALSE(blade->enabled());
    // The first idle event came when the saw started up, the second comes from letting go of the
    // button.
    EXPECT_EQ(eventsOf(PEvent::ChainSawIdle).size(), 2u);
    ASSERT_EQ(listener_->completions.size(), 1u);
    // Releasing the button only idles the saw; the ended event is counted once the saw itself is
    // gone.
    eng::GameObject::destroy(&saw->gameObject());
    runFrames(1);
    EXPECT_EQ(eventsOf(PEvent::ChainSawEnded).size(), 1u);
}

}  // namespace
}  // namespace ruckmill::test
