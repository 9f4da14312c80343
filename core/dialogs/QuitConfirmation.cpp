/*
 * Links the back key to the quit alert. A press swaps the back key listener for the two alert
 * listeners; the answer swaps them back, or asks the engine to quit. All state is static.
 */
#include "core/dialogs/QuitConfirmation.h"

#include "core/dialogs/AndroidBackButton.h"
#include "platform/app/Engine.h"
#include "platform/os/AlertDialog.h"

namespace ruckmill {

void QuitConfirmation::enableQuittingWithBackButton() {
    if (isQuittingEnabled) return;
    isQuittingEnabled = true;
    // Disabling leaves the listener registered, so it is removed first to keep a single entry.
    AndroidBackButton::onPressEvent.remove(&QuitConfirmation::onBackButtonPress);
    AndroidBackButton::onPressEvent.add(&QuitConfirmation::onBackButtonPress);
}

// Only the flag changes: later presses are ignored, but an alert already open stays and still gets
// its answer.
void QuitConfirmation::disableQuittingWithBackButton() { isQuittingEnabled = false; }

void QuitConfirmation::listenToTheAlert(bool listen) {
    eng::AlertDialog& alert = eng::AlertDialog::get();
    alert.onButton.remove(&QuitConfirmation::onButton);
    alert.onCancel.remove(&QuitConfirmation::onCancel);
    if (!listen) return;
    alert.onButton.add(&QuitConfirmation::onButton);
    alert.onCancel.add(&QuitConfirmation::onCancel);
}

void QuitConfirmation::onBackButtonPress() {
    if (!isQuittingEnabled) return;
    // No second alert while this one is open.
    AndroidBackButton::onPressEvent.remove(&QuitConfirmation::onBackButtonPress);
    listenToTheAlert(true);
    // A refused alert brings no answer, so the cancel path is run by hand to put the back key
    // listener back.
    if (!eng::AlertDialog::get().show(TITLE, MESSAGE, QUIT, CANCEL)) onButton(CANCEL);
}

void QuitConfirmation::onButton(const std::string& caption) {
    listenToTheAlert(false);
    if (caption == QUIT) {
        eng::Engine::current().requestQuit();
        return;
    }
    // Rests the key again, so that a back press that closed the alert does not open the next one.
    AndroidBackButton::activateForcedCooldown();
    AndroidBackButton::onPressEvent.remove(&QuitConfirmation::onBackButtonPress);
    AndroidBackButton::onPressEvent.add(&QuitConfirmation::onBackButtonPress);
}

void QuitConfirmation::onCancel() { onButton(CANCEL); }

}  // namespace ruckmill
