// The effect library and the pre-placed emitters: light templates and limits on tier 1, counted and uncounted
// effects, the emit counts and the one emitter per kind moving from request to request.
#include <gtest/gtest.h>

#include <string>

#include "core/boot/TheDevice.h"
#include "pickups/pickups.h"
#include "platform/particles/particles.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;
using eng::Vector3;

// Tells which folder a handed-out effect came from.
class Look : public eng::Component {
public:
    // Set only by the light Boom template, so an effect that has it came from the EffectsLow
    // folder.
    bool light = false;
};

// An emitter that makes no particles by itself, so every particle counted comes from an emit call.
// With no speed and a five-second life they stay where they were born and outlast the checks.
eng::ParticleSettings quietEmitter() {
    eng::ParticleSettings s;
    s.maxParticles = 200;
    s.playOnAwake = false;
    s.emissionEnabled = false;
    s.startLifetime = {5.f, 5.f};
    s.startSpeed = {0.f, 0.f};
    s.shape = eng::EmitterShape::Point;
    // Particles keep their place when the emitter moves on. In local space the first burst would
    // travel along and both would be counted at the last position.
    s.worldSpace = true;
    return s;
}

template <typename K>
void registerEmitter(const char* name, int min, int max) {
    // The bounds are captured by value because the template is built later. The lower one can
    // occur and the upper one cannot, so 3 and 6 give 3 to 5 particles, while equal bounds give
    // exactly that number.
    eng::Resources::registry().registerTemplate(std::string("EffectsStatic/") + name, [min, max](GameObject& root) {
        root.addComponent<eng::ParticleSystem>(quietEmitter());
        auto* k = root.addComponent<K>();
        k->minParticleSpawnCount = min;
        k->maxParticleSpawnCount = max;
    });
}

class EffectLibraryTest : public eng::test::EngineFixture {
protected:
    EffectLibraryTest() {
        auto& r = eng::Resources::registry();
        r.registerTemplate("Effects/Boom", [](GameObject& root) { root.addComponent<Look>(); });
        r.registerTemplate("EffectsLow/Boom", [](GameObject& root) { root.addComponent<Look>()->light = true; });
        r.registerTemplate("EffectsLow/OnlyLight", [](GameObject& root) { root.addComponent<Look>(); });
        registerEmitter<ShockWave>("ShockWave", 3, 6);
        registerEmitter<Smoke2Emiter>("Smoke2Emiter", 4, 4);
        registerEmitter<ExplosionDarkSmokes>("ExplosionDarkSmokes", 2, 3);
    }
    // The tier is static, so it is put back for the tests that run after this one.
    ~EffectLibraryTest() override { TheDevice::performanceTier = 0; }

    // The tier has to be set before Instance() is called, since the library picks its templates
    // and limits when it is created. Changing the tier later needs a new library.
    EffectLibrary* library(int tier) {
        TheDevice::performanceTier = tier;
        return EffectLibrary::Instance();
    }
    GameObject* ask(bool overrideLimits = false) { return EffectLibrary::getObject("Boom", {1, 0, 2}, overrideLimits); }
    // Gives -1 for a missing emitter, so that it cannot pass for an empty one.
    static int particles(eng::ParticleSystem* ps) { return ps ? ps->particleCount() : -1; }
};

TEST_F(EffectLibraryTest, TierOneSpacesEffectsAndAnOverrideRestartsTheSpacingUncounted) {
    library(1);
    // The spacing is measured from a time that starts at 0, so the first request would be refused
    // if it came right at the start.
    runSeconds(0.5);
    // The requests fall at 0.5, 0.7, 0.85, 0.85, 1.05 and 1.2 s. The third is given only 0.15 s
    // after the refused second, so a refusal does not restart the spacing.
    struct Step {
        double after;  // seconds since the step before
        bool overrideLimits;
        bool given;
        int counted;
    } steps[] = {
        {0.0, false, true, 1},   // the first
        {0.2, false, false, 1},  // too soon
        {0.15, false, true, 2},  // 0.35 s after the first
        {0.0, true, true, 2},    // an override is always given and not counted...
        {0.2, false, false, 2},  // ...but restarts the spacing
        {0.15, false, true, 3},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        runSeconds(s.after);
        GameObject* g = ask(s.overrideLimits);
        EXPECT_EQ(g != nullptr, s.given);
        EXPECT_EQ(EffectLibrary::effectCount, s.counted);
        if (g) {
            EXPECT_TRUE(g->getComponent<Look>()->light);
            // Only counted effects carry the limiter; one given by an override stays out of the
            // count for its whole life.
            EXPECT_EQ(g->getComponent<EffectLimiter>() != nullptr, !s.overrideLimits);
        }
    }
}

TEST_F(EffectLibraryTest, TierOneKeepsElevenLimitedEffectsAliveAndRefusesTheTwelfth) {
    library(1);
    std::vector<GameObject*> live;
    for (int i = 0; i < 11; ++i) {
        // Longer than the spacing, so that a refusal further on can only come from the number
        // alive.
        runSeconds(0.35);
        GameObject* g = ask();
        ASSERT_NE(g, nullptr) << i;
        live.push_back(g);
    }
    EXPECT_EQ(EffectLibrary::effectCount, 11);
    runSeconds(0.35);
    EXPECT_EQ(ask(), nullptr);
    EXPECT_NE(ask(true), nullptr);
    GameObject::destroy(live[0]);
    // Needed twice over: the override just above restarted the spacing, and the destroyed effect
    // has to be gone before the count falls to 10.
    runSeconds(0.35);
    EXPECT_EQ(EffectLibrary::effectCount, 10);
    EXPECT_NE(ask(), nullptr);
}

