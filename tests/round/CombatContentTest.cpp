/*
 * Registers the real combat content, spawns complete characters from it and checks that the weapon
 * table, the character's clips and the loaded templates fit together. A weapon is chosen by name
 * through SetWeapon, Attack starts it, and its effects are read from broken props, posted sound
 * events, the trail or the flying projectiles. Several tests walk content::weaponTable(), so a new
 * row is covered without further code. The performance tier and first-person flag are static and
 * are set before a character is spawned, because they decide what it is built with.
 */
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/combat/CharacterClips.h"
#include "content/combat/CharacterContent.h"
#include "content/combat/CombatContent.h"
#include "content/combat/WeaponTable.h"
#include "core/boot/TheDevice.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/PropHealth.h"
#include "round/FrenzyWeaponCollideAttack.h"
#include "round/GameCamera.h"
#include "round/PlayerAnimations.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerMovement.h"
#include "round/PlayerWeaponSelector.h"
#include "round/Projectile.h"
#include "round/ProjectileLauncher.h"
#include "round/ProjectilePool.h"
#include "round/TimedTrailRenderer.h"
#include "round/ToggleTrailRenderer.h"
#include "round/Weapon.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class CombatContentTest : public CombatFixture {
protected:
    // The content has to be in the registry before spawn() can instantiate anything. The floor's
    // top lies at height 0, and it is wide enough for the characters to stand and move on.
    CombatContentTest() {
        content::registerCombatContent(eng::Resources::registry());
        eng::GameObject* floorObject = eng::GameObject::create("floor");
        floorObject->setLayer(layerNumber(GameLayer::Structure));
        floorObject->transform().setPosition({0, -0.5f, 0});
        floorObject->addComponent<eng::BoxCollider>()->setSize({200, 1, 200});
    }
    // Both are static and outlive the world of a test, so without this the next one would start
    // with this tier and a camera that is gone.
    ~CombatContentTest() override {
        TheDevice::performanceTier = 0;
        GameCamera::cam.reset();
    }
    // The world camera the trails turn to, above and behind the character.
    static void worldCamera() {
        eng::GameObject* eye = eng::GameObject::create(GameCamera::CAMERA_OBJECT);
        eye->transform().setPosition({-4, 14, -4});
        eye->transform().lookAt({0, 1, 0});
        GameCamera::cam = eye->addComponent<eng::Camera>();
    }
    // Follows two handles, from the character to its toggle and on to the renderer. It returns
    // null when there is no toggle, which is how weapons and tiers without a trail show
    // themselves.
    static TimedTrailRenderer* trailOf(const PlayerCharacter& c) {
        ToggleTrailRenderer* toggle = c.trail.get();
        return toggle ? toggle->trailRenderer.get() : nullptr;
    }
    // The weapon is set before the two frames, so character and weapon have both started when the
    // caller gets them. An empty or unknown name is allowed and leaves the hand empty.
    PlayerCharacter* spawn(const char* weapon) {
        eng::GameObject* g = eng::Resources::instantiate(content::CHARACTER_PATH);
        g->transform().setPosition({0, 1.05f, 0});
        auto* c = g->getComponent<PlayerCharacter>();
        c->SetWeapon(weapon);
        runFrames(2);
        return c;
    }
};

