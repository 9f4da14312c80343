// The screen's backdrops: which border colour frenzy and double score leave, through pauses and freezes,
// none on the lowest tier while the flashes and the dim background still come; one dim background at a time.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "pickups/BackgroundModule.h"
#include "pickups/Powerups.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

enum class Border { None, Magenta, Cyan };

const char* nameOf(Border b) { return b == Border::None ? "none" : b == Border::Magenta ? "magenta" : "cyan"; }

// Tests pick the performance tier through build(), so the constructor stops short of creating the
// core. The double score flag and the tier are statics that outlive a test, which is why the
// destructor puts both back.
class ScreenBackgroundTest : public CoreFixture {
protected:
    ScreenBackgroundTest() {
        content::registerContent(engine().resources());
        CollectableDoublePoints::isEnabled = false;
        eng::GameObject* ui = eng::GameObject::create("Main Camera");
        ui->setTag("MainCamera");
        ui->addComponent<eng::Camera>()->orthographic = true;
    }
    // coreObject is null when a test has already destroyed its core. Destroying marks the object,
    // so a frame has to run to finish the removal before the shared Q2D, Q3D and touch state is
    // reset.
    ~ScreenBackgroundTest() override {
        CollectableDoublePoints::isEnabled = false;
        TheDevice::performanceTier = 0;
        if (coreObject) eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    // The tier is set before the module is added, so its start-up already sees it. backgrounds
    // points into this core and dangles once the core is destroyed, until the next build()
    // replaces it.
    void build(int tier) {
        TheDevice::performanceTier = tier;
        coreObject = eng::GameObject::create("Hubward");
        addTestCore(
            coreObject, [this](Hubward& hub) { backgrounds = hub.add<BackgroundModule>(); }, true);
        runFrames(1);
    }
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    // The flag changes before the event goes out, so a handler that reads it during the dispatch
    // sees the new state.
    void doublePoints(bool on) {
        CollectableDoublePoints::isEnabled = on;
        send(on ? PEvent::DoublePointsStarted : PEvent::DoublePointsEnded);
    }

    // Counts the core's components of one type, leaving out those marked for destruction or
    // removed but still listed. One that is still fading out counts.
    template <typename T>
    int live() const {
        std::vector<T*> all;
        coreObject->getComponents<T>(all);
        int n = 0;
        for (T* t : all) n += !t->isMarkedForDestroy() && !t->isRemoved();
        return n;
    }
    // Sorts the first border sprite's colour with 0.1 of slack per channel: {1, 0, 1} is magenta,
    // {0, 1, 1} is cyan. Another colour records a failure before returning None, so a step that
    // expects no border cannot hide it.
    Border border() const {
        Q2DScreenBorders* b = backgrounds->screenBorders.get();
        if (!b) return Border::None;
        eng::Color c = Q2D::spriteEngine()->sprite(b->borderSpriteId1).color;
        if (c.r > 0.9f && c.g < 0.1f && c.b > 0.9f) return Border::Magenta;
        if (c.r < 0.1f && c.g > 0.9f && c.b > 0.9f) return Border::Cyan;
        ADD_FAILURE() << "a border of another colour";
        return Border::None;
    }

    eng::GameObject* coreObject = nullptr;
    BackgroundModule* backgrounds = nullptr;
};

// Steps within a case build on one another: after double, frenzy and frenzy ends the border is
// still cyan because double score is running, and double ends then leaves none. The table holds
// what tier 3 shows; on tier 1 each step must leave no border.
TEST_F(ScreenBackgroundTest, BordersFollowFrenzyAndDoubleScore) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Border>> steps;  // the step and the border it leaves
    } cases[] = {
        {"frenzy alone", {{"frenzy", Border::Magenta}, {"frenzy ends", Border::None}}},
        {"double score over frenzy stays cyan", {{"double", Border::Cyan}, {"frenzy", Border::Cyan}}},
        {"double score ending during frenzy",
         {{"frenzy", Border::Magenta}, {"double", Border::Cyan}, {"double ends", Border::Magenta}}},
        {"frenzy ending during double score",
         {{"double", Border::Cyan},
          {"frenzy", Border::Cyan},
          {"frenzy ends", Border::Cyan},
          {"double ends", Border::None}}},
        {"pause and resume during frenzy",
         {{"frenzy", Border::Magenta}, {"pause", Border::None}, {"resume", Border::Magenta}}},
        {"pause and resume during double score",
         {{"double", Border::Cyan}, {"pause", Border::None}, {"resume", Border::Cyan}}},
        {"a freeze during frenzy", {{"frenzy", Border::Magenta}, {"freeze", Border::None}, {"thaw", Border::Magenta}}},
        {"a new round forgets the last one's frenzy",
         {{"frenzy", Border::Magenta}, {"enter game", Border::None}, {"resume", Border::None}}},
        {"the round's end", {{"frenzy", Border::Magenta}, {"game over", Border::None}}},
    };
    // Turns the table's step names into actions. They are looked up with at(), which throws for a
    // name missing here, so a misspelt step cannot be passed over.
    std::map<std::string, std::function<void()>> steps = {
        {"frenzy", [this] { send(PEvent::EnterFrenzy); }},
        {"frenzy ends", [this] { send(PEvent::ExitFrenzy); }},
        {"double", [this] { doublePoints(true); }},
        {"double ends", [this] { doublePoints(false); }},
        {"pause", [this] { send(PEvent::Pause); }},
        {"resume", [this] { send(PEvent::Resume); }},
        {"freeze", [this] { send(PEvent::TimerSleepStarted); }},
        {"thaw", [this] { send(PEvent::TimerSleepEnded); }},
        {"enter game", [this] { send(PEvent::EnterGame); }},
        {"game over", [this] { send(PEvent::GameOver); }},
    };
    for (int tier : {3, 1}) {
        build(tier);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on tier " + std::to_string(tier));
            for (const auto& [step, expected] : c.steps) {
                steps.at(step)();
                runFrames(1);
                Border wanted = tier == 1 ? Border::None : expected;
                EXPECT_EQ(border(), wanted) << "after " << step << ": wanted " << nameOf(wanted);
                // The count catches what the colour cannot: a second border stacked beside the
                // held one, or an old one left alive after the handle was cleared.
                EXPECT_EQ(live<Q2DScreenBorders>(), wanted == Border::None ? 0 : 1) << "after " << step;
            }
            // Back to a round with nothing running.
            CollectableDoublePoints::isEnabled = false;
            // A case may end with effects still running, as the second one does with both. The
            // flag is cleared without its event, the new round drops the frenzy, and the wait lets
            // leftovers finish before the next case.
            send(PEvent::EnterGame);
            runSeconds(0.5);
        }
        eng::GameObject::destroy(coreObject);
        coreObject = nullptr;
        runFrames(1);
    }
}

