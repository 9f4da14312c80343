// The one-shot library: one effect per loaded template, replays that start every layer again at the new
// place, the delay that only runs while the round runs and is dropped at its end, and types left without one.
#include <gtest/gtest.h>

#include <string>

#include "pickups/VisualEffects.h"
#include "platform/particles/particles.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "round/GameModule.h"
#include "round/OneShotExplosion.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;
using eng::Vector3;
using Type = VisualEffects::OneShotEffectType;

// Still, long-lived particles: after a burst every particle stays where its layer stood.
eng::ParticleSettings layer(int burst) {
    eng::ParticleSettings s;
    s.maxParticles = 100;
    s.duration = 0.5f;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = {5.f, 5.f};
    s.startSpeed = {0.f, 0.f};
    s.shape = eng::EmitterShape::Point;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, burst}};
    s.worldSpace = true;
    return s;
}

struct LayerRow {
    Vector3 offset;  // from the effect's place
    int burst;
};
// The root, a child, and a grandchild that starts inactive.
constexpr LayerRow LAYERS[] = {{{0, 0, 0}, 5}, {{2, 0, 0}, 7}, {{0, 3, 0}, 3}};

class VisualEffectsTest : public eng::test::EngineFixture {
protected:
    VisualEffectsTest() {
        GameModule::resetStatics();
        eng::Resources::registry().registerTemplate(
            std::string(VisualEffects::path) + "xploTransition", [](GameObject& root) {
                root.addComponent<eng::ParticleSystem>(layer(LAYERS[0].burst));
                GameObject* child = root.createChild("layer");
                child->transform().setLocalPosition(LAYERS[1].offset);
                child->addComponent<eng::ParticleSystem>(layer(LAYERS[1].burst));
                GameObject* grandchild = child->createChild("layer");
                grandchild->transform().setLocalPosition(LAYERS[2].offset - LAYERS[1].offset);
                grandchild->addComponent<eng::ParticleSystem>(layer(LAYERS[2].burst));
                grandchild->setActive(false);
                root.addComponent<ExploTransitionWakeUp>();
            });
        GameObject* cam = GameObject::create(std::string(VisualEffects::SCREEN_EFFECT_CAMERA));
        cam->transform().setPosition({0, 600, 75});
        camera_ = cam->addComponent<eng::Camera>();
        holder_ = GameObject::create("VisualEffects");
        holder_->addComponent<VisualEffects>();
        runFrames(2);
    }
    ~VisualEffectsTest() override { GameModule::resetStatics(); }

    OneShotExplosion* effect() { return static_cast<OneShotExplosion*>(VisualEffects::effectOf(Type::xploTransition)); }
    eng::ParticleSystem* system(int i) { return effect()->m_particleSystems[static_cast<size_t>(i)].get(); }
    bool fired() { return system(0)->particleCount() > 0; }

    // Each layer shows exactly one burst, every particle at the layer's place.
    void expectOneBurstEachAt(Vector3 place) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            eng::ParticleSystem* ps = system(i);
            ASSERT_NE(ps, nullptr);
            EXPECT_TRUE(ps->gameObject().activeInHierarchy());
            EXPECT_EQ(ps->particleCount(), LAYERS[i].burst);
            for (const eng::Particle& p : ps->particles())
                EXPECT_LT(Vector3::distance(p.position, place + LAYERS[i].offset), 1e-3f);
        }
    }

    GameObject* holder_ = nullptr;
    eng::Camera* camera_ = nullptr;
};

TEST_F(VisualEffectsTest, LoadsAnEffectPerTemplateUnderItselfAndIgnoresATypeWithout) {
    OneShotExplosion* e = effect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(&e->transform().parent()->gameObject(), holder_);
    EXPECT_EQ(e->GetSystemCount(), 3);
    EXPECT_EQ(VisualEffects::screenEffectCamera(), camera_);
    // No weapon-stars template: asking for it, at once or later, changes nothing and breaks nothing.
    EXPECT_EQ(VisualEffects::effectOf(Type::weaponStars), nullptr);
    VisualEffects::CreateEffect(Type::weaponStars, {1, 2, 3});
    VisualEffects::CreateEffect(Type::weaponStars, {1, 2, 3}, 0.5f);
    runSeconds(1.0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(system(i)->isPlaying()) << i;
    EXPECT_EQ(e->transform().position(), Vector3(0, 0, 0));
}

TEST_F(VisualEffectsTest, AReplayAtANewPlaceWhileStillPlayingStartsEveryLayerOnceThere) {
    const Vector3 first{4, 0, -2};
    const Vector3 second{-6, 1, 9};
    VisualEffects::CreateEffect(Type::xploTransition, first);
    runFrames(1);
    expectOneBurstEachAt(first);
    runSeconds(0.5);
    ASSERT_TRUE(system(0)->isAlive(false));
    VisualEffects::CreateEffect(Type::xploTransition, second);
    runFrames(1);
    // The old particles are gone and no layer burst twice.
    expectOneBurstEachAt(second);
}

TEST_F(VisualEffectsTest, TheScreenPointIsTakenThroughTheScreenEffectCamera) {
    VisualEffects::CreateQ2DEffect(Type::xploTransition, {0.5f, 0.5f});
    runFrames(1);
    expectOneBurstEachAt(camera_->viewportToWorldPoint({0.5f, 0.5f, 0.f}));
}

TEST_F(VisualEffectsTest, ADelayOnlyRunsWhileTheGameRuns) {
    const Vector3 place{3, 0, 3};
    VisualEffects::CreateEffect(Type::xploTransition, place, 1.f);
    runFrames(16);
    GameModule::gameIsPaused = true;
    runSeconds(5.0);
    EXPECT_FALSE(fired());
    GameModule::gameIsPaused = false;
    // 64 frames of 1/64 s of running game after the request: 16 before the pause, 48 after it.
    runFrames(47);
    EXPECT_FALSE(fired());
    runFrames(1);
    expectOneBurstEachAt(place);
}

TEST_F(VisualEffectsTest, APendingDelayIsDroppedWhenTheRoundEnds) {
    for (eng::Event<>* end : {&GameModule::gameEnded, &GameModule::exitGame}) {
        SCOPED_TRACE(end == &GameModule::gameEnded ? "game ended" : "exit game");
        VisualEffects::CreateEffect(Type::xploTransition, {1, 0, 1}, 1.f);
        runSeconds(0.5);
        end->raise();
        runSeconds(2.0);
        EXPECT_FALSE(fired());
        // The effect itself stays usable for the next round.
        VisualEffects::CreateEffect(Type::xploTransition, {2, 0, 2}, 0.25f);
        runSeconds(0.5);
        expectOneBurstEachAt({2, 0, 2});
        for (int i = 0; i < 3; ++i) {
            system(i)->stop(false);
            system(i)->clear(false);
        }
    }
}

}  // namespace
}  // namespace ruckmill
