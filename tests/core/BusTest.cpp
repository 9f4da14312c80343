/*
 * Checks how Hubward hands an event to its modules: at once, in the order they were added, as one
 * shared payload object, with an event sent from inside a handler delivered in full before the
 * outer one goes on. Most tests build a core with the probes A, B and C, dispatch through the
 * static call and then read what each probe received. Delayed events belong to the module that
 * posted them and end with its routines or with the module itself. The last tests hold the event
 * ids, their names and the trace text to fixed values.
 */
#include <set>
#include <stdexcept>
#include <string_view>

#include "menus/GearShopWeapon.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

// Makes a new object with an id and no further data on each call. Tests that compare payloads by
// address therefore build and keep their own pointer.
PEventPtr event(PEvent id) { return std::make_shared<PEventObject>(id); }

class BusTest : public CoreFixture {};

TEST_F(BusTest, NestedEventReachesEveryModuleBeforeTheOuterGoesOn) {
    makeProbeCore();
    // The id check keeps this from running without end: B also receives its own GameOver, and
    // without the check it would answer that with another one.
    probes.b->react = [](Probe&, const PEventPtr& e) {
        if (e->m_event == PEvent::StartGame) Hubward::dispatchEvent(event(PEvent::GameOver));
    };
    // Drops anything the probes wrote while the core was being built, since the check below
    // compares the whole journal.
    Journal::clear();
    Hubward::dispatchEvent(event(PEvent::StartGame));
    // B's own nested event reaches A, B itself and C before C sees the outer one.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"A:15", "B:15", "A:16", "B:16", "C:16", "C:15"}));
}

// Compares addresses, not contents: a copy made for each receiver would carry the same 4 and still
// fail here.
TEST_F(BusTest, OnePayloadObjectIsSharedByAllReceivers) {
    makeProbeCore();
    auto payload = std::make_shared<IntPEventObject>(PEvent::TimerTick, 4);
    Hubward::dispatchEvent(payload);
    ASSERT_EQ(probes.a->received.size(), 1u);
    EXPECT_EQ(probes.a->received[0].get(), payload.get());
    EXPECT_EQ(probes.c->received[0].get(), payload.get());
    auto typed = payloadAs<IntPEventObject>(probes.c->received[0]);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->m_int, 4);
}

TEST_F(BusTest, ReadingTheWrongPayloadClassGivesNoneAndALogLine) {
    eng::LogCapture log;
    // An AddTime event normally carries a float, as in the delay test below, but this one is only
    // the base object. The reader must get null back, and the log must name the event.
    PEventPtr bare = event(PEvent::AddTime);
    EXPECT_EQ(payloadAs<FloatPEventObject>(bare), nullptr);
    EXPECT_TRUE(log.contains("AddTime"));
}

TEST_F(BusTest, DelayedEventArrivesAfterItsDelayWithTheSamePayload) {
    makeProbeCore();
    auto payload = std::make_shared<FloatPEventObject>(PEvent::AddTime, 2.5f);
    probes.a->dispatchDelayedEvent(0.5f, payload);
    // Stops one step short of the half second, so the single frame that follows is the one in
    // which the delay runs out. Together the two checks catch an event that comes early as well as
    // one that comes late.
    runSeconds(0.5 - eng::test::TEST_STEP);
    EXPECT_TRUE(probes.b->received.empty());
    runFrames(1);
    ASSERT_EQ(probes.b->received.size(), 1u);
    EXPECT_EQ(probes.b->received[0].get(), payload.get());
}

TEST_F(BusTest, StoppingThePostersRoutinesCancelsItsDelayedEvent) {
    makeProbeCore();
    probes.a->dispatchDelayedEvent(0.5f, event(PEvent::Pause));
    probes.b->dispatchDelayedEvent(0.5f, event(PEvent::Resume));
    // Stops only A's routines. B's Resume has the same delay and must still arrive, which shows
    // that the pending events are kept per module and not in one common queue.
    probes.a->stopAllRoutines();
    runSeconds(1.0);
    ASSERT_EQ(probes.c->received.size(), 1u);
    EXPECT_EQ(probes.c->received[0]->m_event, PEvent::Resume);
}

TEST_F(BusTest, DestroyedModuleLeavesTheListAndItsDelayedEventsAreCancelled) {
    Hubward* core = makeProbeCore();
    probes.b->dispatchDelayedEvent(0.25f, event(PEvent::Pause));
    eng::GameObject::destroy(probes.b);
    // The destroyed module is gone from the list once this frame has run. The half second after it
    // is longer than the 0.25 second delay, so a Pause that had survived would have reached A by
    // then.
    runFrames(1);
    ASSERT_EQ(core->modules().size(), 2u);
    runSeconds(0.5);
    EXPECT_TRUE(probes.a->received.empty());
}

