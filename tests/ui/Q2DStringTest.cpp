// The text widget: rolling counters, the timed announcement, effects cut short by a new text, tinting,
// and removal.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/ui/WidgetFixture.h"

namespace ruckmill::test {
namespace {

using eng::Vector3;
using ::testing::ElementsAreArray;

class Strings : public WidgetFixture {
protected:
    // The widget belongs to the scene once made. Callers end it with destroy() and then run a
    // frame, so that nothing is left over for the next case.
    Q2DString* make(const std::string& text) {
        return Q2D::createString<Q2DString>(text, {0, 0, 0}, 1.f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold,
                                            -1.f);
    }
    FontEngine* fe() { return Q2D::fontEngine(); }
    // Strings are drawn by the font engine's own sprite engine, not by the one the menu sprites
    // use, so a stringID means something only when looked up here.
    SpriteEngine* fse() { return fe()->m_spriteEngine.get(); }
};

// One roll and the distinct texts it should show, in order, after the initial "start". An empty
// list means that the text must never change.
struct RollCase {
    const char* name;
    int64_t low, high, step;
    const char* prefix;
    bool bounce;
    std::vector<std::string> shown;
};

// With low 0, high 7 and step 3 the roll shows 3 and 6, and then 7 because 9 would pass the
// target. A negative step starts from high instead: 100 with -30 shows 70, 40 and 10. A zero step
// counts up by one, and if low is already above high it ends without showing anything.
TEST_F(Strings, NumberRollsShowEachStepAndEndWithTheirEvent) {
    const RollCase cases[] = {
        {"nowhere to go", 5, 5, 3, "", true, {}},
        {"clamped at the target", 0, 7, 3, "$", false, {"$3", "$6", "$7"}},
        {"negative step counts down", 10, 100, -30, "", false, {"70", "40", "10"}},
        {"a zero step still ends", 0, 3, 0, "", false, {"1", "2", "3"}},
        {"a zero step counting the wrong way ends at once", 9, 2, 0, "", false, {}},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Q2DString* s = make("start");
        // The loop below takes the first event as the end of the roll, so events from earlier
        // cases must be gone before the call.
        events().clear();
        s->rollNumber(c.low, c.high, c.step, c.prefix, c.bounce, PEvent::AddScore);
        std::vector<std::string> seen;
        // The limit of 40 frames makes a roll that never posts its event fail the checks instead
        // of hanging the test.
        for (int f = 0; f < 40 && events().empty(); ++f) {
            // The text is read before the frame runs because rollNumber sets the first value
            // itself. The last value is not missed either, since the event follows one wait after
            // it.
            if (s->getText() != "start" && (seen.empty() || seen.back() != s->getText())) seen.push_back(s->getText());
            runFrames(1);
        }
        EXPECT_THAT(seen, ElementsAreArray(c.shown));
        // Exactly one event comes even from a roll that showed nothing, so a caller can rely on it
        // to continue.
        EXPECT_THAT(events(), ElementsAreArray({static_cast<int>(PEvent::AddScore)}));
        if (c.shown.empty()) {
            EXPECT_EQ(s->getText(), "start");
        }
        s->destroy();
        runFrames(1);
    }
}

// From 0 to 1000 by 50 there are 20 values. Each nominal wait of 0.025 s is rounded up to two
// frames, 0.03125 s, so the event comes after 0.625 s of frame time rather than 0.5 s.
TEST_F(Strings, ARollOfTwentyStepsTakesHalfASecond) {
    Q2DString* s = make("0");
    double start = now();
    s->rollNumber(0, 1000, 50, "", true, PEvent::AddScore);
    int changes = 0;
    std::string last = s->getText();
    while (events().empty() && now() - start < 2.0) {
        runFrames(1);
        if (s->getText() != last) ++changes, last = s->getText();
    }
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0], static_cast<int>(PEvent::AddScore));
    EXPECT_EQ(s->getText(), "1000");
    EXPECT_EQ(changes, 19);  // the first of the 20 values was shown by the call itself
    // Each 0.025 s wait ends on the first frame past it: two frames of 1/64 s here.
    EXPECT_NEAR(recorder->times[0] - start, 20 * 2.0 / 64, 1e-6);
    // The bounce at the end grows the number.
    runFrames(6);
    // The scale is read a few frames after the event, while the bounce is still running.
    EXPECT_GT(fse()->sprite(s->stringID).scale, 1.05f);
}