TEST_F(ScreenBackgroundTest, FlashesAndTheDimBackgroundComeOnEveryTier) {
    for (int tier : {3, 1}) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        build(tier);
        send(PEvent::EnterMenu);
        send(PEvent::EnterMenu);
        EXPECT_EQ(live<Q2DBackground>(), 1) << "one dim background at a time";
        Q2DBackground* dim = backgrounds->backgroundSolid.get();
        ASSERT_TRUE(dim);
        runSeconds(0.2);
        EXPECT_NEAR(Q2D::spriteEngine()->sprite(dim->spriteId).color.a, BackgroundModule::ALPHA_SOLID_MENU, 0.01f);

        send(PEvent::StartGame);
        // No frame has run since the event, so the old dim background is still alive beside the
        // new flash, although the module has already let go of its handle.
        EXPECT_EQ(live<Q2DBackground>(), 2) << "the dim one fading out and the flash";
        EXPECT_FALSE(backgrounds->backgroundSolid.get());
        runSeconds(0.3);
        EXPECT_EQ(live<Q2DBackground>(), 0) << "the flash goes by itself";

        // No dim background is up here, so the one counted is the flash. The wait must outlast it,
        // or the next event would find two.
        for (PEvent flashing : {PEvent::EnterFrenzy, PEvent::ExitFrenzy, PEvent::PreScreenShotEffects}) {
            send(flashing);
            EXPECT_EQ(live<Q2DBackground>(), 1) << pEventName(flashing);
            runSeconds(0.3);
        }
        // The dim background of the round's end stays into the menu.
        send(PEvent::GameOver);
        Q2DBackground* over = backgrounds->backgroundSolid.get();
        ASSERT_TRUE(over);
        send(PEvent::EnterMenu);
        // Comparing pointers shows the menu kept the same component; a count of one would also
        // pass for a replacement.
        EXPECT_EQ(backgrounds->backgroundSolid.get(), over);
        runSeconds(0.3);
        EXPECT_EQ(live<Q2DBackground>(), 1);

        eng::GameObject::destroy(coreObject);
        coreObject = nullptr;
        runFrames(1);
    }
}

TEST_F(ScreenBackgroundTest, TheTopBorderComesAndGoesOnRequest) {
    build(3);
    backgrounds->showTopScreenBorder({1.f, 0.f, 1.f, 1.f});
    // Green is 0 in the first colour and 1 in the second, so the check below proves that the
    // second request recoloured or replaced the border without stacking another.
    backgrounds->showTopScreenBorder({0.f, 1.f, 1.f, 1.f});
    EXPECT_EQ(live<Q2DTopScreenBorder>(), 1);
    Q2DTopScreenBorder* top = backgrounds->topScreenBorder.get();
    ASSERT_TRUE(top);
    EXPECT_GT(Q2D::spriteEngine()->sprite(top->borderSpriteId3).color.g, 0.9f);
    backgrounds->hideTopScreenBorder();
    backgrounds->hideTopScreenBorder();
    EXPECT_EQ(live<Q2DTopScreenBorder>(), 0);
}

}  // namespace
}  // namespace ruckmill::test
