// The back key's half-second rest, full-screen cards keeping a press to themselves, the quit alert's
// answers, and native dialogs parking the back action and the touch tables while they are open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/Log.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

// Drives the back key, the quit alert and native dialogs through simulated key presses and
// scripted alert answers, on frames each test advances itself. Callbacks write short words into
// this list, and the tests compare it with what should have been heard. The back button, the quit
// setting and the touch switch live in statics shared by the whole run, so the BackKey fixture
// resets its own before and after each test, and Dialogs adds a dialog and a back action on top. A
// scripted answer is followed by a frame before its outcome is checked.
std::vector<std::string> heard;
// A free function over a namespace-scope list, because the event listeners below are captureless
// lambdas turned into plain function pointers by the unary plus and can't reach fixture members.
void note(const std::string& s) { heard.push_back(s); }

class BackKey : public CoreFixture {
protected:
    BackKey() {
        AndroidBackButton::resetStatics();
        QuitConfirmation::isQuittingEnabled = false;
        heard.clear();
        key = eng::GameObject::create("AndroidBackButton")->addComponent<AndroidBackButton>();
        runFrames(1);
    }
    // Runs before CoreFixture's own teardown, so a callback or listener set by one test is dropped
    // before the next begins.
    ~BackKey() override {
        AndroidBackButton::resetStatics();
        QuitConfirmation::isQuittingEnabled = false;
    }
    // Takes two frames, one with the key down and one with it up; the timings in the tests have to
    // count them.
    void pressBack() {
        eng::InputSystem::get().pressKey(eng::BACK_KEY);
        runFrames(1);
        eng::InputSystem::get().releaseKey(eng::BACK_KEY);
        runFrames(1);
    }
    eng::AlertDialog& alert() { return eng::AlertDialog::get(); }
    AndroidBackButton* key = nullptr;
};

TEST_F(BackKey, APressIsHeardOncePerHalfSecond) {
    AndroidBackButton::onPressCallback = [] { note("back"); };
    pressBack();
    runSeconds(0.3 - 2.0 / 64);
    pressBack();
    EXPECT_EQ(heard.size(), 1u);
    runSeconds(0.3);
    pressBack();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(AndroidBackButton::onPressCallback) << "the action stays set after it ran";
}

// The rest shows as the component being disabled. With no listener and no callback the key stays
// enabled, so the very next press is heard; event listeners run before the callback.
TEST_F(BackKey, APressNobodyHearsDoesNotRestTheKey) {
    pressBack();
    EXPECT_TRUE(key->enabled());
    AndroidBackButton::onPressEvent.add(+[] { note("event"); });
    AndroidBackButton::onPressCallback = [] { note("callback"); };
    pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "callback"}));
    EXPECT_FALSE(key->enabled());
    runSeconds(0.5);
    EXPECT_TRUE(key->enabled());
}

// A hold silences the event listeners but not onPressCallback, and it lasts while at least one
// card still holds.
TEST_F(BackKey, ACardTakesThePressFromTheListenersUntilItLetsGoOrGoes) {
    AndroidBackButton::onPressEvent.add(+[] { note("event"); });
    AndroidBackButton::onPressCallback = [] { note("card"); };
    eng::GameObject* first = eng::GameObject::create("Card");
    eng::GameObject* second = eng::GameObject::create("Card over it");
    AndroidBackButton::holdForCard(first->addComponent<eng::Component>());
    AndroidBackButton::holdForCard(second->addComponent<eng::Component>());
    pressBack();
    EXPECT_EQ(heard, std::vector<std::string>{"card"});
    // One lets go, the other is destroyed without letting go: neither holds the key any more.
    AndroidBackButton::releaseCard(second->getComponent<eng::Component>());
    // Longer than the half-second rest, so what the next press reaches depends on the holds alone.
    runSeconds(0.6);
    heard.clear();
    pressBack();
    EXPECT_EQ(heard, std::vector<std::string>{"card"}) << "the card under it still holds";
    eng::GameObject::destroy(first);
    runSeconds(0.6);
    heard.clear();
    pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "card"}));
}