// Looks at the templates without instantiating them. A weapon names its clips but the character's
// Animation plays them, so a clip missing there would only show when the attack is made.
TEST_F(CombatContentTest, EveryWeaponLoadsWithItsAttacksShapesAndWhirlwind) {
    eng::Template* character = eng::Resources::load(content::CHARACTER_PATH);
    ASSERT_NE(character, nullptr);
    eng::Animation* anim = character->prototype().getComponentInChildren<eng::Animation>(true);
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"Idle", "WalkForward", "Whirlwind", "MiniGun1", "chainsaw1"})
        EXPECT_TRUE(anim->hasClip(clip)) << clip;
    for (const char* clip : PlayerAnimations::ATTACK_ANIMATION_LIST) EXPECT_TRUE(anim->hasClip(clip)) << clip;

    // Collects one fingerprint per weapon; two that look alike fall together in the set and make
    // the final count too small.
    std::set<std::tuple<float, float, float>> heads;
    for (const auto& row : content::weaponTable()) {
        eng::Template* t = eng::Resources::load(std::string(PlayerWeaponSelector::FOLDER) + row.name);
        ASSERT_NE(t, nullptr) << row.name;
        Weapon* weapon = t->getComponent<Weapon>();
        ASSERT_NE(weapon, nullptr) << row.name;
        EXPECT_EQ(static_cast<int>(weapon->attacks.size()), row.attackCount);
        for (const Attack& a : weapon->attacks) {
            ASSERT_TRUE(a.animation) << row.name;
            EXPECT_TRUE(anim->hasClip(a.animation->name())) << row.name;
            // An attack may have no damage shape, so only a template that is named has to load and
            // carry a DamagePoint.
            if (!a.damagePointTemplate.empty()) {
                eng::Template* shape = eng::Resources::load(a.damagePointTemplate);
                ASSERT_NE(shape, nullptr) << a.damagePointTemplate;
                EXPECT_NE(shape->getComponent<DamagePoint>(), nullptr) << a.damagePointTemplate;
            }
        }
        EXPECT_NE(t->prototype().getComponentInChildren<FrenzyWeaponCollideAttack>(true), nullptr) << row.name;
        // Blue and head depth are folded into one number to fit the tuple: blue 0.5 and depth 0.3
        // give 5.3.
        heads.insert({row.head.r, row.head.g, row.head.b * 10.f + row.headSize.z});
    }
    EXPECT_EQ(heads.size(), content::weaponTable().size());
}

// One character changes through the whole table, so this also shows that each weapon replaces the
// one before it and mounts on the same bone.
TEST_F(CombatContentTest, EveryWeaponMountsOnTheHandAndNamesItself) {
    PlayerCharacter* c = spawn("");
    for (const auto& row : content::weaponTable()) {
        c->SetWeapon(row.name);
        Weapon* weapon = c->currentWeapon.get();
        ASSERT_NE(weapon, nullptr) << row.name;
        EXPECT_EQ(weapon->weaponName, row.name);
        EXPECT_EQ(weapon->transform().parent()->gameObject().name(), "WeaponBone");
        runFrames(1);
    }
}

TEST_F(CombatContentTest, FirstPersonHidesEveryPartOfTheFigureButNotTheWeaponInTheHand) {
    const int hiddenLayer = layerNumber(GameLayer::Hidden);
    for (bool fps : {false, true}) {
        SCOPED_TRACE(fps ? "first person" : "third person");
        // The flag must be set before spawning. The last pass leaves it true, and the fixture's
        // constructor resets it for the next test.
        GameModule::fpsMode = fps;
        PlayerCharacter* c = spawn(PlayerWeaponSelector::BAT);
        ASSERT_TRUE(c->currentWeapon && c->weaponSelector);
        const eng::GameObject* hand = c->weaponSelector->weaponBone.get();
        ASSERT_NE(hand, nullptr);
        eng::Transform* model = c->transform().find("Model");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->gameObject().layer(), hiddenLayer);  // the animated root and its clips stay
        eng::Transform* body = model->find("Body");
        ASSERT_NE(body, nullptr);
        int figureMeshes = 0, weaponMeshes = 0;
        // Every object below the body, each flagged whether it is the hand's mount or what it holds.
        std::vector<std::pair<eng::Transform*, bool>> open{{body, false}};
        while (!open.empty()) {
            auto [t, held] = open.back();
            open.pop_back();
            // The flag is inherited downwards: once the walk reaches the hand, everything beneath
            // it counts as held.
            held = held || &t->gameObject() == hand;
            bool drawn = t->gameObject().getComponent<eng::MeshRenderer>() != nullptr;
            (held ? weaponMeshes : figureMeshes) += drawn;
            bool hidden = t->gameObject().layer() == hiddenLayer;
            // In third person nothing may be hidden. In first person an object must be hidden
            // exactly when it is not held, so both a visible arm and a hidden bat fail here.
            EXPECT_EQ(hidden, fps && !held) << t->gameObject().name();
            for (eng::Transform* child : t->children()) open.emplace_back(child, held);
        }
        // Guards the walk itself; with no meshes found, the checks above would pass without having
        // tested anything drawn.
        EXPECT_GT(figureMeshes, 5);
        EXPECT_GT(weaponMeshes, 0);
        eng::GameObject::destroy(&c->gameObject());
        runFrames(1);
    }
}

