// Prop health and the death reactions: clamping, invulnerability, one death, the reaction order, the shared
// death-sound gap, the monitor's crack and the time bonuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/GamePayloads.h"
#include "platform/os/Log.h"
#include "props/props.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/TestSparks.h"

namespace ruckmill::test {
namespace {

// Filled by each Recorder's die() and read by the tests. It lives outside the fixture, so it must
// be emptied for each test, and between cases when a test counts the deaths of one case.
std::vector<std::string> order;

class Recorder : public AbstractDeathPiece {
public:
    std::string label;
    // The label is pushed before this prop is hit again, so a second round of reactions would show
    // up in the log as repeated labels.
    AbstractHealth* hitAgain = nullptr;  // damages its own prop again from inside the death
    void die() override {
        order.push_back(label);
        if (hitAgain) {
            // Both ways into a death are tried from inside one: by damage, and by calling die()
            // directly.
            hitAgain->changeHealthBy(-1000);
            hitAgain->die();
        }
    }
};

class HealthTest : public CoreFixture {
protected:
    // The sound clock and its gap are statics of PropHealth and outlive a test. Without the reset,
    // a death in an earlier test could silence the first sound of this one.
    HealthTest() {
        order.clear();
        core = makeProbeCore();
        PropHealth::nextAllowedAudioTime = 0.f;
        PropHealth::setMinimumTimeForDeprisAudio(0.1f);
    }
    // The event is static too. A handler left on it would run in later tests and write through
    // pointers to locals that are gone.
    ~HealthTest() override { BaseProp::PropDestroyed.clear(); }

    // A prop with the given reactions (labels in order), its health collected as an authored list.
    template <typename H = PropHealth>
    H* prop(int hp, std::vector<std::string> labels = {}) {
        eng::GameObject* g = eng::GameObject::create("prop");
        H* h = g->addComponent<H>();
        h->setHealth(hp);
        for (const auto& l : labels) g->addComponent<Recorder>()->label = l;
        // The reactions have to be on the prop before they are collected. A test that adds more of
        // them afterwards collects again.
        h->collectDeathComponents();
        return h;
    }
    // Counts over everything the probe has received since its list was last cleared, so a test
    // with several cases clears that list first.
    int count(PEvent id) const {
        int n = 0;
        for (const auto& e : probes.a->received) n += e->m_event == id;
        return n;
    }

    Hubward* core = nullptr;
};

// Each case applies one or two changes to a fresh prop. With {50, -50, -10} the first change
// reaches 0 and kills, the second leaves 0, and the log still holds a single "r".
TEST_F(HealthTest, ChangesAreClampedAndOnlyZeroKills) {
    struct Case {
        int hp, first, second, expected;
        bool dead;
    } cases[] = {
        {10, -25, 0, 0, true},                                // overkill ends at zero
        {100, -30, 50, 100, false},                           // healing stops at the maximum
        {100, -99, 0, 1, false},    {50, -50, -10, 0, true},  // a hit after the death changes nothing
        {40, 10, 0, 40, false},
    };
    for (const Case& c : cases) {
        PropHealth* h = prop(c.hp, {"r"});
        order.clear();
        h->changeHealthBy(c.first);
        // A second value of 0 means that the case has only one change.
        if (c.second) h->changeHealthBy(c.second);
        EXPECT_EQ(h->currentHealth, c.expected) << c.hp << " " << c.first << " " << c.second;
        EXPECT_EQ(!h->isAlive, c.dead);
        EXPECT_EQ(order.size(), c.dead ? 1u : 0u);
        // No frame runs between the hit and the checks, so a dead prop is marked for removal but
        // can still be read.
        EXPECT_EQ(h->gameObject().isMarkedForDestroy(), c.dead);
    }
}

TEST_F(HealthTest, SparksFromFourPointsOfDamageEvenOnADeadProp) {
    registerTestSparks();
    auto* pool = eng::GameObject::create("Game")->addComponent<DamageParticlePool>();
    PropHealth* h = prop(10);
    h->gameObject().addComponent<DamageParticles>()->setParticles(ParticleType::Wood);
    // The points go 10, 7, 3, 0 and stay at 0. The hit of 3 sprays nothing, while the hits of 4,
    // 25 and 5 spray once each, which makes the 3 counted at the end.
    h->changeHealthBy(-3);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_Wood"), 0);
    h->changeHealthBy(-4);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_Wood"), 1);
    h->changeHealthBy(-25);  // the killing hit
    h->changeHealthBy(-5);   // dead but not yet removed
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_Wood"), 3);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_Turquoise"), 0);
    EXPECT_EQ(h->currentHealth, 0);
}