// Dispatches from its creation hook, while the core's list is still being filled.
class CreationHookProbe : public AbstractModule {
public:
    void awake() override { Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonAppear)); }
};

// Each add runs the new module's hook before the next module is added. A is already listed when
// the event goes out, while B does not exist yet and gets no later copy.
TEST_F(BusTest, EventFromACreationHookReachesOnlyTheModulesBeforeIt) {
    makeTestCore([this](Hubward& core) {
        probes.a = core.add<Probe>();
        probes.a->name = "A";
        core.add<CreationHookProbe>();
        probes.b = core.add<Probe>();
        probes.b->name = "B";
    });
    EXPECT_EQ(probes.a->received.size(), 1u);
    EXPECT_TRUE(probes.b->received.empty());
}

TEST_F(BusTest, DispatchBeforeTheCoreExistsDoesNothing) {
    // The rest of the test means nothing if a core is left from elsewhere, so this is checked
    // first.
    ASSERT_EQ(Hubward::instance(), nullptr);
    Hubward::dispatchEvent(event(PEvent::EnterMenu));
    Hubward::dispatchEvent(nullptr);
    SUCCEED() << "no core, no receiver, no crash";
}

// Dispatch does not catch what a handler throws. A comes before B and already has the event, C
// comes after and never gets it, and the caller sees the exception.
TEST_F(BusTest, AFailingHandlerEndsTheDeliveryThereAndPassesUp) {
    makeProbeCore();
    probes.b->react = [](Probe&, const PEventPtr&) { throw std::runtime_error("broken handler"); };
    EXPECT_THROW(Hubward::dispatchEvent(event(PEvent::EnterShop)), std::runtime_error);
    EXPECT_EQ(probes.a->received.size(), 1u);
    EXPECT_TRUE(probes.c->received.empty());
}

TEST_F(BusTest, ShopPropAndTextPayloadsReachAModuleWithWhatTheyWereBuiltWith) {
    makeProbeCore();
    eng::GameObject* item = eng::GameObject::create("UiKatana");
    auto* weapon = item->addComponent<GearShopWeapon>();
    Hubward::dispatchEvent(std::make_shared<ShopStatePEventObject>(PEvent::ShopStateChanged, ShopState::Accessories));
    Hubward::dispatchEvent(std::make_shared<WeaponPEventObject>(PEvent::WeaponSelectButtonPressed, weapon));
    Hubward::dispatchEvent(std::make_shared<PropDestroyedPEventObject>(PEvent::PropDestroyed, PropType::Shredder));
    Hubward::dispatchEvent(std::make_shared<EffectTextPEventObject>(PEvent::EffectText, "+3 seconds", FontColor::Gold,
                                                                    0.6f, FAlign::RIGHT, FAlign::BOTTOM,
                                                                    EffectTextStyle::Bounce, 3));
    Hubward::dispatchEvent(std::make_shared<ScoreTextPEventObject>(eng::Vector3{1, 2, 3}, PEvent::ScoreText, "250",
                                                                   FontColor::Epic, 0.9f, FAlign::CENTER, FAlign::TOP,
                                                                   EffectTextStyle::Default, 1));
    // C is the last in line, so these payloads have already passed A and B. They lie in the order
    // of dispatch, which the indexes below rely on.
    const auto& got = probes.c->received;
    ASSERT_EQ(got.size(), 5u);

    auto tab = payloadAs<ShopStatePEventObject>(got[0]);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->shopState, ShopState::Accessories);

    auto chosen = payloadAs<WeaponPEventObject>(got[1]);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->m_weapon.get(), weapon);

    auto prop = payloadAs<PropDestroyedPEventObject>(got[2]);
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->m_prop, PropType::Shredder);

    auto text = payloadAs<EffectTextPEventObject>(got[3]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->m_event, PEvent::EffectText);
    EXPECT_EQ(text->message, "+3 seconds");
    EXPECT_EQ(text->fontColor, FontColor::Gold);
    EXPECT_FLOAT_EQ(text->fontSize, 0.6f);
    EXPECT_EQ(text->xAlign, FAlign::RIGHT);
    EXPECT_EQ(text->yAlign, FAlign::BOTTOM);
    EXPECT_EQ(text->style, EffectTextStyle::Bounce);
    EXPECT_EQ(text->queuePriority, 3);

    // The effect-text queue reads a score text as an effect text, so it must pass as one too.
    auto score = payloadAs<ScoreTextPEventObject>(got[4]);
    ASSERT_TRUE(score);
    EXPECT_TRUE(payloadAs<EffectTextPEventObject>(got[4]));
    EXPECT_EQ(score->m_event, PEvent::ScoreText);
    EXPECT_EQ(score->position, (eng::Vector3{1, 2, 3}));
    EXPECT_EQ(score->message, "250");
    EXPECT_EQ(score->fontColor, FontColor::Epic);
    EXPECT_EQ(score->queuePriority, 1);

    // A kept weapon payload outlives the shop's items and then names no weapon.
    eng::GameObject::destroy(item);
    // The payload itself stays alive through the pointer kept here, but it holds the weapon only
    // by a handle, which reads as null once the item is gone.
    runFrames(1);
    EXPECT_EQ(chosen->m_weapon.get(), nullptr);
}