TEST_F(Strings, ARollWithoutAnEventPostsNothing) {
    struct Case {
        const char* name;
        int64_t low, high;
        const char* last;
    };
    const Case cases[] = {
        {"a full roll", 0, 7, "$7"},
        {"a roll with nowhere to go", 4, 4, "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Q2DString* s = make("start");
        events().clear();
        s->rollNumber(c.low, c.high, 3, "$", true, PEvent::None);
        // The longest roll here shows three values at two frames each, under 0.1 s, so half a
        // second leaves ample time for a stray event to appear.
        runSeconds(0.5);
        EXPECT_EQ(s->getText(), c.last);
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(events().empty()) << "first id posted: " << events().front();
        s->destroy();
        runFrames(1);
    }
}

TEST_F(Strings, AnnouncementHidesAfterItsTimeAndRemovesItself) {
    Q2DString* s = make("GET READY");
    // The handle turns false when the widget is gone, which lets the test ask about it after the
    // raw pointer has become unusable.
    eng::Handle<Q2DString> handle(s);
    Vector3 at{0, 50, 0};
    s->tweenAnnouncementAndRemoval(at, 1.f);
    runSeconds(0.5);
    // The id is copied now because the widget that holds it removes itself before the last check.
    int id = s->stringID;
    EXPECT_FLOAT_EQ(fse()->sprite(id).color.a, 1.f);
    EXPECT_FLOAT_EQ(fse()->sprite(id).globalPos.y, 50.f);
    runSeconds(0.5 + 2.0 / 64);  // just after 1 s: hiding and rising
    ASSERT_TRUE(handle);
    EXPECT_LT(fse()->sprite(id).color.a, 1.f);
    EXPECT_GT(fse()->sprite(id).globalPos.y, 50.f);
    // Hiding takes less than about 0.13 s after the full second. By then both the widget and its
    // sprite must be gone.
    runSeconds(0.1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(fse()->isAlive(id));
}

TEST_F(Strings, NewTextEndsASlamAtOnce) {
    Q2DString* s = make("SLAM");
    s->slamInScreen();
    runFrames(2);
    // This shows that the slam is still far from its final size, so the new text really does cut
    // it short.
    EXPECT_GT(fse()->sprite(s->stringID).scale, 5.f);
    s->setText("CALM");
    runFrames(3);
    EXPECT_FLOAT_EQ(fse()->sprite(s->stringID).scale, 1.f);
    EXPECT_FLOAT_EQ(fse()->sprite(s->stringID).color.a, 1.f);
}

TEST_F(Strings, ColourChangesOnlyTheTint) {
    Q2DString* s = make("TINT");
    // The alpha of 0 in this colour must be ignored: the string turns red but stays opaque, both
    // on the anchor sprite and on the glyphs that are its children.
    s->setColor(eng::Color{1, 0, 0, 0});
    runFrames(1);
    const Sprite& anchor = fse()->sprite(s->stringID);
    EXPECT_FLOAT_EQ(anchor.color.r, 1.f);
    EXPECT_FLOAT_EQ(anchor.color.a, 1.f);
    // children[0] may be read only if the anchor has at least one glyph, hence the ASSERT.
    ASSERT_GT(anchor.childAmount, 0);
    EXPECT_FLOAT_EQ(fse()->sprite(anchor.children[0]).color.a, 1.f);
}

TEST_F(Strings, DestroyGivesBackTheGlyphsAndRemovesTheWidgetEvenWithoutAString) {
    int before = fse()->aliveSprites();
    Q2DString* s = make("BYE");
    eng::Handle<Q2DString> handle(s);
    // Three glyphs and the anchor they hang from make four sprites.
    EXPECT_EQ(fse()->aliveSprites(), before + 4);
    // A hundred steps last far longer than the frames run below, so the roll is still in progress
    // when the widget is destroyed.
    s->rollNumber(0, 100, 1, "", false, PEvent::AddScore);
    s->destroy();
    runFrames(5);
    EXPECT_FALSE(handle);
    EXPECT_EQ(fse()->aliveSprites(), before);
    EXPECT_TRUE(events().empty()) << "the roll stopped with the widget";

    Q2DString* empty = make("X");
    eng::Handle<Q2DString> emptyHandle(empty);
    // This takes the string away but leaves the widget, so destroy() has to work with no sprites
    // to give back.
    empty->removeEntity();
    empty->destroy();
    runFrames(1);
    EXPECT_FALSE(emptyHandle);
}

TEST_F(Strings, MetricsAndEffectsWithoutAString) {
    Q2DString* s = make("ABCD");
    EXPECT_EQ(s->getWidth(), 204);
    EXPECT_EQ(s->getHeight(), 58);
    // From here on stringID is -1. The effects must do nothing with it, while the position is
    // still stored in the widget and can be read back.
    s->removeEntity();
    s->slamInScreen();
    s->fadeIn(0.f);
    s->scaleIn();
    s->setPosition({10, 10, 0});
    runFrames(2);
    EXPECT_EQ(s->stringID, -1);
    EXPECT_EQ(s->getPosition(), Vector3(10, 10, 0));
}

TEST_F(Strings, SafeStringMakesAWidgetOnceThenOnlyChangesItsText) {
    Q2DString* score = nullptr;
    // The pointer is passed by reference: a null one is filled with a new widget, and a set one
    // keeps its widget and gets the new text.
    Q2D::safeString(score, "10", {5, 6, 0}, 1.f, FAlign::LEFT, FAlign::CENTER, FontColor::Silver);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getText(), "10");
    EXPECT_EQ(score->getPosition(), (Vector3{5, 6, 0}));
    Q2DString* first = score;
    Q2D::safeString(score, "20", {-5, -6, 0}, 2.f, FAlign::RIGHT, FAlign::CENTER, FontColor::Gold);
    EXPECT_EQ(score, first);
    EXPECT_EQ(score->getText(), "20");
    EXPECT_EQ(score->getPosition(), (Vector3{5, 6, 0})) << "only a new widget takes the place given";
    // safeDestroy also clears score, which is why the next safeString makes a new widget instead
    // of writing to the old one.
    Q2D::safeDestroy(score);
    runFrames(1);
    Q2D::safeString(score, "30", {1, 1, 0}, 1.f, FAlign::LEFT, FAlign::CENTER, FontColor::Silver);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getText(), "30");
    score->destroy();
    runFrames(1);
}

}  // namespace
}  // namespace ruckmill::test
