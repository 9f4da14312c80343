// The dormant notification line: one message at a time, each callback once, and a reset that drops the rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "pickups/ScreenTextModule.h"
#include "platform/os/Log.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

class ScreenTextTest : public CoreFixture {
protected:
    ScreenTextTest() {
        content::registerContent(engine().resources());
        eng::GameObject* ui = eng::GameObject::create("Main Camera");
        ui->setTag("MainCamera");
        ui->addComponent<eng::Camera>()->orthographic = true;
        coreObject = eng::GameObject::create("Hubward");
        addTestCore(
            coreObject, [this](Hubward& hub) { lines = hub.add<ScreenTextModule>(); }, true);
        runFrames(1);
    }
    ~ScreenTextTest() override {
        eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }
    void notify(const std::string& text) {
        Hubward::dispatchEvent(std::make_shared<CallbackMessagePEventObject>(PEvent::SendNotification, text,
                                                                             [this, text] { called.push_back(text); }));
    }
    // An empty string means that no text object is held, which is how the tests recognise a hidden
    // line.
    std::string shown() const {
        Q2DString* t = lines->shownText.get();
        return t ? t->getText() : "";
    }

    eng::GameObject* coreObject = nullptr;
    ScreenTextModule* lines = nullptr;
    std::vector<std::string> called;
};

// Times add up from the first notify: FIRST is up at 0.25 s, has called back by 0.75 s and is gone
// by 3.75 s. SECOND is up at 4 s, and by 8 s it has called back and the module is idle.
TEST_F(ScreenTextTest, MessagesShowInTurnAndCallBackOnce) {
    notify("FIRST");
    notify("SECOND");
    runSeconds(0.25);
    EXPECT_EQ(shown(), "FIRST");
    runSeconds(0.5);
    EXPECT_EQ(called, (std::vector<std::string>{"FIRST"}));
    runSeconds(3.0);
    EXPECT_EQ(shown(), "") << "hidden 3 s after its callback";
    runSeconds(0.25);
    EXPECT_EQ(shown(), "SECOND");
    runSeconds(4.0);
    EXPECT_EQ(called, (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_FALSE(lines->showing);
}

TEST_F(ScreenTextTest, AResetDropsTheWaitingMessagesAndABadPayloadIsOneLine) {
    notify("FIRST");
    notify("SECOND");
    runSeconds(0.3);
    // The reset comes at 0.3 s, while FIRST is up but before its callback is due. The 5 s that
    // follow would be enough for that callback to arrive if the reset had left it pending.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ResetApplication));
    runSeconds(5.0);
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(shown(), "");
    eng::LogCapture log;
    // This payload carries text but no callback, so it must be refused with one warning and must
    // not enter the queue.
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::SendNotification, "plain"));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(lines->messages.empty());
}

}  // namespace
}  // namespace ruckmill::test
