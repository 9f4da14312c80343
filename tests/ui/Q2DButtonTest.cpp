// The 2D buttons driven by fingers through the platform's input: taps, slides out and back, cooldown,
// the disabled tint, toggles, the play disc and removal, with the bus events each raises.
#include <gmock/gmock.h>

#include "tests/ui/WidgetFixture.h"

namespace ruckmill::test {
namespace {

using eng::Vector3;
using ::testing::ElementsAre;

// The fixture logs bus events as plain ints, so the expected values are converted once here.
constexpr int RELEASE = static_cast<int>(PEvent::ButtonRelease);
constexpr int TOGGLE = static_cast<int>(PEvent::ButtonToggle);

class Buttons : public WidgetFixture {
protected:
    // Fits buttons whose setEntity takes a single frame; the toggle, disc and gear are set up by
    // hand. The ten frames give the appear tween time to run before a test touches the button.
    template <typename T>
    T* make(Vector3 at = {}) {
        T* b = coreObject->addComponent<T>();
        b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));
        b->setPosition(at);
        b->tweenIn();
        runFrames(10);
        return b;
    }
    // Settling between press and lift lets the button handle the press before the lift arrives.
    void tap(Vector3 at) {
        press(0, at);
        settle();
        lift(0, at);
        settle();
    }
    static PEventPtr ev(PEvent e) { return std::make_shared<PEventObject>(e); }
    float scale(Q2DButton* b) { return entityScale(b->entityId()); }
    // Well off a button at the origin, for sliding out.
    const Vector3 far{400, 0, 0};
};

TEST_F(Buttons, TapPostsReleaseThenItsEventAndTheCooldownSwallowsTheNext) {
    auto* b = make<Q2DEventButton>();
    b->setEvent(ev(PEvent::Pause));
    b->setCooldownTime(0.5f);
    tap({});
    EXPECT_THAT(events(), ElementsAre(RELEASE, static_cast<int>(PEvent::Pause)));
    // Still inside the 0.5 s cooldown, so the next press and lift do nothing. The second wait of
    // 0.3 s brings the total past 0.5 s and the button works again.
    runSeconds(0.3);
    events().clear();
    press(0, {});
    settle();
    EXPECT_NEAR(scale(b), 1.f, 0.01f) << "no press scale while cooling down";
    lift(0, {});
    settle();
    EXPECT_TRUE(events().empty());
    runSeconds(0.3);
    tap({});
    EXPECT_THAT(events(), ElementsAre(RELEASE, static_cast<int>(PEvent::Pause)));
}

// What counts is whether the cooldown is over at the lift. The press comes inside the 0.3 s, the
// finger stays down for 0.4 s, and the tap is accepted. No event was set, so only RELEASE is
// posted.
TEST_F(Buttons, AFingerPressedDuringTheCooldownCompletesATapAfterIt) {
    auto* b = make<Q2DEventButton>();
    b->setCooldownTime(0.3f);
    tap({});
    events().clear();
    press(0, {});
    runSeconds(0.4);
    lift(0, {});
    settle();
    EXPECT_THAT(events(), ElementsAre(RELEASE));
}

TEST_F(Buttons, SlideOutLiftsNothingAndSlidingBackScalesUpAgain) {
    auto* b = make<Q2DEventButton>();
    b->setEvent(ev(PEvent::Pause));
    press(0, {});
    runSeconds(0.3);
    EXPECT_NEAR(scale(b), 1.1f, 0.01f);
    moveTo(0, far);
    runSeconds(0.3);
    EXPECT_NEAR(scale(b), 1.f, 0.01f);
    moveTo(0, {5, 0, 0});
    runSeconds(0.3);
    EXPECT_NEAR(scale(b), 1.1f, 0.01f);
    moveTo(0, far);
    settle();
    // Lifting outside posts nothing, not even RELEASE, although the press began on the button.
    lift(0, far);
    runSeconds(0.3);
    EXPECT_TRUE(events().empty());
    EXPECT_NEAR(scale(b), 1.f, 0.01f);
}