TEST_F(BusTest, IdsKeepTheirNumbersAndReservedOnesHaveNoName) {
    EXPECT_EQ(static_cast<int>(PEvent::ShowCoinGuy), 172);
    EXPECT_EQ(static_cast<int>(PEvent::LoadStateGameComplete), 160);
    EXPECT_EQ(static_cast<int>(PEvent::SplashEndingWithAd), 103);
    EXPECT_EQ(pEventName(PEvent::LoadStateAudioComplete), "LoadStateAudioComplete");
    for (int id : {61, 82, 85, 89, 158, 159}) {
        EXPECT_TRUE(isReservedPEvent(id)) << id;
        EXPECT_EQ(pEventName(static_cast<PEvent>(id)), "reserved") << id;
    }
    int named = 0;
    for (int id = 0; id < PEVENT_COUNT; ++id) named += pEventName(static_cast<PEvent>(id)) != "reserved";
    // The 11 is 1 + 8 + 2: id 61, the run from 82 to 89, and the pair 158 and 159. The loop adds
    // one for each id whose name is not "reserved".
    EXPECT_EQ(named, PEVENT_COUNT - 11);
}

TEST_F(BusTest, IdsBesideTheGapsKeepNumberAndNameAndNoNameRepeats) {
    // The ids next to the reserved gaps and at both ends: a line added or dropped in the list shifts one of these.
    struct Edge {
        PEvent id;
        int number;
        std::string_view name;
    };
    const Edge edges[] = {
        {PEvent::None, 0, "None"},
        {PEvent::SaveManagerDataReady, 60, "SaveManagerDataReady"},
        {PEvent::CoinsReceived, 62, "CoinsReceived"},
        {PEvent::DeActivateBuzz, 81, "DeActivateBuzz"},
        {PEvent::ButtonAppear, 90, "ButtonAppear"},
        {PEvent::AdsRemoved, 157, "AdsRemoved"},
        {PEvent::LoadStateGameComplete, 160, "LoadStateGameComplete"},
        {PEvent::ShowCoinGuy, 172, "ShowCoinGuy"},
    };
    // Goes both ways, from id to number and from number to name, so a shift in the enum or in the
    // names alone is caught too.
    for (const Edge& e : edges) {
        EXPECT_EQ(static_cast<int>(e.id), e.number) << e.name;
        EXPECT_EQ(pEventName(static_cast<PEvent>(e.number)), e.name);
    }
    std::set<std::string_view> names;
    for (int id = 0; id < PEVENT_COUNT; ++id) {
        std::string_view name = pEventName(static_cast<PEvent>(id));
        // The name table and isReservedPEvent must agree on every id, or one of them has missed a
        // change to the gaps.
        EXPECT_EQ(name == "reserved", isReservedPEvent(id)) << id;
        if (name != "reserved") {
            // The set refuses a second copy of a name. Reserved ids are left out because they all
            // share one word.
            EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
        }
    }
    // The first number past the end is answered like a gap.
    EXPECT_EQ(pEventName(static_cast<PEvent>(PEVENT_COUNT)), "reserved");
}

TEST_F(BusTest, TraceWritesFrameTimeIdAndName) {
    makeProbeCore();
    std::ostringstream trace;
    // The sink is a plain pointer to a stream that ends with this test body. The fixture's
    // destructor sets it back to null afterwards, so nothing may dispatch in between.
    EventTrace::setSink(&trace);
    Hubward::dispatchEvent(event(PEvent::EnterMenu));
    EXPECT_NE(trace.str().find("id=3 name=EnterMenu"), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find("frame="), std::string::npos);
}

}  // namespace
}  // namespace ruckmill::test
