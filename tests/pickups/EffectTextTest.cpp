// The centre texts' priority queue and rhythm, and the world score texts: their per-frame and distance
// limits on the performance tiers, where they land on the screen, and a missing camera or payload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "pickups/EffectTextModule.h"
#include "platform/os/Log.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Exercises the effect text module by sending it events on a real core, then reads its waiting
// queue and counts the live glyph sprites. The fixture makes the UI camera first; a test then
// calls build(), which sets the performance tier, creates the core and stores the module pointer,
// so nothing may touch that pointer earlier. Centre texts wait in the queue until a frame shows
// them. World texts appear during the dispatch itself, so they can be counted without running a
// frame.
std::shared_ptr<EffectTextPEventObject> centreText(const std::string& text, int32_t priority) {
    return std::make_shared<EffectTextPEventObject>(PEvent::EffectText, text, FontColor::Gold, 0.6f, FAlign::CENTER,
                                                    FAlign::CENTER, EffectTextStyle::Default, priority);
}

std::shared_ptr<ScoreTextPEventObject> worldText(eng::Vector3 at) {
    return std::make_shared<ScoreTextPEventObject>(at, PEvent::ScoreText, "7", FontColor::Silver, 0.5f, FAlign::CENTER,
                                                   FAlign::CENTER, EffectTextStyle::Default, 0);
}

class EffectTextTest : public CoreFixture {
protected:
    EffectTextTest() {
        content::registerContent(engine().resources());
        eng::GameObject* ui = eng::GameObject::create("Main Camera");
        ui->setTag("MainCamera");
        uiCamera = ui->addComponent<eng::Camera>();
        uiCamera->orthographic = true;
        uiCamera->farClipPlane = 10000.f;
    }
    // The order matters: the core goes first and one frame carries the destruction out, so its
    // texts are gone before the font and touch engines they use are reset. The pointer is null
    // when a test has already destroyed its core.
    ~EffectTextTest() override {
        TheDevice::performanceTier = 0;
        if (coreObject) eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }

    void build(int tier, bool withGameCamera = true) {
        TheDevice::performanceTier = tier;
        if (withGameCamera) addGameCamera();
        coreObject = eng::GameObject::create("Hubward");
        // The callback stores the module of the newest core, so a second build() in the same test
        // moves the pointer on to the new module.
        addTestCore(
            coreObject, [this](Hubward& hub) { texts = hub.add<EffectTextModule>(); }, true);
        runFrames(1);
    }
    void addGameCamera() {
        // At the origin looking along +z, so a point straight ahead lands in the middle of the screen.
        eng::GameObject::create(EffectTextModule::GAME_CAMERA_OBJECT)->addComponent<eng::Camera>();
    }
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    std::vector<std::string> waiting() const {
        std::vector<std::string> out;
        // Front to back, the order in which they will be shown; a text already on screen has left
        // this queue.
        for (const auto& t : texts->textQueue) out.push_back(t->message);
        return out;
    }
    SpriteEngine& glyphs() const { return *Q2D::fontEngine()->m_spriteEngine; }
    // World texts shown by a batch: each "7" is an anchor and one glyph.
    int shownBy(const std::vector<eng::Vector3>& places) {
        int before = glyphs().aliveSprites();
        for (eng::Vector3 p : places) Hubward::dispatchEvent(worldText(p));
        // Counted in the same frame as the dispatches. With eight sent and five let through, ten
        // sprites are added and the result is 5.
        return (glyphs().aliveSprites() - before) / 2;
    }

    eng::GameObject* coreObject = nullptr;
    eng::Camera* uiCamera = nullptr;
    EffectTextModule* texts = nullptr;
};

// A text above priority 1 clears the queue but keeps the first waiting text that is more important
// than itself. In the case with P4, "P3" removes "a", "P4" removes "P3", and "two" finds the
// higher "P4" and lines up behind it. Priorities 1 and 0 just join the end.
TEST_F(EffectTextTest, AnImportantTextDropsWhatWaitsButNotAMoreImportantOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> sent;
        std::vector<std::string> queue;
    } cases[] = {
        {"three of priority 1, then one of 3", {{"a", 1}, {"b", 1}, {"c", 1}, {"POWER", 3}}, {"POWER"}},
        {"priority 3 waiting, then 2", {{"POWER", 3}, {"combo", 2}}, {"POWER", "combo"}},
        {"priority 1 texts only queue up", {{"a", 1}, {"b", 0}, {"c", 1}}, {"a", "b", "c"}},
        {"an equal priority is not kept", {{"x", 2}, {"y", 2}}, {"y"}},
        {"only the first higher text is kept", {{"a", 1}, {"P3", 3}, {"P4", 4}, {"two", 2}}, {"P4", "two"}},
        {"a low text after a high one waits behind it", {{"POWER", 3}, {"a", 1}}, {"POWER", "a"}},
    };
    build(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one module. No frame runs between them, so nothing is taken off the
        // queue to be shown and only the queueing rule is measured.
        texts->textQueue.clear();
        for (const auto& [text, priority] : c.sent) texts->queueText(centreText(text, priority));
        EXPECT_EQ(waiting(), c.queue);
    }
}