TEST_F(Buttons, PressAndReleaseScalesAreAbsolute) {
    auto* b = make<Q2DEventButton>();
    b->setScale({1.2f, 1.2f, 1.2f});
    press(0, {});
    runSeconds(0.3);
    EXPECT_NEAR(scale(b), 1.1f, 0.01f);
    lift(0, {});
    runSeconds(0.3);
    EXPECT_NEAR(scale(b), 1.f, 0.01f);
}

TEST_F(Buttons, DisabledIgnoresEveryTouchUntilEnabled) {
    auto* b = make<Q2DEventButton>();
    b->setDisabled(true);
    EXPECT_FLOAT_EQ(se->sprite(b->buttonSpriteId).color.r, 0.3f);
    press(0, {});
    runSeconds(0.3);
    EXPECT_NEAR(scale(b), 1.f, 0.01f);
    lift(0, {});
    settle();
    EXPECT_TRUE(events().empty());
    b->setDisabled(false);
    // The enabled tint has red at 0.5, not 1; disabling lowers it to 0.3.
    EXPECT_FLOAT_EQ(se->sprite(b->buttonSpriteId).color.r, 0.5f);
    EXPECT_FLOAT_EQ(se->sprite(b->buttonSpriteId).color.a, 1.f);
    tap({});
    EXPECT_THAT(events(), ElementsAre(RELEASE));
}

TEST_F(Buttons, ToggleFlipsItsLookAndPostsTheSideItLeaves) {
    auto* t = coreObject->addComponent<Q2DToggleButton>();
    Q2DSpriteFrame on = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ButtonSoundOn);
    Q2DSpriteFrame off = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ButtonSoundOff);
    t->setEvents(ev(PEvent::Pause), ev(PEvent::Resume));
    t->setEntity(on, off);
    t->tweenIn();
    runFrames(10);
    tap({});
    // The button starts on its first frame, so the first tap posts the first event and then shows
    // the other frame. TOGGLE takes the place of RELEASE.
    EXPECT_THAT(events(), ElementsAre(TOGGLE, static_cast<int>(PEvent::Pause)));
    EXPECT_EQ(se->sprite(t->buttonSpriteId).frame, off);
    events().clear();
    tap({});
    EXPECT_THAT(events(), ElementsAre(TOGGLE, static_cast<int>(PEvent::Resume)));
    EXPECT_EQ(se->sprite(t->buttonSpriteId).frame, on);
    // Events left unset count as None: only the toggle sound goes out.
    t->setEvents(nullptr, ev(PEvent::None));
    events().clear();
    tap({});
    tap({});
    EXPECT_THAT(events(), ElementsAre(TOGGLE, TOGGLE));
}

// The two buttons sit 400 units apart, so a tap on one does not reach the other.
TEST_F(Buttons, DelegateAndStateButtons) {
    int calls = 0;
    auto* d = make<Q2DDelegateButton>({-200, 0, 0});
    d->setAction([&calls] { ++calls; });
    // Turns off the RELEASE post, so the action is the only effect of the tap.
    d->dispatchButtonReleaseEventOnHubward = false;
    tap({-200, 0, 0});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events().empty());

    auto* s = make<Q2DStateButton>({200, 0, 0});
    s->setStateTo(HubwardState::Shop);
    tap({200, 0, 0});
    EXPECT_EQ(core->state, HubwardState::Shop);
    // The change to Shop raises ExitSplash, which arrives after the button's own RELEASE.
    EXPECT_THAT(events(), ElementsAre(RELEASE, static_cast<int>(PEvent::ExitSplash)));
}