TEST_F(EffectLibraryTest, HigherTiersKeepTheFullTemplatesWithoutLimits) {
    library(3);
    GameObject* a = ask();
    // Asked in the same moment as the first: with no spacing on this tier both are given.
    GameObject* b = ask();
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->getComponent<Look>()->light);
    EXPECT_EQ(a->transform().position(), Vector3(1, 0, 2));
    EXPECT_EQ(a->name(), "Boom(Clone)");
    EXPECT_EQ(EffectLibrary::getObject("OnlyLight", {}, false), nullptr);  // light-only names are ignored
    // An override lifts the limits only; a name without a template still gives null.
    EXPECT_EQ(EffectLibrary::getObject("Missing", {}, eng::Quaternion::identity(), true), nullptr);
    EXPECT_EQ(EffectLibrary::maxCount, 0);
    EXPECT_EQ(EffectLibrary::minTime, 0.f);
}

TEST_F(EffectLibraryTest, ANewRunStartsFromFreshStatics) {
    // Leftovers from an earlier run are set before the library exists. If creating it kept the 99,
    // a time far ahead of the clock would stand as the last effect.
    EffectLibrary::effectCount = 7;
    EffectLibrary::previousTime = 99.f;
    EffectLibrary::maxCount = 10;
    library(3);
    EXPECT_EQ(EffectLibrary::effectCount, 0);
    EXPECT_EQ(EffectLibrary::previousTime, 0.f);
    EXPECT_EQ(EffectLibrary::maxCount, 0);
    EXPECT_NE(ask(), nullptr);
}

TEST_F(EffectLibraryTest, AnEmitterEmitsWithinItsCountsAndMovesFromRequestToRequest) {
    library(3);
    ShockWave* wave = ShockWave::Instance.get();
    ASSERT_NE(wave, nullptr);
    // The library places the emitters under itself, so they go when it is destroyed.
    EXPECT_EQ(&wave->transform().parent()->gameObject(), &EffectLibrary::Instance()->gameObject());
    eng::ParticleSystem* ps = wave->m_system.get();
    bool seen[6] = {};
    for (int i = 0; i < 40; ++i) {
        // Starting each round from zero keeps the total far below the limit of 200, which would
        // otherwise cut the later bursts short.
        ps->clear();
        int before = particles(ps);
        ShockWave::emitParticle({0, 0, 0}, eng::Quaternion::identity());
        int n = particles(ps) - before;
        ASSERT_GE(n, 3);
        // This has to stop the test before the next line, because a count of 6 would write past
        // the end of the array.
        ASSERT_LT(n, 6);
        seen[n] = true;
    }
    // Forty draws are enough for each of 3, 4 and 5 to turn up; with even odds the chance of
    // missing one is below one in a million.
    EXPECT_TRUE(seen[3] && seen[4] && seen[5]);

    // Two places in one frame: the same emitter bursts at each in turn.
    ps->clear();
    // A switched-off emitter has to come back on by itself when the next burst is asked for.
    wave->gameObject().setActive(false);
    Smoke2Emiter::emitParticle({5, 0, 0}, eng::Quaternion::identity());
    ShockWave::emitParticle({-4, 1, 0}, eng::Quaternion::identity());
    ShockWave::emitParticle({4, 1, 0}, eng::Quaternion::identity());
    EXPECT_TRUE(wave->gameObject().activeSelf());
    EXPECT_EQ(wave->transform().position(), Vector3(4, 1, 0));
    int left = 0, right = 0;
    // The two bursts lie at x -4 and 4, so the sign tells them apart, and both must still be there
    // although the emitter now stands at the second.
    for (const eng::Particle& p : ps->particles()) (p.position.x < 0 ? left : right)++;
    EXPECT_GE(left, 3);
    EXPECT_GE(right, 3);
    EXPECT_EQ(particles(Smoke2Emiter::Instance->m_system.get()), 4);  // equal bounds give exactly that
}

TEST_F(EffectLibraryTest, ExplosionsSkipTheirDarkSmokeOnTierOneAndSmokeIsOneEmitter) {
    struct Case {
        int tier;
        int smokes;
    } cases[] = {{1, 0}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        library(c.tier);
        // Both emitters belong to the library just made, so they are fetched again on every pass;
        // those of the pass before were destroyed with theirs.
        eng::ParticleSystem* dark = ExplosionDarkSmokes::Instance->m_system.get();
        eng::ParticleSystem* wave = ShockWave::Instance->m_system.get();
        dark->clear();
        wave->clear();
        EffectLibrary::CreateExplosion({2, 0, 3});
        // The bounds 2 and 3 leave 2 as the only possible count, which makes an exact check
        // possible.
        EXPECT_EQ(particles(dark), c.smokes);
        EXPECT_GE(particles(wave), 3);
        if (c.smokes) {
            // The dark smoke starts 0.15 above the point of the explosion.
            EXPECT_EQ(dark->transform().position(), Vector3(2, 0.15f, 3));
        }
        GameObject::destroy(&EffectLibrary::Instance()->gameObject());
        // The old library has to be gone before the next pass, or that pass would get it back with
        // the limits of the earlier tier.
        runFrames(1);
    }
    library(3);
    EffectLibrary::CreateSmoke({0, 1, 0});
    EXPECT_EQ(Smoke2Emiter::Instance->transform().position(), Vector3(0, 1, 0));
    // A kind without an emitter template plays nothing.
    LeafEmiter::emitParticle({}, eng::Quaternion::identity());
    EXPECT_EQ(LeafEmiter::Instance.get(), nullptr);
}

}  // namespace
}  // namespace ruckmill
