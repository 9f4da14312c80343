// Alerts answer exactly once, on a later frame than the call, by script, key or tap; while open they keep
// the touches and keys they answer to from the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/Log.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// Records the answers with the frame they came in, and what the game saw of the back key.
class Listener : public Component {
public:
    void onButton(const std::string& caption) {
        answers.push_back(caption + "@" + std::to_string(Engine::current().timeState().frameCount));
    }
    void onCancel() { answers.push_back("cancel@" + std::to_string(Engine::current().timeState().frameCount)); }
    void update() override {
        if (Input::backKeyDown()) ++backPresses;
        touchesSeen += Input::touchCount();
    }
    std::vector<std::string> answers;
    int backPresses = 0;
    int touchesSeen = 0;
};

class AlertDialogTest : public test::EngineFixture {
protected:
    AlertDialogTest() : alert(AlertDialog::get()) {
        auto s = std::make_unique<ScriptedInput>();
        script = s.get();
        InputSystem::get().setSource(std::move(s));
        listener = GameObject::create("Listener")->addComponent<Listener>();
        alert.onButton.add(listener, &Listener::onButton);
        alert.onCancel.add(listener, &Listener::onCancel);
    }
    void open() { ASSERT_TRUE(alert.show("Quit the game", "Are you sure?", "Quit", "Cancel")); }
    Vector2 centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
    AlertDialog& alert;
    ScriptedInput* script;
    Listener* listener;
};

TEST_F(AlertDialogTest, ScriptedAnswersComeOnTheNextFrameOnce) {
    runFrames(2);
    alert.scriptAnswer("Quit");
    open();  // in frame 2's aftermath: the answer belongs to frame 3
    EXPECT_TRUE(listener->answers.empty());
    runFrames(3);
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"Quit@2"}));  // counted before frame 3 advanced
    EXPECT_FALSE(alert.isOpen());

    alert.scriptCancel();
    open();
    runFrames(1);
    alert.scriptAnswer("Maybe");  // not a caption: one warning, and a cancel
    open();
    LogCapture log;
    runFrames(2);
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"Quit@2", "cancel@5", "cancel@6"}));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(AlertDialogTest, ASecondAlertWhileOneIsOpenIsRefused) {
    open();
    LogCapture log;
    EXPECT_FALSE(alert.show("Other", "", "A", "B"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(alert.title(), "Quit the game");
}

TEST_F(AlertDialogTest, WithoutAnAnswerItStaysOpenAndDrawsItsOverlay) {
    open();
    runFrames(30);
    EXPECT_TRUE(alert.isOpen());
    EXPECT_TRUE(listener->answers.empty());
    auto& backend = static_cast<NullRenderBackend&>(RenderSystem::get().backend());
    EXPECT_EQ(backend.overlaysDrawn(), 30);
}

TEST_F(AlertDialogTest, KeysAnswerAndDoNotReachTheGame) {
    runFrames(1);
    open();
    int f = script->frame();
    script->keyDown(f, Key::Escape).keyUp(f + 1, Key::Escape).keyDown(f + 2, Key::Escape);
    runFrames(1);
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"cancel@1"}));
    runFrames(2);
    EXPECT_EQ(listener->backPresses, 1);  // only the later press, after the alert closed

    open();
    script->keyDown(script->frame(), Key::Enter);
    runFrames(3);
    EXPECT_EQ(listener->answers.back(), "Quit@4");
}

TEST_F(AlertDialogTest, TapsOnTheButtonsAnswerAndTapsElsewhereDoNot) {
    runFrames(1);
    open();
    const AlertLayout& l = alert.layout();
    EXPECT_TRUE(l.panel.contains(centre(l.positiveButton)));
    EXPECT_LT(l.negativeButton.x, l.positiveButton.x);
    int f = script->frame();
    script->tap(f, POINTER_FINGER, {5, 5});                        // outside the panel: nothing
    script->tap(f + 2, POINTER_FINGER, centre(l.negativeButton));  // began and ended over two frames
    runFrames(4);
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"Cancel@4"}));
    EXPECT_EQ(listener->touchesSeen, 0);  // not the misses, not the answering tap
    script->press(script->frame(), 3, {100, 100});
    runFrames(2);
    EXPECT_GT(listener->touchesSeen, 0);  // the game has its touches back
}

TEST_F(AlertDialogTest, LongMessagesWrapInsideThePanel) {
    std::string message;
    for (int i = 0; i < 40; ++i) message += "word ";
    ASSERT_TRUE(alert.show("Title", message, "Yes", "No"));
    const AlertLayout& l = alert.layout();
    ASSERT_GT(l.messageLines.size(), 1u);
    for (const std::string& line : l.messageLines)
        EXPECT_LE(AlertDialog::textWidth(line, 2.f), l.panel.width - 48.f) << line;
}

}  // namespace
}  // namespace eng