TEST_F(BackKey, QuitAlertCancelRestsTheKeyThenAsksAgain) {
    QuitConfirmation::enableQuittingWithBackButton();
    QuitConfirmation::enableQuittingWithBackButton();  // once only
    EXPECT_EQ(AndroidBackButton::onPressEvent.count(), 1);
    // Choosing Cancel and dismissing the alert must end the same way: closed, no quit, key at
    // rest.
    for (bool viaCancel : {false, true}) {
        SCOPED_TRACE(viaCancel ? "dismissed" : "Cancel chosen");
        pressBack();
        ASSERT_TRUE(alert().isOpen());
        EXPECT_EQ(alert().title(), "Quit the game");
        if (viaCancel)
            alert().scriptCancel();
        else
            alert().scriptAnswer("Cancel");
        runFrames(1);
        EXPECT_FALSE(alert().isOpen());
        EXPECT_FALSE(engine().quitRequested());
        pressBack();  // within the rest
        EXPECT_FALSE(alert().isOpen());
        // Lets the rest run out, so the next round's press, or the Quit press after the loop,
        // opens the alert again.
        runSeconds(0.5);
    }
    pressBack();
    ASSERT_TRUE(alert().isOpen());
    alert().scriptAnswer("Quit");
    runFrames(1);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(BackKey, DisabledQuittingIgnoresTheKey) {
    QuitConfirmation::enableQuittingWithBackButton();
    QuitConfirmation::disableQuittingWithBackButton();
    pressBack();
    EXPECT_FALSE(alert().isOpen());
}

class Dialogs : public BackKey {
protected:
    Dialogs() : dialog("Buy", NativeDialog::DEFAULT_CONFIRMATION_NEGATIVE) {
        // Each listener records the touch switch at the moment it runs, so "touches=on" proves the
        // touches were given back before the answer was passed on.
        dialog.positiveEvent.add(+[] { note(std::string("yes touches=") + (Hubward::updateTouches ? "on" : "off")); });
        dialog.negativeEvent.add(+[] { note(std::string("no touches=") + (Hubward::updateTouches ? "on" : "off")); });
        AndroidBackButton::onPressCallback = [] { note("screen back"); };
    }
    // Destroyed before ~BackKey runs, so the dialog is gone by the time the statics are reset.
    NativeDialog dialog;
};

// While the dialog is open the callback slot is empty; any of the three ways of closing it puts
// "screen back" in place again, and a dismissal counts as the negative answer.
TEST_F(Dialogs, OpenDialogParksTheBackActionAndTheTouches) {
    struct Case {
        const char* name;
        bool cancel;
        const char* caption;
        const char* heard;
    };
    const Case cases[] = {
        {"positive", false, "Buy", "yes touches=on"},
        {"negative", false, "Cancel", "no touches=on"},
        {"dismissed", true, "", "no touches=on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        dialog.show("Hat", "Buy the hat for 200?");
        EXPECT_TRUE(dialog.isOpen());
        EXPECT_FALSE(Hubward::updateTouches);
        EXPECT_FALSE(AndroidBackButton::onPressCallback);
        if (c.cancel)
            alert().scriptCancel();
        else
            alert().scriptAnswer(c.caption);
        runFrames(1);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_TRUE(Hubward::updateTouches);
        ASSERT_TRUE(AndroidBackButton::onPressCallback);
        runSeconds(0.6);
        heard.clear();
        pressBack();
        EXPECT_EQ(heard, std::vector<std::string>{"screen back"});
        runSeconds(0.6);
    }
}

// Closing puts the parked action back only if the slot wasn't filled meanwhile. The "No" answer
// itself also goes into the list, hence the clear before the press.
TEST_F(Dialogs, ABackActionSetWhileOpenIsKept) {
    dialog.showDialog("Mode", "Unlock?", "Yes", "No");
    AndroidBackButton::onPressCallback = [] { note("new back"); };
    alert().scriptAnswer("No");
    runFrames(1);
    runSeconds(0.6);
    heard.clear();
    pressBack();
    EXPECT_EQ(heard, std::vector<std::string>{"new back"});
}

TEST_F(Dialogs, EqualCaptionsCountAsPositiveAndASecondDialogWaits) {
    NativeDialog same("OK", "OK");
    same.positiveEvent.add(+[] { note("same yes"); });
    same.show("Both", "Same captions");
    NativeDialog other("A", "B");
    other.show("Other", "Not while the first is open");
    EXPECT_FALSE(other.isOpen());
    // The caption fits both buttons, and the positive one wins. The refused dialog has no
    // listeners, so it leaves nothing in the list.
    alert().scriptAnswer("OK");
    runFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"same yes"});
}

