/*
 * Shows two buttons a short delay after the quit-confirmation state is entered, and removes them
 * when it is left. One button leads to the menu state, the other asks the engine to quit. Both are
 * made by routines that fill a handle at the end, so leaving stops the routines before it clears
 * the handles.
 */
#include "menus/QuitConfirmModule.h"

#include "platform/app/Engine.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {
namespace {
template <typename T>
void destroyButton(eng::Handle<T>& handle) {
    T* button = handle.get();
    Q2D::safeDestroy(button);
    handle.reset();
}
}  // namespace

void QuitConfirmModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterQuitConfirmation:
            stopAllRoutines();
            startRoutine(showResume(), "resume");
            startRoutine(showQuit(), "quit");
            break;
        case PEvent::ExitQuitConfirmation:
            // Comes before the destroying, or a button still in its delay would turn up after the
            // state was left.
            stopAllRoutines();
            destroyButton(resumeButton);
            destroyButton(quitButton);
            break;
        default:
            break;
    }
}

eng::Routine QuitConfirmModule::showResume() {
    // Entering again with the button up keeps the existing one.
    if (resumeButton.get()) co_return;
    co_await eng::WaitSeconds(BUTTON_DELAY);
    auto* b = gameObject().addComponent<Q2DStateButton>();
    b->setStateTo(HubwardState::Menu);
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));
    b->setPosition(RESUME_POSITION);
    b->tweenIn();
    resumeButton = b;
}

eng::Routine QuitConfirmModule::showQuit() {
    if (quitButton.get()) co_return;
    co_await eng::WaitSeconds(BUTTON_DELAY);
    auto* b = gameObject().addComponent<Q2DDelegateButton>();
    b->setAction([] {
        // The engine is looked up at the tap, not when the button is made, and without one the tap
        // does nothing.
        if (eng::Engine* engine = eng::Engine::currentOrNull()) engine->requestQuit();
    });
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::QuitButton));
    b->setPosition(QUIT_POSITION);
    b->tweenIn();
    quitButton = b;
}

}  // namespace ruckmill