// The disc posts its own press, outside and release events in place of RELEASE. Sliding off
// already counts as a release outside, and sliding back posts a second press, so one touch can
// raise several pairs.
TEST_F(Buttons, DiscRaisesItsSoundEventsAndChangesStateOnRelease) {
    auto* disc = coreObject->addComponent<Q2DDiscButton>();
    disc->setStateTo(HubwardState::Shop);
    disc->setCooldownTime(10.f);  // the disc has none
    disc->createEntity({});
    disc->tweenIn();
    runFrames(10);
    const int press68 = static_cast<int>(PEvent::DiscButtonPress);
    const int out69 = static_cast<int>(PEvent::DiscButtonReleaseOutside);
    press(0, {});
    settle();
    moveTo(0, far);
    settle();
    moveTo(0, {});
    settle();
    lift(0, {});
    settle();
    EXPECT_THAT(events(), ElementsAre(press68, out69, press68, static_cast<int>(PEvent::DiscButtonRelease),
                                      static_cast<int>(PEvent::ExitSplash)));
    EXPECT_EQ(core->state, HubwardState::Shop);
    // Counted while the disc is still alive, so the check after removal shows how many slots came
    // back.
    int sprites = se->aliveSprites();
    Q2DDiscButton* ref = disc;
    Q2D::safeDestroy(ref);
    runSeconds(0.2);
    EXPECT_EQ(se->aliveSprites(), sprites - 3) << "both disc sprites and the entity's anchor";
}

TEST_F(Buttons, DestroyTweensOutIsDeafAndGivesBackItsSlots) {
    // Taken before the button exists, so equality at the end means its entity slot was returned.
    int entities = ee->aliveCount();
    auto* b = make<Q2DEventButton>();
    eng::Handle<Q2DEventButton> handle(b);
    Q2DEventButton* ref = b;
    // Clears the reference passed in and starts the tween out. The component lives on until that
    // ends, which is why b can still be used on the next line while ref is already null.
    Q2D::safeDestroy(ref);
    EXPECT_EQ(ref, nullptr);
    b->destroy();  // a second call is harmless
    tap({});
    EXPECT_TRUE(events().empty());
    runSeconds(0.15);
    // The handle turns false once the component is really gone, so it is the way to observe the
    // end of the tween.
    EXPECT_FALSE(handle);
    EXPECT_EQ(ee->aliveCount(), entities);
}

// With a height of 120 the label starts at 0.7 * 120 = 84 above the centre and the prize label at
// 0.2 * 120 = 24 below it.
TEST_F(Buttons, GearItemLabelsSelectionAndRemoval) {
    auto* g = coreObject->addComponent<Q2DGearButton>();
    g->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::TabDeselected), 120, 90);
    EXPECT_EQ(g->getWidth(), 90);
    g->setLabel("SWORD");
    g->setPrizeLabel("$200");
    eng::Handle<Q2DString> label = g->myLabel, prize = g->prizeLabel;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getPosition(), Vector3(0, 84, 0));  // 0.7 of its height above
    EXPECT_EQ(prize->getPosition(), Vector3(0, -24, 0));
    g->setLabel("AXE");
    runFrames(1);
    EXPECT_FALSE(label) << "the old label goes";
    // Setting a label builds a new string object, so a handle taken earlier has to be fetched
    // again.
    label = g->myLabel;
    g->setPosition({100, 50, 0});
    // Moving the button places both labels half the frame's height from the centre, using integer
    // division, instead of at the 0.7 and 0.2 offsets from before.
    int half = g->frame.height / 2;
    EXPECT_EQ(label->getPosition(), Vector3(100, 50.f + half, 0));
    EXPECT_EQ(prize->getPosition(), Vector3(100, 50.f - half, 0));

    g->setSelected();
    EXPECT_EQ(se->sprite(g->buttonSpriteId).frame, Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));
    EXPECT_FLOAT_EQ(scale(g), 1.2f);
    // Deselecting shows the CloseButton frame and not the TabDeselected frame the button was
    // created with.
    g->deselect();
    EXPECT_EQ(se->sprite(g->buttonSpriteId).frame, Q2DSpriteFrames::getFrame(Q2DSpriteFrames::CloseButton));
    EXPECT_FLOAT_EQ(scale(g), 1.f);

    // Writes -1 into the same list as the bus events. That shows the selected signal fires before
    // RELEASE, which in turn comes before the button's own event.
    struct Sink : eng::Component {
        std::vector<int>* events;
        void on(Q2DGearButton*) { events->push_back(-1); }
    };
    auto* sink = coreObject->addComponent<Sink>();
    sink->events = &events();
    g->selected.add(sink, &Sink::on);
    g->setEvent(ev(PEvent::Pause));
    tap({100, 50, 0});
    EXPECT_THAT(events(), ElementsAre(-1, RELEASE, static_cast<int>(PEvent::Pause)));

    Q2DGearButton* ref = g;
    Q2D::safeDestroy(ref);
    runSeconds(0.2);
    // Both labels are separate objects, and removing the button must take them along.
    EXPECT_FALSE(label);
    EXPECT_FALSE(prize);
}