// The prop in front is 2 away along the facing direction and the other 3 behind, so a swing that
// struck all round would show up as the second one breaking.
TEST_F(CombatContentTest, ABatSwingBreaksThePropInFrontAndOnlyThatOne) {
    PlayerCharacter* c = spawn(PlayerWeaponSelector::BAT);
    c->movement->lookImmediatelyAt({10, 1.05f, 0});
    auto makeProp = [](eng::Vector3 at) {
        eng::GameObject* g = eng::GameObject::create("desk");
        g->setLayer(layerNumber(GameLayer::Props));
        g->transform().setPosition(at);
        g->addComponent<eng::BoxCollider>()->setSize({1, 1, 1});
        g->addComponent<eng::Rigidbody>();
        g->addComponent<PropHealth>()->setHealth(20);
        // A handle turns false once its object is destroyed, so the test can ask about a broken
        // prop where a raw pointer would dangle.
        return eng::Handle<eng::GameObject>(g);
    };
    auto front = makeProp({2.f, 0.5f, 0});
    auto behind = makeProp({-3.f, 0.5f, 0});
    c->Attack();
    EXPECT_TRUE(c->attacking);
    runSeconds(1.0);
    EXPECT_FALSE(front);
    EXPECT_TRUE(behind);
    EXPECT_FALSE(c->attacking);
    // The swing sound has to come first and the impact last, which fixes their order.
    EXPECT_EQ(audio().front(), "BatSwing");
    EXPECT_EQ(audio().back(), "AttackHit_Bat");
}

TEST_F(CombatContentTest, AnUnknownWeaponLeavesTheCharacterUnarmed) {
    PlayerCharacter* c = spawn("NoSuchThing");
    EXPECT_FALSE(c->currentWeapon);
    // Attack and release have to work with an empty hand, without a sound or a failure.
    c->Attack();
    c->release();
    runSeconds(0.5);
    EXPECT_TRUE(audio().empty());
}

TEST_F(CombatContentTest, HoldingTheMinigunFiresUntilReleasedAndThenIdles) {
    PlayerCharacter* c = spawn(PlayerWeaponSelector::MINIGUN);
    c->Attack();
    // Firing leaves the character free to walk.
    EXPECT_TRUE(c->movement->canMove);
    runSeconds(0.3);
    c->release();
    // Nothing is stepped between release and these checks, so the end event and the return to idle
    // happen inside the call. The event must be posted exactly once.
    EXPECT_FALSE(c->attacking);
    EXPECT_EQ(eventsOf(PEvent::MiniGunEnded).size(), 1u);
    EXPECT_TRUE(c->animations->animation()->isPlaying("Idle"));
}

TEST_F(CombatContentTest, AFrenzyDuringASwingCancelsThePendingHit) {
    auto* meter = eng::GameObject::create("Game")->addComponent<Frenzy>();
    PlayerCharacter* c = spawn(PlayerWeaponSelector::HAMMER);
    c->Attack();
    // The frenzy starts in the same frame as the attack, before the swing has sounded, so neither
    // the swing nor the hit may be heard in the second that follows.
    Frenzy::ForceFrenzyEnter();
    runSeconds(1.0);
    EXPECT_EQ(audio(), std::vector<std::string>{});
    EXPECT_FALSE(c->attacking);
    c->Attack();  // ignored during frenzy
    EXPECT_FALSE(c->attacking);
    meter->endFrenzy();
}