TEST_F(Dialogs, ADialogRefusedWhileAnAlertIsOpenHearsACancelOnTheNextFrame) {
    struct Case {
        const char* name;
        bool blockedByADialog;  // else by an alert opened straight on the platform (the quit alert)
    };
    for (const Case& c : {Case{"another dialog", true}, Case{"a platform alert", false}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        NativeDialog blocker("Sure", "No");
        blocker.positiveEvent.add(+[] { note("blocker yes"); });
        if (c.blockedByADialog)
            blocker.show("First", "open first");
        else
            ASSERT_TRUE(alert().show("Quit the game", "Are you sure?", "Quit", "Cancel"));
        // Opened after the blocker is shown, so the captured lines come from the refusal.
        eng::LogCapture log;
        dialog.show("Hat", "Buy the hat for 200?");
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_TRUE(heard.empty()) << "no answer inside the caller's own call";
        EXPECT_TRUE(log.contains("'Hat' not shown")) << (log.lines().empty() ? "" : log.lines()[0].text);
        runFrames(1);
        // The open alert still owns the touches; the refused dialog never took them.
        EXPECT_EQ(heard, std::vector<std::string>{c.blockedByADialog ? "no touches=off" : "no touches=on"});
        EXPECT_TRUE(alert().isOpen());
        runFrames(3);
        EXPECT_EQ(heard.size(), 1u) << "answered once";
        alert().scriptAnswer(c.blockedByADialog ? "Sure" : "Cancel");
        runFrames(1);
        EXPECT_FALSE(alert().isOpen());
        EXPECT_TRUE(Hubward::updateTouches);
        if (c.blockedByADialog) {
            EXPECT_EQ(heard.back(), "blocker yes");
        }
    }
}

// A refusal is answered one frame later, and asking again from inside that answer waits for
// another frame: the count goes 1, 2, 3 and then stays at 3, since the third answer no longer
// asks. Were the retry answered at once, the first frame would already reach 3.
TEST_F(Dialogs, ARefusedDialogThatAsksAgainWaitsAFrameMoreAndOneGoneHearsNothing) {
    dialog.show("Hat", "open first");
    static NativeDialog* retrying;
    static int refusals;
    refusals = 0;
    NativeDialog again("Yes", "No");
    retrying = &again;
    again.negativeEvent.add(+[] {
        if (++refusals < 3) retrying->show("Again", "still refused");
    });
    again.show("Again", "refused");
    {
        // Leaves scope before a frame runs, so its pending refusal must go with it.
        NativeDialog gone("Yes", "No");
        gone.negativeEvent.add(+[] { note("gone no"); });
        gone.show("Gone", "refused, then destroyed");
    }
    for (int f = 1; f <= 4; ++f) {
        runFrames(1);
        EXPECT_EQ(refusals, std::min(f, 3)) << "frame " << f;
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(dialog.isOpen());
}

TEST_F(Dialogs, ADialogGoneWhileOpenGivesEverythingBack) {
    {
        NativeDialog shortLived("Yes", "No");
        shortLived.show("Gone", "soon");
        EXPECT_FALSE(Hubward::updateTouches);
    }
    // Checked without running a frame: the destructor itself gives back the touches and the back
    // action.
    EXPECT_TRUE(Hubward::updateTouches);
    EXPECT_TRUE(AndroidBackButton::onPressCallback);
    alert().scriptAnswer("Yes");
    runFrames(1);
    // The destroyed dialog had no listeners, so an entry here could only come from the fixture's
    // own dialog or back action being called by mistake.
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace ruckmill::test
