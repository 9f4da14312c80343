// The quit-confirmation screen nobody enters today: its two buttons a quarter second after entry, back to
// the menu or out of the application, and nothing left once it is exited.
#include <gtest/gtest.h>

#include <memory>

#include "content/content.h"
#include "menus/QuitConfirmModule.h"
#include "platform/app/Engine.h"
#include "tests/core/CoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Drives the quit-confirmation module with enter and exit events and watches its two button
// handles while time is stepped. The fixture builds content, a tagged camera and a hub holding the
// module; the tests then talk to it through dispatched events and read its fields directly.
// Teardown destroys the hub object and runs a frame before resetting the static UI state, which
// would otherwise carry over to the next test.
class QuitScreenTest : public CoreFixture {
protected:
    QuitScreenTest() {
        content::registerContent(engine().resources());
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->orthographic = true;
        coreObject = eng::GameObject::create("Hubward");
        addTestCore(
            coreObject, [this](Hubward& hub) { quit = hub.add<QuitConfirmModule>(); }, true);
        runFrames(1);
    }
    ~QuitScreenTest() override {
        eng::GameObject::destroy(coreObject);
        runFrames(1);
        Q2D::reset();
        Q3D::reset();
        TouchManager3D::reset();
    }
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }

    eng::GameObject* coreObject = nullptr;
    QuitConfirmModule* quit = nullptr;
};

TEST_F(QuitScreenTest, ItsButtonsLeadBackToTheMenuOrOutOfTheApplication) {
    send(PEvent::EnterQuitConfirmation);
    // Stops at 0.234375 s; the next step of 2/64 reaches 0.265625 s, so the quarter second lies
    // between the two checks.
    runSeconds(0.25 - 1.0 / 64);
    EXPECT_EQ(quit->resumeButton.get(), nullptr);
    EXPECT_EQ(quit->quitButton.get(), nullptr);
    runSeconds(2.0 / 64);
    ASSERT_NE(quit->resumeButton.get(), nullptr);
    ASSERT_NE(quit->quitButton.get(), nullptr);
    EXPECT_EQ(quit->resumeButton->state, HubwardState::Menu);
    EXPECT_EQ(quit->resumeButton->position, QuitConfirmModule::RESUME_POSITION);
    EXPECT_EQ(quit->quitButton->position, QuitConfirmModule::QUIT_POSITION);
    // Read before the release, so the request seen afterwards can come from the button alone.
    EXPECT_FALSE(engine().quitRequested());
    quit->quitButton->onButtonRelease();
    EXPECT_TRUE(engine().quitRequested());

    send(PEvent::ExitQuitConfirmation);
    // No frame runs after the exit event: the handles must be empty as soon as it is dispatched.
    EXPECT_EQ(quit->resumeButton.get(), nullptr);
    EXPECT_EQ(quit->quitButton.get(), nullptr);
}

TEST_F(QuitScreenTest, ExitingBeforeTheButtonsArriveBuildsNone) {
    send(PEvent::EnterQuitConfirmation);
    runSeconds(0.1);
    send(PEvent::ExitQuitConfirmation);
    // Runs to 0.6 s after entry, well past the quarter second, so a build still pending would
    // show.
    runSeconds(0.5);
    EXPECT_EQ(quit->resumeButton.get(), nullptr);
    EXPECT_EQ(quit->quitButton.get(), nullptr);
}

}  // namespace
}  // namespace ruckmill::test
