// The power-ups' timeline: freeze lengths and restarts with the overlay, double size restarts and its hold
// during a freeze, a pickup in the frame a power-up ends, double scores side by side and with their room
// gone, the round's end, and the spawner's rooms and order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/RoundLink.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "pickups/pickups.h"
#include "platform/os/Log.h"
#include "platform/render/render.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

using eng::GameObject;

// Plays pickups against live power-up components and follows what they announce and when. pick()
// creates a collectable from its path and picks it up directly, with no collision involved.
// Results come from three places: the components' own flags, counters attached to the static
// events, and a probe that records the bus events with their game time. Much of this state is
// static and outlives a test, so the destructor has to clear it.
class PowerupsTest : public CoreFixture {
protected:
    PowerupsTest() {
        content::registerContent(engine().resources());
        GameObject::create("Camera")->addComponent<eng::Camera>();
        makeProbeCore();
        GameObject* game = GameObject::create("Game");
        freeze = game->addComponent<PowerupFreeze>();
        size = game->addComponent<PowerupSize>();
        speed = game->addComponent<PowerupSpeed>();
        PowerupFreeze::InitPlane();
        character = GameObject::create("Character");
        runFrames(1);
    }
    // Handlers left on these static events would be called by later tests, and the switches and
    // the room lookup would keep the values set here.
    ~PowerupsTest() override {
        for (eng::Event<>* e :
             {&PowerupFreeze::FreezeTimeStarted, &PowerupFreeze::FreezeTimeEnded, &PowerupSize::BonusSizeStarted,
              &PowerupSize::BonusSizeEnded, &PowerupSpeed::BonusSpeedStarted, &PowerupSpeed::BonusSpeedEnded,
              &CollectableDoublePoints::DoublePointsStarted, &CollectableDoublePoints::DoublePointsEnded})
            e->clear();
        CollectableDoublePoints::isEnabled = false;
        PowerupSpawner::powerupsEnabled = false;
        PowerupSpawner::resetStatics();
        RoundLink::roomNumberOf = nullptr;
    }

    // Game time of each delivery of this id to the probe.
    std::vector<double> times(PEvent id) const {
        std::vector<double> out;
        for (const auto& [ev, t] : probes.a->timeline)
            if (ev == static_cast<int>(id)) out.push_back(t);
        return out;
    }
    std::vector<float> sleeps() const {
        std::vector<float> out;
        // Both the payload class and the id are checked, as other events may carry a float too.
        // The value is the length of the sleep in seconds.
        for (const PEventPtr& e : probes.a->received)
            if (auto f = payloadAs<FloatPEventObject>(e); f && e->m_event == PEvent::TimerSleepStarted)
                out.push_back(f->m_float);
        return out;
    }
    void pick(const char* path, GameObject* parent = nullptr) {
        GameObject* g = eng::Resources::instantiate(eng::Resources::load(path), {0, 0, 5}, eng::Quaternion::identity());
        // In a helper this ends only pick() itself; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(g) << path;
        // Makes the pickup a child of the room, so that destroying the room takes the pickup with
        // it.
        if (parent) g->transform().setParent(&parent->transform());
        g->getComponent<CollectableItem>()->pickUp(*character);
    }
    GameObject* overlay() const { return PowerupFreeze::freezePlane.get(); }

    PowerupFreeze* freeze = nullptr;
    PowerupSize* size = nullptr;
    PowerupSpeed* speed = nullptr;
    GameObject* character = nullptr;
};

// A counter of a static event's raises.
struct Counter {
    // Static because the handlers are captureless lambdas turned into plain function pointers by
    // the leading +, and those cannot carry a counter of their own.
    static inline int sizeStarted = 0, sizeEnded = 0, freezeStarted = 0, doubleEnded = 0;
    // The counts survive from test to test, so a test that uses them resets them first.
    static void reset() { sizeStarted = sizeEnded = freezeStarted = doubleEnded = 0; }
};

