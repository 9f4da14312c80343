#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "content/combat/CharacterClips.h"
#include "content/combat/CharacterContent.h"
#include "content/combat/CombatContent.h"
#include "content/combat/WeaponTable.h"
#include "platform/anim/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/PropHealth.h"
#include "round/FrenzyWeaponCollideAttack.h"
#include "round/PlayerAnimations.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerMovement.h"
#include "round/PlayerWeaponSelector.h"
#include "round/Weapon.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class CombatContentTest : public CombatFixture {
protected:
    CombatContentTest() {
        content::registerCombatContent(eng::Resources::registry());
        eng::GameObject* floorObject = eng::GameObject::create("floor");
        floorObject->setLayer(layerNumber(GameLayer::Structure));
        floorObject->transform().setPosition({0, -0.5f, 0});
        floorObject->addComponent<eng::BoxCollider>()->setSize({200, 1, 200});
    }
    PlayerCharacter* spawn(const char* weapon) {
        eng::GameObject* g = eng::Resources::instantiate(content::CHARACTER_PATH);
        g->transform().setPosition({0, 1.05f, 0});
        auto* c = g->getComponent<PlayerCharacter>();
        c->SetWeapon(weapon);
        runFrames(2);
        return c;
    }
};

TEST_F(CombatContentTest, EveryWeaponLoadsWithItsAttacksShapesAndWhirlwind) {
    eng::Template* character = eng::Resources::load(content::CHARACTER_PATH);
    ASSERT_NE(character, nullptr);
    eng::Animation* anim = character->prototype().getComponentInChildren<eng::Animation>(true);
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"Idle", "WalkForward", "Whirlwind", "MiniGun1", "chainsaw1"})
        EXPECT_TRUE(anim->hasClip(clip)) << clip;
    for (const char* clip : PlayerAnimations::ATTACK_ANIMATION_LIST) EXPECT_TRUE(anim->hasClip(clip)) << clip;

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
            if (!a.damagePointTemplate.empty()) {
                eng::Template* shape = eng::Resources::load(a.damagePointTemplate);
                ASSERT_NE(shape, nullptr) << a.damagePointTemplate;
                EXPECT_NE(shape->getComponent<DamagePoint>(), nullptr) << a.damagePointTemplate;
            }
        }
        EXPECT_NE(t->prototype().getComponentInChildren<FrenzyWeaponCollideAttack>(true), nullptr) << row.name;
        heads.insert({row.head.r, row.head.g, row.head.b * 10.f + row.headSize.z});
    }
    EXPECT_EQ(heads.size(), content::weaponTable().size());
}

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
            held = held || &t->gameObject() == hand;
            bool drawn = t->gameObject().getComponent<eng::MeshRenderer>() != nullptr;
            (held ? weaponMeshes : figureMeshes) += drawn;
            bool hidden = t->gameObject().layer() == hiddenLayer;
            EXPECT_EQ(hidden, fps && !held) << t->gameObject().name();
            for (eng::Transform* child : t->children()) open.emplace_back(child, held);
        }
        EXPECT_GT(figureMeshes, 5);
        EXPECT_GT(weaponMeshes, 0);
        eng::GameObject::destroy(&c->gameObject());
        runFrames(1);
    }
}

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
    EXPECT_EQ(audio().front(), "BatSwing");
    EXPECT_EQ(audio().back(), "AttackHit_Bat");
}

TEST_F(CombatContentTest, AnUnknownWeaponLeavesTheCharacterUnarmed) {
    PlayerCharacter* c = spawn("NoSuchThing");
    EXPECT_FALSE(c->currentWeapon);
    c->Attack();
    c->release();
    runSeconds(0.5);
    EXPECT_TRUE(audio().empty());
}

TEST_F(CombatContentTest, HoldingTheMinigunFiresUntilReleasedAndThenIdles) {
    PlayerCharacter* c = spawn(PlayerWeaponSelector::MINIGUN);
    c->Attack();
    EXPECT_TRUE(c->movement->canMove);
    runSeconds(0.3);
    c->release();
    EXPECT_FALSE(c->attacking);
    EXPECT_EQ(eventsOf(PEvent::MiniGunEnded).size(), 1u);
    EXPECT_TRUE(c->animations->animation()->isPlaying("Idle"));
}

TEST_F(CombatContentTest, AFrenzyDuringASwingCancelsThePendingHit) {
    auto* meter = eng::GameObject::create("Game")->addComponent<Frenzy>();
    PlayerCharacter* c = spawn(PlayerWeaponSelector::HAMMER);
    c->Attack();
    Frenzy::ForceFrenzyEnter();
    runSeconds(1.0);
    EXPECT_EQ(audio(), std::vector<std::string>{});
    EXPECT_FALSE(c->attacking);
    c->Attack();  // ignored during frenzy
    EXPECT_FALSE(c->attacking);
    meter->endFrenzy();
}

}  // namespace
}  // namespace ruckmill::test