TEST_F(Buttons, AppearAndDisappearTweens) {
    // Each row holds a pointer to a tween method, the scale it must end at and whether it marks
    // the button as exiting.
    struct Case {
        const char* name;
        void (Q2DButton::*tween)();
        float endScale;
        bool exiting;
    };
    const Case cases[] = {
        {"tween in", &Q2DButton::tweenIn, 1.f, false},
        {"bounce in", &Q2DButton::tweenInBounce, 1.f, false},
        {"elastic in", &Q2DButton::tweenInBounceV2, 1.f, false},
        {"tween out", &Q2DButton::tweenOut, 0.f, true},
        {"bounce out stays visible", &Q2DButton::tweenOutBounce, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = coreObject->addComponent<Q2DEventButton>();
        b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));
        // Starts at 0.5, which is none of the end scales, so a tween that did nothing would fail
        // the check.
        b->setScale({0.5f, 0.5f, 0.5f});
        (b->*c.tween)();
        runSeconds(0.5);
        EXPECT_NEAR(scale(b), c.endScale, 0.01f);
        EXPECT_EQ(b->isExiting, c.exiting);
        // The bounce out leaves the button visible at scale 1, so each case is destroyed here
        // rather than left to its tween.
        eng::GameObject::destroy(b);
        runFrames(1);
    }
}

// The peak is 1.5 times the resting scale, 1.2 * 1.5 = 1.8, and the bounce ends back at 1.2.
// Unlike a press, it keeps a custom scale.
TEST_F(Buttons, BounceGrowsFromItsRestingScaleAndReturns) {
    auto* b = make<Q2DEventButton>();
    b->setScale({1.2f, 1.2f, 1.2f});
    b->Bounce();
    runSeconds(0.35);
    EXPECT_NEAR(scale(b), 1.8f, 0.05f);
    runSeconds(0.2);
    EXPECT_NEAR(scale(b), 1.2f, 0.01f);
    int sprites = se->aliveSprites();
    // Each pulse is an extra sprite living 0.25 s. The first runs from 0 to 0.25 s and the second
    // from 0.1 to 0.35 s, so the checks see one, two, one and then none.
    b->pulseOut(2, 0.1f);
    runFrames(2);
    EXPECT_EQ(se->aliveSprites(), sprites + 1) << "the second waits 0.1 s";
    runSeconds(0.12);
    EXPECT_EQ(se->aliveSprites(), sprites + 2);
    runSeconds(0.15);
    EXPECT_EQ(se->aliveSprites(), sprites + 1) << "each goes when its 0.25 s grow ends";
    runSeconds(0.2);
    EXPECT_EQ(se->aliveSprites(), sprites);
}

TEST_F(Buttons, DraggingASlideButtonSlidesItsParent) {
    eng::GameObject* cards = eng::GameObject::create("Cards");
    eng::GameObject* handle = cards->createChild("Handle");
    // The handle has a parent of its own because the drag moves the parent, not the button.
    handle->transform().setLocalScale({120, 120, 1});
    handle->addComponent<Q2DSlideButton>();
    press(0, {});
    runFrames(1);
    // Moves in four steps of 10 units with a frame after each, so the result is the sum of the
    // drags, 40 units in screen pixels, and not one jump.
    for (int i = 1; i <= 4; ++i) {
        moveTo(0, {10.f * i, 0, 0});
        runFrames(1);
    }
    settle();
    // Each frame's drag in screen pixels, used as world units.
    EXPECT_NEAR(cards->transform().position().x, screenOf({40, 0, 0}).x - screenOf({}).x, 1e-3f);
    lift(0, {40, 0, 0});
    settle();
    // A slide button raises no bus event when it is lifted.
    EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace ruckmill::test