TEST_F(EffectTextTest, CentreTextsShowOneAtATimeInRealTime) {
    build(3);
    for (const char* t : {"one", "two", "three"}) Hubward::dispatchEvent(centreText(t, 1));
    // Taken while all three are still waiting, so the difference after the next frame is the
    // sprites of the first text alone.
    int before = glyphs().aliveSprites();
    runFrames(1);
    EXPECT_EQ(waiting(), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(glyphs().aliveSprites() - before, 4) << "\"one\": an anchor and three glyphs";
    // The second text is not due yet at 0.3 s; the further 0.1 s below brings it on, which
    // brackets the interval between the two.
    runSeconds(0.3);
    EXPECT_EQ(waiting().size(), 2u);
    // Slow motion does not slow the rhythm.
    eng::Time::setTimeScale(0.1f);
    // At a time scale of 0.1 this is only 0.01 s of game time, so a rhythm counted in game time
    // would still have two texts waiting.
    runSeconds(0.1);
    eng::Time::setTimeScale(1.f);
    EXPECT_EQ(waiting(), (std::vector<std::string>{"three"}));
    runSeconds(2.0);
    EXPECT_EQ(glyphs().aliveSprites(), before) << "every shown text scaled out and went";
}

TEST_F(EffectTextTest, TheEndOfARoundEmptiesTheQueue) {
    build(3);
    for (PEvent end : {PEvent::ExitGame, PEvent::GameOver, PEvent::CancelEffectTexts}) {
        SCOPED_TRACE(pEventName(end));
        Hubward::dispatchEvent(centreText("late", 1));
        Hubward::dispatchEvent(centreText("later", 3));
        // No frame runs before the check, so the queue has to be emptied inside the dispatch,
        // whatever the priority of the texts in it.
        send(end);
        EXPECT_TRUE(waiting().empty());
    }
}

TEST_F(EffectTextTest, WorldTextsAreLimitedPerFrameAndByDistance) {
    struct Case {
        int tier;
        int perFrame;
    } cases[] = {{3, 5}, {2, 5}, {1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier));
        build(c.tier);
        std::vector<eng::Vector3> eight;
        // Neighbours are 2 units apart, beyond the distance limit, so only the limit per frame can
        // hold any of the eight back.
        for (int i = 0; i < 8; ++i) eight.push_back({static_cast<float>(i) * 2.f, 0.f, 10.f});
        EXPECT_EQ(shownBy(eight), c.perFrame);
        runFrames(1);
        EXPECT_EQ(shownBy({{40.f, 0.f, 10.f}}), 1) << "a new frame starts a new count";
        runFrames(1);
        EXPECT_EQ(shownBy({{40.5f, 0.f, 10.f}}), 0) << "0.5 from the last one";
        runFrames(1);
        // The distance is measured from the last text shown, not the last one asked for. The
        // refused text at 40.5 leaves 40 as the reference, and 41 is a whole unit from it;
        // measured from 40.5 it would be refused too.
        EXPECT_EQ(shownBy({{41.f, 0.f, 10.f}}), 1) << "a whole unit from the last one";
        // World texts live 0.4 s, so they are gone before this core is destroyed and the next tier
        // starts.
        runSeconds(0.5);
        eng::GameObject::destroy(coreObject);
        // Cleared so that the destructor does not destroy the same object again.
        coreObject = nullptr;
        runFrames(1);
    }
}

TEST_F(EffectTextTest, AWorldTextLandsWhereThePropIsOnTheScreen) {
    build(3);
    Hubward::dispatchEvent(worldText({0.f, 0.f, 10.f}));
    int anchor = -1;
    // The anchor is the live sprite without a parent; the glyph hangs below it. Just one text is
    // on screen, so there is a single match.
    for (int id = 0; id < glyphs().capacity(); ++id)
        if (glyphs().isAlive(id) && glyphs().sprite(id).parent < 0) anchor = id;
    ASSERT_GE(anchor, 0);
    eng::Vector3 at = glyphs().sprite(anchor).globalPos;
    EXPECT_NEAR(at.x, 0.f, 0.5f);
    EXPECT_NEAR(at.y, 0.f, 0.5f);
    runSeconds(0.45);
    EXPECT_FALSE(glyphs().isAlive(anchor)) << "gone 0.4 s after it popped";
}

TEST_F(EffectTextTest, WithoutAGameCameraWorldTextsAreDroppedWithOneLine) {
    build(3, false);
    // Starts after build(), so warnings from the set-up are not counted.
    eng::LogCapture log;
    EXPECT_EQ(shownBy({{0.f, 0.f, 10.f}}), 0);
    runFrames(1);
    // A new frame and 5 units further on, so neither limit can explain the zero; the missing
    // camera does, and it is reported once for both attempts.
    EXPECT_EQ(shownBy({{5.f, 0.f, 10.f}}), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    addGameCamera();
    runFrames(1);
    EXPECT_EQ(shownBy({{10.f, 0.f, 10.f}}), 1) << "a camera found later is used";
}

TEST_F(EffectTextTest, AnotherPayloadClassIsOneLineAndShowsNothing) {
    build(3);
    eng::LogCapture log;
    int before = glyphs().aliveSprites();
    // A centre text's payload under the world text's id, and a bare payload under the centre text's.
    Hubward::dispatchEvent(std::make_shared<EffectTextPEventObject>(
        PEvent::ScoreText, "7", FontColor::Gold, 0.5f, FAlign::CENTER, FAlign::CENTER, EffectTextStyle::Default, 0));
    // The bare event has the right id but carries no text, so the id alone must not decide how the
    // payload is read.
    send(PEvent::EffectText);
    // A text wrongly put in the queue would be shown by this frame and raise the sprite count.
    runFrames(1);
    EXPECT_EQ(glyphs().aliveSprites(), before);
    EXPECT_TRUE(waiting().empty());
    // One warning for each of the two mismatched payloads.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace ruckmill::test