TEST_F(CombatContentTest, EveryMeleeWeaponCarriesATrailKeptOffUntilItsFirstSwing) {
    // The lower tiers drop the trail, so the top one is needed to see it at all.
    TheDevice::performanceTier = 3;
    PlayerCharacter* c = spawn("");
    for (const auto& row : content::weaponTable()) {
        SCOPED_TRACE(row.name);
        c->SetWeapon(row.name);
        runFrames(1);
        TimedTrailRenderer* trail = trailOf(*c);
        EXPECT_EQ(trail != nullptr, row.kind == content::WeaponKind::Melee);
        // Weapons that are not melee have nothing more to check.
        if (!trail) continue;
        EXPECT_FALSE(trail->emit);
        EXPECT_FALSE(trail->autoDestruct);
        ASSERT_TRUE(trail->material);
        EXPECT_TRUE(trail->material->isBlended());
        EXPECT_TRUE(trail->ribbon());  // survives the frames without points
        // Hanging under the weapon makes the trail go with it when the character changes weapons.
        EXPECT_TRUE(trail->transform().isChildOf(c->currentWeapon->transform()));
    }
}

// The steps run in order on one character, and each begins in the state the last one left. Moving
// or removing one changes what the later ones test.
TEST_F(CombatContentTest, TheTrailSamplesThroughSwingsAndFrenzyAndStopsAtTheirEnd) {
    TheDevice::performanceTier = 3;
    auto* meter = eng::GameObject::create("Game")->addComponent<Frenzy>();
    PlayerCharacter* c = spawn(PlayerWeaponSelector::BAT);
    TimedTrailRenderer* trail = trailOf(*c);
    ASSERT_NE(trail, nullptr);
    using Step = void (*)(PlayerCharacter&, Frenzy&);
    // The step is a plain function pointer, so its lambdas cannot capture and are handed the
    // character and the meter instead.
    struct Case {
        const char* what;
        Step step;
        bool emitting;
    };
    // Raises the completion by hand, because the frenzy has cancelled the swing that would have
    // raised it. A late completion must not switch off the trail that the frenzy is using.
    const auto completes = [](PlayerCharacter& pc, Frenzy&) { pc.currentWeapon->AttackCompleted.raise(false); };
    const Case steps[] = {
        {"a swing", [](PlayerCharacter& pc, Frenzy&) { pc.Attack(); }, true},
        {"its completion", [](PlayerCharacter&, Frenzy&) {}, false},  // the swing runs out on its own
        {"the next swing", [](PlayerCharacter& pc, Frenzy&) { pc.Attack(); }, true},
        {"frenzy during it", [](PlayerCharacter&, Frenzy&) { Frenzy::ForceFrenzyEnter(); }, true},
        {"a completion during frenzy", completes, true},
        {"frenzy's end", [](PlayerCharacter&, Frenzy& f) { f.endFrenzy(); }, false},
        {"frenzy from idle", [](PlayerCharacter&, Frenzy&) { Frenzy::ForceFrenzyEnter(); }, true},
        {"its end", [](PlayerCharacter&, Frenzy& f) { f.endFrenzy(); }, false},
    };
    for (const Case& step : steps) {
        SCOPED_TRACE(step.what);
        step.step(*c, *meter);
        // This step does nothing itself and needs a full second for the swing to run out. It is
        // recognised by its label, so the text here and in the table must stay the same.
        if (std::string(step.what) == "its completion") {
            runSeconds(1.0);
        } else {
            runFrames(1);
        }
        EXPECT_EQ(trail->emit, step.emitting);
    }
}

