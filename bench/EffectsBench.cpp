// Per-frame costs of clip animation, particles and tweens at the sizes a busy round reaches.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/anim/anim.h"
#include "platform/app/Engine.h"
#include "platform/os/AllocationCounter.h"
#include "platform/particles/particles.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

namespace {

constexpr int CHARACTERS = 20;
constexpr int PARTS = 15;

// Engine time moves by 1/60 second a frame however long the frame really takes, so the frame
// counts below translate directly into seconds: 60 frames are one second.
eng::EngineSettings settings() {
    eng::EngineSettings s;
    s.virtualStep = 1.0 / 60.0;
    return s;
}

void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(eng::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
}

// Names both the curve paths in the clips and the child objects of each character. The two must
// agree, or the curves would find no part to move.
std::string partPath(int part) { return "Part" + std::to_string(part); }

// Every part of the figure has a rotation and a position curve in both clips.
std::shared_ptr<eng::AnimationClip> figureClip(const char* name, float length, float swing) {
    auto clip = std::make_shared<eng::AnimationClip>(name, length, eng::WrapMode::Loop);
    for (int p = 0; p < PARTS; ++p) {
        // Shifts each part's angles so that the parts differ. With a swing of 30, part 2 has phase
        // 14 and its first angle runs 44, -16, 44; equal first and last keys let the loop close
        // without a jump.
        float phase = static_cast<float>(p) * 7.f;
        clip->rotationKeys(partPath(p), {{0.f, {swing + phase, 0, 0}},
                                         {length * 0.5f, {-swing + phase, phase, 0}},
                                         {length, {swing + phase, 0, 0}}});
        // Part 2 rises from 0.2 to 0.25 and returns, so the position curve also closes on itself.
        clip->positionKeys(partPath(p), {{0.f, {0, 0.1f * static_cast<float>(p), 0}},
                                         {length * 0.5f, {0, 0.1f * static_cast<float>(p) + 0.05f, 0}},
                                         {length, {0, 0.1f * static_cast<float>(p), 0}}});
    }
    return clip;
}

// Alternates the two clips with a cross-fade every half second, so part of the frames blend two clips.
class Alternator : public eng::Component {
public:
    void update() override {
        // Frame 30 fades to Idle, frame 60 back to Walk, and so on. A fade of 0.25 s lasts 15
        // frames at this step, so about half of the frames blend both clips.
        if (++frames_ % 30 == 0) getComponent<eng::Animation>()->crossFade(frames_ % 60 == 0 ? "Walk" : "Idle", 0.25f);
    }

private:
    int frames_ = 0;
};

void BM_TwentyAnimatedCharactersOfFifteenParts(benchmark::State& state) {
    eng::Engine engine(settings());
    auto walk = figureClip("Walk", 1.f, 30.f);
    auto idle = figureClip("Idle", 2.f, 5.f);
    for (int c = 0; c < CHARACTERS; ++c) {
        eng::GameObject* body = eng::GameObject::create("Character");
        for (int p = 0; p < PARTS; ++p) body->createChild(partPath(p));
        auto* anim = body->addComponent<eng::Animation>();
        anim->addClip(walk);
        anim->addClip(idle);
        anim->play("Walk");
        body->addComponent<Alternator>();
    }
    // Long enough to pass the fades at frames 30 and 60, so the first blend in each direction
    // happens before allocations are counted.
    engine.runFrames(70);
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) engine.runFrame();
    reportAllocations(state, before);
}
BENCHMARK(BM_TwentyAnimatedCharactersOfFifteenParts)->Unit(benchmark::kMicrosecond);

void BM_TwoThousandLiveParticles(benchmark::State& state) {
    eng::Engine engine(settings());
    eng::ParticleSettings s;
    // Each emitter makes 500 particles a second that live exactly one second, so it settles at
    // about 500 live ones and the four together at 2000.
    s.emissionRate = 500.f;
    s.startLifetime = {1.f, 1.f};
    s.startSpeed = {1.f, 3.f};
    s.startSize = {0.2f, 0.4f};
    s.gravityModifier = 0.5f;
    s.worldSpace = true;
    s.shape = eng::EmitterShape::Sphere;
    // In front of a camera, so the frame includes copying them into billboards, the visibility pass and the draw list.
    eng::GameObject::create("Camera")->addComponent<eng::Camera>();
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* e = eng::GameObject::create("Emitter");
        // Centres the row on the camera's axis: the emitters stand at x -1.5, -0.5, 0.5 and 1.5,
        // 20 units ahead.
        e->transform().setPosition({static_cast<float>(i) - 1.5f, 0, 20});
        e->addComponent<eng::ParticleSystem>(s);
    }
    // Two seconds, twice the particle lifetime, so births and deaths balance before measuring
    // starts.
    engine.runFrames(120);
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) engine.runFrame();
    reportAllocations(state, before);
    // Read after the loop, as a check that the population really is near the 2000 in the
    // benchmark's name.
    state.counters["live_particles"] =
        static_cast<double>(engine.facility<eng::ParticleSystemManager>().liveParticles());
}
BENCHMARK(BM_TwoThousandLiveParticles)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredRunningTweens(benchmark::State& state) {
    eng::Engine engine(settings());
    for (int i = 0; i < 100; ++i) {
        eng::GameObject* g = eng::GameObject::create("Tweened");
        // Two tweens on each of 100 objects make the 200. A duration of a million seconds is 60
        // million frames at this step, so none should finish and thin out the load during the run.
        eng::Tween::shakePosition(g, {1, 1, 1}, 1e6f);
        eng::Tween::scaleTo(g, {2, 2, 2}, 1e6f, {.ignoreTimeScale = true});
    }
    engine.runFrames(3);
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) engine.runFrame();
    reportAllocations(state, before);
}
BENCHMARK(BM_TwoHundredRunningTweens)->Unit(benchmark::kMicrosecond);

// The same frame with nothing in it, to read the figures above against.
void BM_EmptyFrame(benchmark::State& state) {
    // Uses the same settings and step as the loaded benchmarks, so its time can be subtracted from
    // theirs as the fixed cost of a frame.
    eng::Engine engine(settings());
    engine.runFrames(3);
    for (auto _ : state) engine.runFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