TEST_F(HealthTest, InvulnerableKeepsItsPointsShowsNoSparksAndNeverDies) {
    registerTestSparks();
    auto* pool = eng::GameObject::create("Game")->addComponent<DamageParticlePool>();
    PropHealth* h = prop(10, {"r"});
    h->gameObject().addComponent<DamageParticles>();
    // The message name travels as a string that the compiler cannot check, so its spelling has to
    // match the receiver's.
    h->gameObject().sendMessage("setInvulrable", true);
    h->changeHealthBy(-100);
    // A direct die() has to be refused as well, not only the damage.
    h->die();
    EXPECT_EQ(h->currentHealth, 10);
    EXPECT_TRUE(h->isAlive);
    EXPECT_EQ(activeSprays(*pool, "ParticleHit_Turquoise"), 0);
    EXPECT_TRUE(order.empty());
    h->gameObject().sendMessage("setInvulrable", false);
    // Exactly the 10 points it started with are enough to kill, so nothing of the refused 100 was
    // kept back.
    h->changeHealthBy(-10);
    EXPECT_FALSE(h->isAlive);
}

// The expected order is that of the components on the prop, then the child's. BaseProp sits
// between the two recorders, so its event goes out in the middle of the death, before "again"
// strikes its own prop.
TEST_F(HealthTest, ReactionsRunOnceInOrderEvenWhenOneKillsItsPropAgain) {
    PropHealth* h = prop(20);
    h->gameObject().addComponent<Recorder>()->label = "first";
    h->gameObject().addComponent<BaseProp>();
    auto* again = h->gameObject().addComponent<Recorder>();
    again->label = "again";
    again->hitAgain = h;
    h->gameObject().createChild("part")->addComponent<Recorder>()->label = "child";
    // prop() collected before these reactions existed, so the list has to be made again.
    h->collectDeathComponents();

    int destroyed = 0;
    bool aliveDuringEvent = false;
    // The handler is a lambda turned into a plain function pointer by the unary plus, and so it
    // cannot capture. It reaches the two locals through these static pointers, which are set anew
    // on each run.
    static int* counter;
    static bool* alive;
    counter = &destroyed;
    alive = &aliveDuringEvent;
    BaseProp::PropDestroyed.add(+[](BaseProp* p) {
        ++*counter;
        *alive = p->getComponent<AbstractHealth>()->isAlive;
    });
    h->changeHealthBy(-20);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "again", "child"}));
    EXPECT_EQ(destroyed, 1);        // scored once
    EXPECT_TRUE(aliveDuringEvent);  // handlers still see the prop alive while the reactions run
    EXPECT_FALSE(h->isAlive);
}

TEST_F(HealthTest, AnEmptyEntryIsLoggedAndSkipped) {
    PropHealth* h = prop(5, {"a", "gone", "c"});
    std::vector<Recorder*> rs;
    h->gameObject().getComponents(rs);
    // Removal is not immediate. The frame that follows completes it, leaving the collected list
    // with an entry whose component is gone between two live ones.
    eng::GameObject::destroy(rs[1]);
    runFrames(1);
    eng::LogCapture capture;
    h->changeHealthBy(-5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(capture.contains("prophas null"));
}

TEST_F(HealthTest, DeathSoundsKeepTheSharedGap) {
    struct Case {
        float gap, apart;
        int sounds;
    } cases[] = {{0.02f, 0.01f, 1}, {0.1f, 0.15f, 2}, {0.5f, 0.25f, 1}};
    // The second death comes `apart` seconds after the first. With a gap of 0.1, 0.15 is late
    // enough for both to sound, while 0.25 is too early for a gap of 0.5 and only the first is
    // heard.
    for (const Case& c : cases) {
        PropHealth::setMinimumTimeForDeprisAudio(c.gap);
        // The game clock runs on from case to case, so the time allowed by the last case must not
        // carry over into this one.
        PropHealth::nextAllowedAudioTime = 0.f;
        runFrames(1);
        probes.a->received.clear();
        PropHealth* first = prop(1);
        PropHealth* second = prop(1);
        first->audioOnDeath = second->audioOnDeath = true;
        // Different names tell the two deaths apart: the first prop has no override and sounds as
        // "Debris", so "Glass" can only come from the second.
        second->overrideAudio = "Glass";
        first->changeHealthBy(-1);
        runSeconds(c.apart);
        second->changeHealthBy(-1);
        EXPECT_EQ(count(PEvent::EffectAudio), c.sounds) << c.gap << " " << c.apart;
        auto msg = payloadAs<MessagePEventObject>(probes.a->received.front());
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->m_message, "Debris");
        if (c.sounds == 2) {
            EXPECT_EQ(payloadAs<MessagePEventObject>(probes.a->received.back())->m_message, "Glass");
        }
    }
}

