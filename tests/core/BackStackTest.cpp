// The stacked back key: the action on top runs and stays, an empty stack reaches the small bus, and the
// key rests for half a second of real time.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/bus/EventManager.h"
#include "core/dialogs/BackStack.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

using ::testing::ElementsAre;

// The bus handlers here are plain functions with no object of their own to write to, so they all
// append to this one list. It outlives each test, which is why the fixture's constructor empties
// it.
std::vector<std::string> g_heard;
void heardPress() { g_heard.push_back("press"); }
void heardOut() { g_heard.push_back("out"); }
void heardBus() { g_heard.push_back("bus"); }

class BackStackKey : public eng::test::EngineFixture {
protected:
    // Both events are static, so they are cleared before the listeners go on; a listener left over
    // would be heard twice. The EventManager object has to exist before StartListening is called.
    BackStackKey() {
        g_heard.clear();
        BackStack::onPressEvent.clear();
        BackStack::outOfCallbacksEvent.clear();
        BackStack::onPressEvent.add(&heardPress);
        BackStack::outOfCallbacksEvent.add(&heardOut);
        eng::GameObject::create("EventManager")->addComponent<EventManager>();
        EventManager::StartListening(VemoraEvent::Back, &heardBus);
        key = eng::GameObject::create("BackStack")->addComponent<BackStack>();
        runFrames(1);
    }
    ~BackStackKey() override {
        BackStack::onPressEvent.clear();
        BackStack::outOfCallbacksEvent.clear();
    }
    // Takes two frames, one with the key down and one with it up, so that the next call counts as
    // a new press.
    void pressBack() {
        eng::InputSystem::get().pressKey(eng::BACK_KEY);
        runFrames(1);
        eng::InputSystem::get().releaseKey(eng::BACK_KEY);
        runFrames(1);
    }
    BackStack* key = nullptr;
};

TEST_F(BackStackKey, TheTopActionRunsAndStaysUntilCancelled) {
    key->addCallback([] { g_heard.push_back("menu"); });
    key->addCallback([] { g_heard.push_back("dialog"); });
    key->addCallback(nullptr);
    EXPECT_EQ(key->callbackCount(), 2);
    pressBack();
    // Without this wait the next press would fall into the rest and go unheard.
    runSeconds(0.5);
    pressBack();
    runSeconds(0.5);
    key->cancelCurrentCallback();
    pressBack();
    runSeconds(0.5);
    key->clearAllCallbacks();
    key->cancelCurrentCallback();  // nothing left to drop
    pressBack();
    // Running an action does not remove it, so "dialog" comes twice; cancelling it uncovers
    // "menu". With the stack empty, the bus hears the key before the out-of-callbacks event does.
    EXPECT_THAT(g_heard, ElementsAre("press", "dialog", "press", "dialog", "press", "menu", "press", "bus", "out"));
}

TEST_F(BackStackKey, TheRestCountsRealTimeAndCanBeForced) {
    key->addCallback([] { g_heard.push_back("back"); });
    eng::Time::setTimeScale(0.f);  // paused: the rest must still end
    pressBack();
    EXPECT_FALSE(key->enabled());
    runSeconds(0.3);
    pressBack();
    EXPECT_THAT(g_heard, ElementsAre("press", "back")) << "a press during the rest is not seen";
    runSeconds(0.2);
    EXPECT_TRUE(key->enabled());
    pressBack();
    // Two presses were heard, each leaving "press" and "back".
    EXPECT_EQ(g_heard.size(), 4u);

    runSeconds(0.5);
    g_heard.clear();
    // Starts the rest with no press before it, so even "press" is missing 0.4 seconds later.
    key->activateForcedCooldown();
    runSeconds(0.4);
    pressBack();
    EXPECT_TRUE(g_heard.empty());
    runSeconds(0.2);
    pressBack();
    EXPECT_THAT(g_heard, ElementsAre("press", "back"));
    eng::Time::setTimeScale(1.f);
}

}  // namespace
}  // namespace ruckmill::test