TEST_F(PowerupsTest, AFreezeLastsThreeSecondsAndItsUpgradeAndASecondPickRestartsItAtFullLength) {
    // With this upgrade saved a freeze lasts 5 s instead of 3 s.
    SaveManager::saveValue(DataKeys::UI_FREEZE, 2);
    Counter::reset();
    PowerupFreeze::FreezeTimeStarted.add(+[] { ++Counter::freezeStarted; });
    double t0 = now();
    pick("Collectables/Watch");
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(overlay()->activeSelf());
    // The second pick comes with 1 s left. A restart ends at 4 + 5 = 9 s; adding the lengths would
    // end at 10 s.
    runSeconds(4.0);
    pick("Collectables/Watch");
    runSeconds(6.0);
    // 5 s each; the second from 4 s on: the clock sleeps 9 s in all, and the end is told once per freeze end
    // (and twice on the bus: the clock's own sleep says so too, which the probe does not play here).
    EXPECT_EQ(sleeps(), (std::vector<float>{5.f, 5.f}));
    // Each pick of a freeze tells its start, also during a running one, while the end comes once.
    EXPECT_EQ(Counter::freezeStarted, 2);
    std::vector<double> ended = times(PEvent::TimerSleepEnded);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0] - t0, 9.0, 0.05);
    EXPECT_FALSE(freeze->isEnabled);
    EXPECT_FALSE(freeze->bonustimeTimer);
    EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(PowerupsTest, ANewFreezeCancelsTheOverlaysPendingSwitchOff) {
    pick("Collectables/Watch");
    runSeconds(3.05);  // ended: the tint fades out over its clip and then switches off
    ASSERT_FALSE(freeze->isEnabled);
    EXPECT_TRUE(overlay()->activeSelf());
    pick("Collectables/Watch");
    // Now 4.05 s after the first pick, with the new freeze still running. A switch-off left over
    // from the first fade would have hidden the overlay by now.
    runSeconds(1.0);  // well past the old switch-off
    EXPECT_TRUE(overlay()->activeSelf());
    // Four seconds after the second pick: 3 s of freeze and enough time for the fade to finish.
    runSeconds(3.0);
    EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(PowerupsTest, ASecondDoubleSizeRestartsAtFullLengthWithoutStartNews) {
    // With this upgrade double size lasts 6 s instead of 5 s.
    SaveManager::saveValue(DataKeys::UI_SUPER_SIZE, 1);
    Counter::reset();
    PowerupSize::BonusSizeStarted.add(+[] { ++Counter::sizeStarted; });
    PowerupSize::BonusSizeEnded.add(+[] { ++Counter::sizeEnded; });
    double t0 = now();
    pick("Collectables/SizeMultiplier");
    runSeconds(5.0);  // 1 s left
    pick("Collectables/SizeMultiplier");
    // At 10.9 s the restarted timer, due at 5 + 6 = 11 s, must still be running. The 0.2 s that
    // follow take it past its end.
    runSeconds(5.9);
    EXPECT_EQ(Counter::sizeEnded, 0);
    runSeconds(0.2);
    // Unlike the freeze, a restarted double size does not tell its start again, neither here nor
    // on the bus.
    EXPECT_EQ(Counter::sizeStarted, 1);
    EXPECT_EQ(Counter::sizeEnded, 1);
    EXPECT_EQ(times(PEvent::DoubleSizeStarted).size(), 1u);
    ASSERT_EQ(times(PEvent::DoubleSizeEnded).size(), 1u);
    EXPECT_NEAR(times(PEvent::DoubleSizeEnded)[0] - t0, 11.0, 0.05);
}

TEST_F(PowerupsTest, DoubleSizeCountsOnDuringAFreezeButIsHeldWhenPickedBeforeIt) {
    struct Case {
        const char* name;
        bool sizeFirst;
        double endsAt;  // seconds after the first pickup
    };
    // Picked first, double size runs 1 s, is held for the 3 s of freeze and then runs its last 4
    // s, so it ends at 8 s. Picked 1 s into the freeze, it runs its 5 s straight through and ends
    // at 6 s.
    for (const Case& c : {Case{"before the freeze", true, 1.0 + 3.0 + 4.0}, Case{"during the freeze", false, 6.0}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same probe, so the end recorded in the first must not be counted in
        // the second.
        probes.a->timeline.clear();
        double t0 = now();
        pick(c.sizeFirst ? "Collectables/SizeMultiplier" : "Collectables/Watch");
        runSeconds(1.0);
        pick(c.sizeFirst ? "Collectables/Watch" : "Collectables/SizeMultiplier");
        // Ten seconds in all, past both expected ends, so nothing is still running when the next
        // case starts.
        runSeconds(9.0);
        std::vector<double> ended = times(PEvent::DoubleSizeEnded);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_NEAR(ended[0] - t0, c.endsAt, 0.05);
    }
}

TEST_F(PowerupsTest, APickupInTheFrameAPowerUpEndsStartsANewTimerThatEndsToo) {
    // The character touches the next pickup while the last one's end is being told.
    Counter::reset();
    PowerupSize::BonusSizeEnded.add(+[] {
        // Restarts on the first end only; without the condition each end would start another
        // power-up without limit.
        if (++Counter::sizeEnded == 1) PowerupSize::StartPowerUp();
    });
    PowerupSpeed::BonusSpeedEnded.add(+[] {
        // Borrows the double score counter for the speed ends, as there is no counter for speed.
        if (++Counter::doubleEnded == 1) PowerupSpeed::StartPowerUp();
    });
    pick("Collectables/SizeMultiplier");
    pick("Collectables/CoffeePot");
    runSeconds(5.1);
    EXPECT_EQ(Counter::sizeEnded, 1);
    // The start made inside the end handler must survive. If the ending timer cleared its flag
    // after telling the event, it would wipe out the new power-up.
    EXPECT_TRUE(PowerupSize::isEnabled);
    // The second timers started at 5 s and end at 10 s, so 10.2 s is past them.
    runSeconds(5.1);
    EXPECT_EQ(Counter::sizeEnded, 2);
    EXPECT_EQ(Counter::doubleEnded, 2);
    EXPECT_FALSE(PowerupSize::isEnabled);
    EXPECT_FALSE(PowerupSpeed::isEnabled);
    EXPECT_EQ(times(PEvent::DoubleSizeStarted).size(), 2u);
    EXPECT_EQ(times(PEvent::DoubleSpeedEnded).size(), 2u);
}

TEST_F(PowerupsTest, TwoDoubleScoresRunSideBySideAndTheFirstEndClearsIsActive) {
    double t0 = now();
    pick("Collectables/DoublePoints");
    EXPECT_TRUE(CollectableDoublePoints::isActive());
    runSeconds(2.0);
    pick("Collectables/DoublePoints");
    // At 5.5 s: the first ran from 0 to 5 s and the second runs from 2 to 7 s. Each pickup has its
    // own timer, but the active flag is shared.
    runSeconds(3.5);
    // The first has ended, the second still runs, but nothing says so any more.
    EXPECT_FALSE(CollectableDoublePoints::isActive());
    runSeconds(2.0);
    std::vector<double> ended = times(PEvent::DoublePointsEnded);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NEAR(ended[0] - t0, 5.0, 0.05);
    EXPECT_NEAR(ended[1] - t0, 7.0, 0.05);
    EXPECT_EQ(times(PEvent::DoublePointsStarted).size(), 2u);
}

TEST_F(PowerupsTest, ADoubleScoreWhoseRoomGoesStillEnds) {
    Counter::reset();
    CollectableDoublePoints::DoublePointsEnded.add(+[] { ++Counter::doubleEnded; });
    GameObject* room = GameObject::create("Room");
    pick("Collectables/DoublePoints", room);
    runSeconds(1.0);
    GameObject::destroy(room);
    // The end is told when the pickup is destroyed, 1 s into its time, and not at the full 5 s.
    runFrames(1);
    EXPECT_EQ(Counter::doubleEnded, 1);
    EXPECT_FALSE(CollectableDoublePoints::isActive());
    // Goes past the original end at 5 s; a timer that outlived the room would announce a second
    // end here.
    runSeconds(5.0);
    EXPECT_EQ(times(PEvent::DoublePointsEnded).size(), 1u);
}

TEST_F(PowerupsTest, TheRoundsEndEndsEveryRunningPowerUpWithItsNews) {
    pick("Collectables/Watch");
    pick("Collectables/SizeMultiplier");
    pick("Collectables/CoffeePot");
    pick("Collectables/DoublePoints");
    // Double scores run side by side, so two pickups must give two ends below, while the other
    // power-ups give one each.
    pick("Collectables/DoublePoints");
    runSeconds(1.0);
    // The ends are told within this call; no frame runs before they are counted.
    endPowerUpsAtRoundEnd();
    EXPECT_EQ(times(PEvent::TimerSleepEnded).size(), 1u);
    EXPECT_EQ(times(PEvent::DoubleSizeEnded).size(), 1u);
    EXPECT_EQ(times(PEvent::DoubleSpeedEnded).size(), 1u);
    EXPECT_EQ(times(PEvent::DoublePointsEnded).size(), 2u);
    EXPECT_FALSE(freeze->isEnabled || PowerupSize::isEnabled || PowerupSpeed::isEnabled ||
                 CollectableDoublePoints::isActive());
    // Nothing is left to end later, and a second end says nothing more.
    endPowerUpsAtRoundEnd();
    // Longer than any power-up had left, so a timer still running would add its end to the counts.
    runSeconds(8.0);
    EXPECT_EQ(times(PEvent::DoubleSizeEnded).size(), 1u);
    EXPECT_EQ(times(PEvent::DoublePointsEnded).size(), 2u);
}

TEST_F(PowerupsTest, PowerUpPickupsAnnounceThemselvesAndTheirText) {
    struct Case {
        const char* path;
        const char* text;
    };
    for (const Case& c : {Case{"Collectables/Watch", "FREEZE TIME"}, Case{"Collectables/SizeMultiplier", "DOUBLE SIZE"},
                          Case{"Collectables/CoffeePot", "DOUBLE SPEED"}, Case{"Collectables/Disco", "PARTY TIME"},
                          Case{"Collectables/DoublePoints", "DOUBLE SCORE"}}) {
        SCOPED_TRACE(c.path);
        probes.a->received.clear();
        pick(c.path);
        std::vector<std::string> texts;
        int activations = 0;
        for (const PEventPtr& e : probes.a->received) {
            if (auto t = payloadAs<EffectTextPEventObject>(e)) {
                texts.push_back(t->message);
                EXPECT_EQ(t->fontColor, FontColor::Gold);
                EXPECT_EQ(t->queuePriority, 3);
            }
            if (auto b = payloadAs<BoolPEventObject>(e); b && e->m_event == PEvent::ActivatePoweUp) {
                EXPECT_TRUE(b->m_bool);
                ++activations;
            }
        }
        // Comparing the whole list also catches a text that is announced twice.
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
        EXPECT_EQ(activations, 1);
        // Ends what this pickup started, so that it does not run on into the next case.
        endPowerUpsAtRoundEnd();
    }
}

TEST_F(PowerupsTest, SpawnersDropInEveryThirdRoomTheFourInARandomOrderWithoutRepeats) {
    PowerupSpawner::powerupsEnabled = true;
    // Takes the number from the object's name: "Room12" gives 12, and a name that does not start
    // with "Room" gives -1, which means outside a room.
    RoundLink::roomNumberOf = [](const GameObject& g) {
        return g.name().rfind("Room", 0) == 0 ? std::stoi(g.name().substr(4)) : -1;
    };
    std::vector<std::pair<int, std::string>> drops;
    for (int n = 0; n <= 24; ++n) {
        GameObject* room = GameObject::create("Room" + std::to_string(n));
        auto* spawner = room->createChild("PowerupSpawner")->addComponent<PowerupSpawner>();
        // The spawner does its work in its first frame, not when it is added.
        runFrames(1);
        EXPECT_EQ(spawner->myRoomNumber, n);
        // What a spawner drops becomes a child of the room, next to the spawner's own object.
        for (eng::Transform* child : room->transform().children())
            if (child->gameObject().getComponent<PowerUpItem>()) {
                const std::string& name = child->gameObject().name();
                // Cuts the name at the bracket an instance's name may carry; without one, find
                // returns npos and the whole name is kept.
                drops.emplace_back(n, name.substr(0, name.find('(')));
            }
    }
    // Rooms 0 to 24 give drops in 3, 6, 9 and so on up to 24, which is eight. Room 0 is divisible
    // by three as well but gets none.
    ASSERT_EQ(drops.size(), 8u);
    EXPECT_EQ(drops.front().first, 3);
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(drops[i].first, static_cast<int>(i + 1) * 3);
    // The order within a round of four is random, so each group is compared as a set. Four
    // different names in four drops means that nothing repeats before all have come.
    for (size_t group = 0; group < 2; ++group) {
        std::set<std::string> names;
        for (size_t i = 0; i < 4; ++i) names.insert(drops[group * 4 + i].second);
        EXPECT_EQ(names, (std::set<std::string>{"Disco", "SizeMultiplier", "Watch", "CoffeePot"}));
    }

    // Outside a room it says so and drops nothing; with power-ups off it does nothing at all.
    eng::LogCapture log;
    GameObject* loose = GameObject::create("Desk");
    loose->createChild("PowerupSpawner")->addComponent<PowerupSpawner>();
    runFrames(1);
    EXPECT_TRUE(log.contains("I hope you're designing a room, 'cause this must not happen during play."));
    PowerupSpawner::powerupsEnabled = false;
    // Room 3 would get a drop if power-ups were on, so the spawner's own object being the only
    // child shows that the switch works.
    GameObject* off = GameObject::create("Room3");
    off->createChild("PowerupSpawner")->addComponent<PowerupSpawner>();
    runFrames(1);
    EXPECT_EQ(off->transform().children().size(), 1u);
}

}  // namespace
}  // namespace ruckmill::test