TEST_F(HealthTest, MonitorCracksOnceBelowThreeQuarters) {
    auto* m = prop<MonitoriHEalth>(100);
    auto cracked = std::make_shared<eng::Mesh>("cracked");
    m->alternativeMesh = cracked;
    m->filter = m->gameObject().addComponent<eng::MeshRenderer>();
    // The health goes 100, 80, 70, 60. 80 is still above three quarters, 70 is below and cracks
    // the screen, and the step to 60 must not sound a second time.
    m->changeHealthBy(-20);
    EXPECT_FALSE(m->changed);
    m->changeHealthBy(-10);
    EXPECT_TRUE(m->changed);
    EXPECT_EQ(m->filter->mesh, cracked);
    m->changeHealthBy(-10);
    EXPECT_EQ(count(PEvent::EffectAudio), 1);

    auto* straight = prop<MonitoriHEalth>(100);
    straight->changeHealthBy(-100);  // from full to nothing: no crack
    EXPECT_FALSE(straight->changed);
}

TEST_F(HealthTest, HealthSettersResizeBothMaximumAndCurrent) {
    PropHealth* h = prop(70);
    // 70 times 1.5 gives 105 for both values. After the loss of 5 the health is 100, and the
    // addition of 5 raises the maximum to 110 and fills the health up to it, instead of stopping
    // at 100 + 5.
    h->setHealthMultiplier(1.5f);
    EXPECT_EQ(h->maxHealth, 105);
    EXPECT_EQ(h->currentHealth, 105);
    h->changeHealthBy(-5);
    h->setHealthAddition(5);
    EXPECT_EQ(h->currentHealth, 110);
    h->changeHealthBy(-10);
    h->healToFull();
    EXPECT_EQ(h->currentHealth, 110);
}

TEST_F(HealthTest, TimeBonusesRaiseTheSecondsAndTheirText) {
    struct Case {
        int savedLevel;
        float seconds;
        const char* text;
    } cases[] = {{0, 5.f, "+5 seconds"},    {3, 5.75f, "+5.75 seconds"}, {4, 6.f, "+6 seconds"},
                 {2, 5.5f, "+5.5 seconds"}, {9, 6.f, "+6 seconds"},      {-3, 5.f, "+5 seconds"}};
    // The base is 5 seconds and each saved level adds a quarter: level 3 gives 5 + 0.75 = 5.75.
    // Levels outside 0 to 4 count as the nearest end, so 9 gives 6 and -3 gives 5. The text drops
    // trailing zeros.
    for (const Case& c : cases) {
        SaveManager::saveValue(DataKeys::UI_WATER_COOLER, c.savedLevel);
        probes.a->received.clear();
        eng::GameObject* g = eng::GameObject::create("cooler");
        g->addComponent<PropWaterCoolerTimeAddition>()->die();
        // The seconds go out first and the text second, and the checks below index by that order.
        // The size is asserted first so that a missing event ends the test before anything is
        // indexed.
        ASSERT_EQ(probes.a->received.size(), 2u);
        EXPECT_FLOAT_EQ(payloadAs<FloatPEventObject>(probes.a->received[0])->m_float, c.seconds);
        auto text = payloadAs<EffectTextPEventObject>(probes.a->received[1]);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->message, c.text);
        EXPECT_EQ(text->queuePriority, 3);
        EXPECT_EQ(text->style, EffectTextStyle::Bounce);
        EXPECT_EQ(SaveManager::loadValueInt(DataKeys::UI_WATER_COOLER), c.savedLevel);  // never overwritten
    }
    probes.a->received.clear();
    eng::GameObject* g = eng::GameObject::create("clock");
    // This one takes its seconds from its own field, with no saved level involved.
    g->addComponent<PropTimeAddition>()->timeAddition = 3;
    g->getComponent<PropTimeAddition>()->die();
    EXPECT_EQ(payloadAs<EffectTextPEventObject>(probes.a->received[1])->message, "+3 seconds");
    g->addComponent<DispatchEpicOnDie>()->die();
    EXPECT_EQ(probes.a->received.back()->m_event, PEvent::EpicEffect);
}

}  // namespace
}  // namespace ruckmill::test