TEST_F(CombatContentTest, OnlyTheTopTierKeepsTheTrail) {
    for (int tier : {1, 2, 3}) {
        SCOPED_TRACE(tier);
        TheDevice::performanceTier = tier;
        PlayerCharacter* c = spawn(PlayerWeaponSelector::KATANA);
        bool kept = tier == 3;
        EXPECT_EQ(static_cast<bool>(c->trail), kept);
        EXPECT_EQ(c->currentWeapon->transform().find("TrailPoint") != nullptr, kept);
        EXPECT_EQ(eng::GameObject::find(TimedTrailRenderer::RIBBON_NAME) != nullptr, kept);
        // The attack must start and finish in the same way on every tier, so its timing cannot
        // depend on the trail.
        c->Attack();  // swings the same without one
        EXPECT_TRUE(c->attacking);
        runSeconds(1.0);
        EXPECT_FALSE(c->attacking);
        eng::GameObject::destroy(&c->gameObject());
        runFrames(1);
        // The ribbon is found by name in the whole world, so one left behind here would be taken
        // for the next character's.
        EXPECT_EQ(eng::GameObject::find(TimedTrailRenderer::RIBBON_NAME), nullptr);
    }
}

TEST_F(CombatContentTest, ASwingDrawsARibbonThatFadesAfterIt) {
    TheDevice::performanceTier = 3;
    // The ribbon is turned towards the camera, so there has to be one before the swing is drawn.
    worldCamera();
    PlayerCharacter* c = spawn(PlayerWeaponSelector::BAT);
    TimedTrailRenderer* trail = trailOf(*c);
    ASSERT_NE(trail, nullptr);
    c->Attack();
    // Measured while the swing is still fresh. Three points give at least two stretches of ribbon,
    // and the longer wait below lets them all expire.
    runSeconds(0.3);
    EXPECT_GE(trail->points().size(), 3u);
    ASSERT_NE(trail->mesh(), nullptr);
    EXPECT_FALSE(trail->mesh()->triangles().empty());
    EXPECT_TRUE(trail->mesh()->indicesValid());
    runSeconds(1.5);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(CombatContentTest, TheMinigunSpraysTracersAheadOnlyWhileHeld) {
    PlayerCharacter* c = spawn(PlayerWeaponSelector::MINIGUN);
    c->movement->lookImmediatelyAt({10, 1.05f, 0});
    auto* gun = c->currentWeapon.get();
    auto* launcher = gun->gameObject().getComponentInChildren<ProjectileLauncher>(true);
    ASSERT_NE(launcher, nullptr);
    ProjectilePool* pool = launcher->m_pool.get();
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(launcher->enabled());
    // The pool keeps its projectiles and switches them on and off, so the active ones are those in
    // the air.
    auto flying = [&] {
        int n = 0;
        for (int i = 0; i < pool->queuelength(); ++i) n += pool->at(i)->gameObject().activeSelf();
        return n;
    };
    // A held but idle gun must not fire, which is checked before the attack so that later tracers
    // can only come from it.
    runSeconds(0.3);
    EXPECT_EQ(flying(), 0);
    c->Attack();
    runSeconds(0.3);
    EXPECT_TRUE(launcher->enabled());
    EXPECT_GE(flying(), 5);
    eng::Vector3 at = c->transform().position();
    int aimed = 0;
    for (int i = 0; i < pool->queuelength(); ++i) {
        Projectile* t = pool->at(i);
        // The first shots leave while the arm still comes up; those since go the way the character faces.
        if (!t->gameObject().activeSelf() || t->currentTime > 0.15f) continue;
        ++aimed;
        // The end point must lie more than 25 ahead and less than 6 to the side, a spread of about
        // 13 degrees at most.
        EXPECT_GT(t->endPoint.x - at.x, 25.f);
        EXPECT_LT(std::fabs(t->endPoint.z - at.z), 6.f);
    }
    EXPECT_GE(aimed, 3);
    c->release();
    // The launcher stops at once on release, while the tracers already in the air get 0.6 seconds
    // to finish and return to the pool.
    EXPECT_FALSE(launcher->enabled());
    runSeconds(0.6);
    EXPECT_EQ(flying(), 0);
}

}  // namespace
}  // namespace ruckmill::test
