/*
 * Runs animations, tweens and particle emitters together in one engine and checks that 300 frames
 * after a warm-up of 130 allocate nothing. Ten bodies blend between two clips while tweens act on
 * them and on their legs, and four emitters feed a camera. The closing checks prove that the work
 * was still going on while allocations were counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/anim.h"
#include "platform/os/AllocationCounter.h"
#include "platform/particles/particles.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Sits on the leg as receiver of both the tween's onValue message and the walk clip's color keys,
// so both have a live target.
class Sink : public Component, public AnimatableColor {
public:
    const MessageTable* messageTable() const override {
        // Built on the first call and shared by all Sinks, so later lookups construct nothing.
        static const MessageTable table = MessageTable().on("onValue", &Sink::onValue);
        return &table;
    }
    void onValue(float v) { last = v; }
    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }
    float last = 0.f;
    Color color;
};

// Switches between two looping clips every half second, as a character walks and idles.
class Switcher : public Component {
public:
    void update() override {
        // Bodies start on Walk, so count 32 fades to Idle, 64 back to Walk, and so on; several
        // fades fall inside the measured frames.
        if (++frames % 32 == 0) getComponent<Animation>()->crossFade(frames % 64 == 0 ? "Walk" : "Idle", 0.2f);
    }
    int frames = 0;
};

TEST(EffectsQuietFrame, AnimationParticlesAndTweensAllocateNothingOnceWarm) {
    ASSERT_TRUE(AllocationCounter::enabled());
    Engine engine(testSettings());
    auto walk = std::make_shared<AnimationClip>("Walk", 1.f, WrapMode::Loop);
    auto idle = std::make_shared<AnimationClip>("Idle", 2.f, WrapMode::PingPong);
    // The first and last keys are equal, so the loop has no jump where it wraps.
    walk->rotationKeys("Leg", {{0.f, {30, 0, 0}}, {0.5f, {-30, 0, 0}}, {1.f, {30, 0, 0}}});
    walk->colorKeys("Leg", {{0.f, {1, 0, 0, 1}}, {1.f, {0, 0, 1, 1}}});
    idle->positionKeys("", {{0.f, {0, 0, 0}}, {2.f, {0, 0.2f, 0}}});
    for (int i = 0; i < 10; ++i) {
        GameObject* body = GameObject::create("Body");
        GameObject* leg = body->createChild("Leg");
        leg->addComponent<Sink>();
        auto* anim = body->addComponent<Animation>();
        anim->addClip(walk);
        anim->addClip(idle);
        anim->play("Walk");
        body->addComponent<Switcher>();
        // A length of 100 keeps both tweens running past the last measured frame, as the final
        // count expects.
        Tween::valueTo(leg, 0.f, 1.f, 100.f, {.name = "long", .ignoreTimeScale = true, .onUpdate = "onValue"});
        Tween::shakePosition(body, {1, 1, 1}, 100.f);
    }
    ParticleSettings s;
    // Rate times lifetime gives the expected crowd: 500 × 0.2 = 100 up to 500 × 0.6 = 300
    // particles per emitter.
    s.emissionRate = 500.f;
    s.startLifetime = {0.2f, 0.6f};
    s.gravityModifier = 1.f;
    s.worldSpace = true;
    s.bursts = {{0.f, 20}};
    s.duration = 0.5f;
    // Seen by a camera, so the particles are copied into billboards and handed to the backend every frame.
    GameObject::create("Camera")->addComponent<Camera>();
    for (int i = 0; i < 4; ++i) {
        GameObject* e = GameObject::create("Emitter");
        e->transform().setPosition({static_cast<float>(i), 0, 20});
        e->addComponent<ParticleSystem>(s);
    }
    engine.runFrames(130);
    // The cast is unchecked and relies on testSettings choosing the null backend.
    auto& backend = static_cast<NullRenderBackend&>(RenderSystem::get().backend());
    int64_t drawnBefore = backend.billboardsDrawn();
    uint64_t before = AllocationCounter::count();
    engine.runFrames(300);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    // The counter is a running total, hence the difference; the bound means more than 50
    // billboards a frame on average.
    EXPECT_GT(backend.billboardsDrawn() - drawnBefore, 300 * 50);
    EXPECT_GT(engine.facility<ParticleSystemManager>().liveParticles(), 100);
    // Ten bodies with two tweens each, none finished or dropped.
    EXPECT_EQ(engine.facility<TweenSystem>().count(), 20);
}

}  // namespace
}  // namespace eng::test
