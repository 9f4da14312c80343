// The 3D UI: touches ray cast from the 3D UI camera onto the 3D UI layer reach the object hit as "handleTouch"
// messages; 3D buttons play their clips and post their events; the facade makes and tears them down.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/SwitchQ3DCameraToOrthoOnShopModule.h"
#include "platform/anim/anim.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/resources/Resources.h"
#include "tests/ui/WidgetFixture.h"

namespace ruckmill::test {
namespace {

using eng::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes what reaches it: type, + when started inside, i when inside now.
class TouchLog : public eng::Component {
public:
    // logOn sets this to the fixture's list. It must be set before the first touch, since onTouch
    // writes through it without a check.
    std::vector<std::string>* log = nullptr;
    std::string name;
    const eng::MessageTable* messageTable() const override {
        // The table is built once and shared by all instances. It ties the message name to the
        // method, so a sender needs to know only the name.
        static const eng::MessageTable table = eng::MessageTable().on("handleTouch", &TouchLog::onTouch);
        return &table;
    }
    void onTouch(std::shared_ptr<TouchDataObject> t) {
        // The index is the numeric value of the touch type, so this list must keep the order of
        // the enum.
        static const char* names[] = {"press", "release", "releaseOutside", "rollIn", "rollOut", "move"};
        // "A:rollOut+" is thus a touch that began on A and has now left it, and "A:release+i" is a
        // complete tap.
        log->push_back(name + ":" + names[static_cast<int>(t->touchEventType)] + (t->startedInside ? "+" : "") +
                       (t->isInside ? "i" : ""));
    }
};

// Cards are 2 wide and 3 high, so the left one covers x from -4 to -2 and the right one from 2 to
// 4, both with y within 1.5. EMPTY, at y 4, lies above both.
const Vector3 LEFT_CARD{-3, 0, 10};
const Vector3 RIGHT_CARD{3, 0, 10};
const Vector3 EMPTY{0, 4, 10};

class Touch3D : public WidgetFixture {
protected:
    eng::GameObject* card(Vector3 at, const char* name) {
        eng::GameObject* g = eng::GameObject::create(name);
        // The touch rays look only at this layer, so a card left on another one would never be
        // hit.
        g->setLayer(layerNumber(GameLayer::Ui3D));
        g->transform().setPosition(at);
        g->addComponent<eng::BoxCollider>()->setSize({2, 3, 0.2f});
        return g;
    }
    TouchLog* logOn(eng::GameObject* g) {
        auto* l = g->addComponent<TouchLog>();
        l->log = &log;
        l->name = g->name();
        return l;
    }
    // Tests give world positions, and screenOf3D turns them into the screen points a finger would
    // touch. Nothing is delivered until frames run.
    void press3(int finger, Vector3 at) { input().pressContact(finger, screenOf3D(at)); }
    void move3(int finger, Vector3 at) { input().moveContact(finger, screenOf3D(at)); }
    void lift3(int finger, Vector3 at) { input().releaseContact(finger, screenOf3D(at)); }
    std::vector<std::string> log;
};

// The object under the press keeps the touch until the lift, wherever the finger goes. Only a
// touch that began on empty space can be taken over by the object it slides onto. One move across
// an edge gives two messages, first the roll and then the move.
TEST_F(Touch3D, TouchesReachTheObjectTheyPressedOrSlidOnto) {
    eng::GameObject* a = card(LEFT_CARD, "A");
    eng::GameObject* b = card(RIGHT_CARD, "B");
    logOn(a);
    logOn(b);
    struct Step {
        // Wait injects no input and only lets frames pass, which checks that a resting finger
        // sends nothing.
        enum Kind { Press, Move, Lift, Wait } kind;
        Vector3 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tap", {{Step::Press, LEFT_CARD}, {Step::Lift, LEFT_CARD}}, {"A:press+i", "A:release+i"}},
        {"slide on from empty space",
         {{Step::Press, EMPTY}, {Step::Move, LEFT_CARD}, {Step::Lift, LEFT_CARD}},
         {"A:rollIn i", "A:move i", "A:release i"}},
        {"slide off: one roll-out, then moves outside",
         {{Step::Press, LEFT_CARD}, {Step::Move, EMPTY}, {Step::Move, EMPTY + Vector3(1, 0, 0)}, {Step::Lift, EMPTY}},
         {"A:press+i", "A:rollOut+", "A:move+", "A:move+", "A:releaseOutside+"}},
        {"slide across to another card stays with the first",
         {{Step::Press, LEFT_CARD}, {Step::Move, RIGHT_CARD}, {Step::Lift, RIGHT_CARD}},
         {"A:press+i", "A:rollOut+", "A:move+", "A:releaseOutside+"}},
        {"no hit and no movement", {{Step::Press, EMPTY}, {Step::Wait, {}}, {Step::Lift, EMPTY}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case ends with a lift, so no touch carries over and the two cards can be reused
        // with an empty log.
        log.clear();
        for (const Step& s : c.steps) {
            if (s.kind == Step::Press) press3(0, s.at);
            if (s.kind == Step::Move) move3(0, s.at);
            if (s.kind == Step::Lift) lift3(0, s.at);
            runFrames(2);
        }
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) {
            std::string x = e;
            // The table writes "A:rollIn i" with a space for readability, but the log has none, so
            // it is taken out before comparing.
            if (auto p = x.find(' '); p != std::string::npos) x.erase(p, 1);
            expected.push_back(x);
        }
        EXPECT_THAT(log, ElementsAreArray(expected));
    }
}

// A freed place in the touch table must forget its object. If it still held the card, finger 7
// would take it over, and its lift would reach A as a release that nobody made.
TEST_F(Touch3D, ANewFingerOnEmptySpaceNeverFinishesAnotherFingersTap) {
    eng::GameObject* a = card(LEFT_CARD, "A");
    logOn(a);
    // Finger 2 rests on nothing (first place in the table), finger 5 presses the card (second place).
    press3(2, EMPTY);
    runFrames(2);
    press3(5, LEFT_CARD);
    runFrames(2);
    // Finger 2 lifts: finger 5 moves up to the first place, the second place is free.
    lift3(2, EMPTY);
    runFrames(2);
    // A new finger takes the second place on empty space and lifts again: the card hears nothing.
    press3(7, EMPTY);
    runFrames(2);
    lift3(7, EMPTY);
    runFrames(2);
    EXPECT_THAT(log, ElementsAre("A:press+i"));
    // The shift of 0.1 stays well inside the card. The move and the release show that finger 5
    // kept its object when it changed places.
    move3(5, LEFT_CARD + Vector3(0.1f, 0, 0));
    runFrames(2);
    lift3(5, LEFT_CARD);
    runFrames(2);
    EXPECT_THAT(log, ElementsAre("A:press+i", "A:move+i", "A:release+i"));
}

TEST_F(Touch3D, OnlyTheUiLayerIsHit) {
    eng::GameObject* a = card(LEFT_CARD, "A");
    // card() has already put it on the UI layer. Everything else stays the same, so the layer
    // alone explains the silence.
    a->setLayer(layerNumber(GameLayer::Default));
    logOn(a);
    press3(0, LEFT_CARD);
    runFrames(2);
    lift3(0, LEFT_CARD);
    runFrames(2);
    EXPECT_TRUE(log.empty());
}

// Clips that do nothing but take time: the test reads which one plays.
std::shared_ptr<eng::AnimationClip> clip(const char* name, float length) {
    // A clip that plays once comes to an end, which allows a queued clip to follow. The scale is 1
    // at both keys, so nothing visible changes.
    auto c = std::make_shared<eng::AnimationClip>(name, length, eng::WrapMode::Once);
    c->scaleKeys("", {{0.f, {1, 1, 1}}, {length, {1, 1, 1}}});
    return c;
}

// Each clip lasts 0.25 s, or 16 frames. It is therefore still playing two frames after it starts,
// and has finished after the 0.3 s that some tests wait.
class Buttons3D : public Touch3D {
protected:
    // A card with every clip but those left out.
    eng::GameObject* animatedCard(Vector3 at, std::vector<std::string> without = {}) {
        eng::GameObject* g = card(at, "Card");
        auto* anim = g->addComponent<eng::Animation>();
        const char* names[] = {Q3DButton::IDLE,     Q3DButton::TWEEN_IN,        Q3DButton::PRESS,
                               Q3DButton::RELEASE,  Q3DButton::RELEASE_OUTSIDE, Q3DButton::ROLL_IN,
                               Q3DButton::ROLL_OUT, Q3DButton::TWEEN_OUT};
        for (const char* n : names)
            if (std::find(without.begin(), without.end(), n) == without.end()) anim->addClip(clip(n, 0.25f));
        return g;
    }
    static PEventPtr ev(PEvent e) { return std::make_shared<PEventObject>(e); }
};

// A clip that leads back to rest is started with one more queued behind it, and after the release
// that one is the idle clip. The tap posts the general release event first and the button's own
// event second.
TEST_F(Buttons3D, ModeCardTapPlaysItsClipsRunsTheCallbackAndPostsItsEvent) {
    eng::GameObject* g = animatedCard(LEFT_CARD);
    auto* anim = g->getComponent<eng::Animation>();
    // Gets one entry for each run of the callback, so its size is the number of calls.
    std::vector<int> order;
    Q3D::makeEventActionButton(g, ev(PEvent::StartGame), [&] { order.push_back(-1); });
    // The entry clip starts on the button's first frame, not inside makeEventActionButton.
    runFrames(1);
    EXPECT_TRUE(anim->isPlaying(Q3DButton::TWEEN_IN));
    EXPECT_EQ(anim->queuedCount(), 1);
    press3(0, LEFT_CARD);
    runFrames(2);
    EXPECT_TRUE(anim->isPlaying(Q3DButton::PRESS));
    // Only what the lift posts is of interest, so anything from the press is dropped.
    events().clear();
    lift3(0, LEFT_CARD);
    runFrames(2);
    EXPECT_TRUE(anim->isPlaying(Q3DButton::RELEASE));
    EXPECT_EQ(anim->queuedCount(), 1);
    EXPECT_THAT(events(), ElementsAre(static_cast<int>(PEvent::ButtonRelease), static_cast<int>(PEvent::StartGame)));
    EXPECT_EQ(order.size(), 1u);
    // This outlasts the release clip, so the queued idle clip must have taken over.
    runSeconds(0.3);
    EXPECT_TRUE(anim->isPlaying(Q3DButton::IDLE));
}

TEST_F(Buttons3D, SlidingOffPlaysRollOutOrItsFallbackAndLiftingOutsidePostsNothing) {
    // The second pass leaves out the roll-out clip. The button then plays the release clip
    // instead, but lifting outside still has a clip of its own.
    for (bool withRollOut : {true, false}) {
        SCOPED_TRACE(withRollOut ? "own roll-out clip" : "falls back to the release clip");
        eng::GameObject* g = animatedCard(
            LEFT_CARD, withRollOut ? std::vector<std::string>{} : std::vector<std::string>{Q3DButton::ROLL_OUT});
        auto* anim = g->getComponent<eng::Animation>();
        Q3D::makeEventButton(g, ev(PEvent::StartGame));
        runFrames(1);
        press3(0, LEFT_CARD);
        runFrames(2);
        move3(0, EMPTY);
        runFrames(2);
        EXPECT_TRUE(anim->isPlaying(withRollOut ? Q3DButton::ROLL_OUT : Q3DButton::RELEASE));
        events().clear();
        lift3(0, EMPTY);
        runFrames(2);
        EXPECT_TRUE(anim->isPlaying(Q3DButton::RELEASE_OUTSIDE));
        EXPECT_TRUE(events().empty());
        // Both passes use the same spot, so the old card and its collider must be gone before the
        // next one is made.
        eng::GameObject::destroy(g);
        runFrames(1);
    }
}

// The button starts with isToggled() true and texture offset 0. The first tap takes it to false,
// posts the first event, moves the offset to 0.5 and starts the sparks. The second tap returns it
// to true, posts the second event and sets the offset back to 0.
TEST_F(Buttons3D, ToggleShowsItsSideAndPostsTheEventOfTheSideItReached) {
    eng::GameObject* g = card(LEFT_CARD, "Toggle");
    auto* r = g->addComponent<eng::MeshRenderer>();
    auto shared = std::make_shared<eng::Material>();
    shared->mainTexture = std::make_shared<eng::Texture>(4, 2);
    r->material = shared;
    auto* sparks = g->createChild("Sparks")->addComponent<eng::ParticleSystem>();
    auto* t = Q3D::makeToggleButton(g, ev(PEvent::Pause), ev(PEvent::Resume));
    std::vector<bool> toggledFrom;
    // Records the values sent by buttonToggled. These are the side being left, so the first is
    // true although isToggled() is false afterwards.
    struct Sink : eng::Component {
        std::vector<bool>* out;
        void on(bool v) { out->push_back(v); }
    };
    auto* sink = g->addComponent<Sink>();
    // out has no initial value, so it has to be set before the first tap can raise the signal.
    sink->out = &toggledFrom;
    t->buttonToggled.add(sink, &Sink::on);
    // No frame has run yet, so the starting side is shown by makeToggleButton itself.
    EXPECT_EQ(r->material->mainTextureOffset, eng::Vector2(0, 0));
    EXPECT_FALSE(sparks->isPlaying());
    // The offset is changed on the material, so with a shared one a tap would also flip every
    // other object that uses it.
    EXPECT_NE(r->material, shared) << "its own copy of the material";
    auto tap = [&] {
        press3(0, LEFT_CARD);
        runFrames(2);
        lift3(0, LEFT_CARD);
        runFrames(2);
    };
    events().clear();
    tap();
    EXPECT_THAT(events(), ElementsAre(static_cast<int>(PEvent::ButtonToggle), static_cast<int>(PEvent::Pause)));
    EXPECT_EQ(r->material->mainTextureOffset, eng::Vector2(0.5f, 0));
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(t->isToggled());
    events().clear();
    tap();
    EXPECT_THAT(events(), ElementsAre(static_cast<int>(PEvent::ButtonToggle), static_cast<int>(PEvent::Resume)));
    EXPECT_EQ(r->material->mainTextureOffset, eng::Vector2(0, 0));
    EXPECT_THAT(toggledFrom, ElementsAre(true, false));
}

// A disabled button keeps its clips but plays none when touched. Each tap posts the locked event
// once, with no release event beside it.
TEST_F(Buttons3D, DisabledButtonTellsItIsLockedOnEveryPress) {
    eng::GameObject* g = animatedCard(LEFT_CARD);
    auto* anim = g->getComponent<eng::Animation>();
    Q3D::makeDisabledButton(g);
    runFrames(1);
    // Whatever the first frame started is stopped, so a clip playing at the end could only come
    // from the taps.
    anim->stop();
    events().clear();
    for (int i = 0; i < 2; ++i) {
        press3(0, LEFT_CARD);
        runFrames(2);
        lift3(0, LEFT_CARD);
        runFrames(2);
    }
    const int locked = static_cast<int>(PEvent::ButtonLocked);
    EXPECT_THAT(events(), ElementsAre(locked, locked));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Buttons3D, ALeavingButtonAnswersNoTapsAndGoesAfterItsClip) {
    eng::GameObject* g = animatedCard(LEFT_CARD);
    eng::Handle<eng::GameObject> handle(g);
    auto* anim = g->getComponent<eng::Animation>();
    int starts = 0;
    Q3D::makeEventActionButton(g, ev(PEvent::StartGame), [&] { ++starts; });
    runFrames(1);
    // The finger is already down when the button starts to leave, so the lift below would complete
    // a valid tap if the button still listened.
    press3(0, LEFT_CARD);
    runFrames(2);
    // safeDestroy clears the pointer it is given, so it gets a copy. The object itself lives on
    // until its exit clip has played.
    eng::GameObject* ref = g;
    Q3D::safeDestroy(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(anim->isPlaying(Q3DButton::TWEEN_OUT));
    events().clear();
    lift3(0, LEFT_CARD);
    runFrames(2);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(starts, 0);
    // With the two frames above this makes 18 frames, just past the 16 of the exit clip.
    runSeconds(0.25);
    EXPECT_FALSE(handle);

    // Without an exit clip it goes on the next frame.
    eng::GameObject* plain = card(RIGHT_CARD, "Plain");
    eng::Handle<eng::GameObject> plainHandle(plain);
    Q3DEventButton* b = Q3D::makeEventButton(plain, ev(PEvent::StartGame));
    // This form takes the button component, yet the whole object goes with it. Removal waits for a
    // frame, so the handle is still true right after the call.
    Q3D::safeDestroy(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_TRUE(plainHandle);
    runFrames(2);
    EXPECT_FALSE(plainHandle);
}

// Templates are registered under a full path, but the facade is asked for the short name and adds
// the folder set by setResources. The new object carries the short name too.
TEST_F(Buttons3D, FacadeMakesTemplatesByNameAndFitsColliders) {
    engine().resources().registerTemplate("Q3D/ModeCard", [](eng::GameObject& root) {
        auto* mesh = root.addComponent<eng::MeshRenderer>();
        mesh->mesh = eng::MeshBuilder::box({4, 2, 1});
    });
    Q3D::setResources("Q3D");
    eng::GameObject* made = Q3D::instantiate("ModeCard", Vector3(1, 2, 3));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "ModeCard");
    EXPECT_EQ(made->transform().position(), Vector3(1, 2, 3));
    // The collider takes its size from the mesh, here 4 by 2. A second call finds the box and
    // leaves it, so calling it repeatedly does no harm.
    Q3D::ensureBoxCollider(*made);
    auto* box = made->getComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 4.f, 1e-4f);
    EXPECT_NEAR(box->size().y, 2.f, 1e-4f);
    Q3D::ensureBoxCollider(*made);
    std::vector<eng::BoxCollider*> boxes;
    made->getComponents(boxes);
    EXPECT_EQ(boxes.size(), 1u);

    engine().resources().registerTemplate("Q3DRaw/Prize", [](eng::GameObject&) {});
    eng::GameObject* raw = Q3D::instantiateRaw("Prize", Vector3(0, 1, 0));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->name(), "Prize");
    // The second call uses the default position and must build a new object, not hand back the
    // first.
    EXPECT_NE(Q3D::instantiateRaw("Prize"), raw) << "a fresh copy each time";

    // The capture starts only now, so the single warning counted below comes from the missing
    // template. The caller gets null and has to check for it.
    eng::LogCapture capture;
    EXPECT_EQ(Q3D::instantiate("NoSuchCard"), nullptr);
    EXPECT_EQ(capture.count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(capture.contains("NoSuchCard"));
}

// These components are added directly instead of through Q3D. Button3D posts only the event it was
// given, without the general release event that the newer buttons send first.
TEST_F(Buttons3D, OlderButtonsRaiseTheirOwnEventsAndToggleAsARadioGroup) {
    eng::GameObject* plain = eng::GameObject::create("Old");
    plain->setLayer(layerNumber(GameLayer::Ui3D));
    plain->transform().setPosition(LEFT_CARD);
    plain->addComponent<eng::SphereCollider>();
    auto* old = plain->addComponent<Button3D>();
    // The collider is exchanged on the first frame, so before that the object still has its
    // sphere.
    runFrames(1);
    EXPECT_EQ(plain->getComponent<eng::SphereCollider>(), nullptr) << "its other collider gives way to a box";
    EXPECT_NE(plain->getComponent<eng::BoxCollider>(), nullptr);
    old->setpressedEvent(ev(PEvent::Pause));
    events().clear();
    press3(0, LEFT_CARD);
    runFrames(2);
    lift3(0, LEFT_CARD);
    runFrames(2);
    EXPECT_THAT(events(), ElementsAre(static_cast<int>(PEvent::Pause)));

    auto* group = eng::GameObject::create("Group")->addComponent<Q3DToggleButtonGroup>();
    ToggleButton3D* a = card(RIGHT_CARD, "TA")->addComponent<ToggleButton3D>();
    // The point that is empty in other tests holds the second toggle here, which is why a click on
    // EMPTY reaches b.
    ToggleButton3D* b = card(EMPTY, "TB")->addComponent<ToggleButton3D>();
    group->AddButton(a);
    group->AddButton(b);
    // If a were listed twice, a change in the group could be applied to it twice.
    group->AddButton(a);  // once only
    a->setEvents(ev(PEvent::Pause), ev(PEvent::Resume));
    auto click = [&](Vector3 at) {
        press3(0, at);
        runFrames(2);
        lift3(0, at);
        runFrames(2);
    };
    events().clear();
    click(RIGHT_CARD);
    EXPECT_FALSE(a->isToggled());
    EXPECT_THAT(events(), ElementsAre(static_cast<int>(PEvent::ButtonToggle), static_cast<int>(PEvent::Pause)));
    // Here isToggled() false marks the chosen button. Clicking b makes it false, and the group
    // returns a to true, so just one of the two remains chosen.
    click(EMPTY);
    EXPECT_FALSE(b->isToggled());
    EXPECT_TRUE(a->isToggled()) << "the group put the other one back";
}

TEST_F(Buttons3D, AnAnimationElsewhereCanBeNamedAfterCreation) {
    eng::GameObject* g = card(LEFT_CARD, "Card");
    auto* b = Q3D::makeEventButton(g, ev(PEvent::Pause));
    auto* model = g->createChild("Model")->addComponent<eng::Animation>();
    model->addClip(clip(Q3DButton::TWEEN_IN, 0.25f));
    // The component is looked at when the entry clip starts on the first frame, so it can still be
    // named after the button is made, as long as no frame has run.
    b->outsideAnimationComponent = model;
    runFrames(1);
    EXPECT_TRUE(model->isPlaying(Q3DButton::TWEEN_IN));
}

TEST_F(Buttons3D, MaterialAndEventArriveByMessage) {
    eng::GameObject* g = card(LEFT_CARD, "Card");
    auto* r = g->addComponent<eng::MeshRenderer>();
    Q3D::makeEventButton(g, ev(PEvent::Pause));
    auto gold = std::make_shared<eng::Material>();
    g->broadcastMessage("setMaterial", std::make_shared<MaterialMessage>(gold));
    // The renderer uses the very material that was sent, unlike the toggle button, which makes its
    // own copy.
    EXPECT_EQ(r->material, gold);
    // This replaces the Pause event given at creation, so the tap must post Resume and no longer
    // Pause.
    g->broadcastMessage("setEvent", std::make_shared<EventMessage>(ev(PEvent::Resume)));
    events().clear();
    press3(0, LEFT_CARD);
    runFrames(2);
    lift3(0, LEFT_CARD);
    runFrames(2);
    EXPECT_THAT(events(), ElementsAre(static_cast<int>(PEvent::ButtonRelease), static_cast<int>(PEvent::Resume)));
}

// Only leaving the shop brings the perspective view back. Entering the menu in between must leave
// the camera flat.
TEST_F(Buttons3D, ShopMakesThe3DCameraFlat) {
    auto* module = coreObject->addComponent<SwitchQ3DCameraToOrthoOnShopModule>();
    EXPECT_EQ(module->camera3d.get(), camera3d);
    module->handleEvent(ev(PEvent::EnterShop));
    EXPECT_TRUE(camera3d->orthographic);
    module->handleEvent(ev(PEvent::EnterMenu));
    EXPECT_TRUE(camera3d->orthographic);
    module->handleEvent(ev(PEvent::ExitShop));
    EXPECT_FALSE(camera3d->orthographic);
}

}  // namespace
}  // namespace ruckmill::test
