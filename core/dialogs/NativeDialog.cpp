#include "core/dialogs/NativeDialog.h"

#include "core/Hubward.h"
#include "core/dialogs/AndroidBackButton.h"
#include "platform/app/Engine.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/Log.h"

namespace ruckmill {

NativeDialog::NativeDialog(std::string positiveButton, std::string negativeButton)
    : positive(std::move(positiveButton)), negative(std::move(negativeButton)) {}

NativeDialog::~NativeDialog() {
    if (s_open != this) return;
    // Gone while open: the game gets its touches and back action back, and the answer reaches no one.
    if (eng::Engine::currentOrNull()) listen(false);
    restore();
    Hubward::updateTouches = true;
    s_open = nullptr;
}

void NativeDialog::show(const std::string& title, const std::string& message) {
    showDialog(title, message, positive, negative);
}

void NativeDialog::showDialog(const std::string& title, const std::string& message, const std::string& positiveCaption,
                              const std::string& negativeCaption) {
    eng::AlertDialog& alert = eng::AlertDialog::get();
    if (s_open || alert.isOpen()) {
        eng::Log::warning("dialog '", title, "' not shown: another alert is open");
        return;
    }
    positive = positiveCaption;
    negative = negativeCaption;
    Hubward::updateTouches = false;
    backButtonCallbackOnHold = AndroidBackButton::onPressCallback;
    AndroidBackButton::onPressCallback = nullptr;
    s_open = this;
    listen(true);
    alert.show(title, message, positiveCaption, negativeCaption);
}

void NativeDialog::listen(bool on) {
    eng::AlertDialog& alert = eng::AlertDialog::get();
    alert.onButton.remove(&NativeDialog::onButton);
    alert.onCancel.remove(&NativeDialog::onCancel);
    if (!on) return;
    alert.onButton.add(&NativeDialog::onButton);
    alert.onCancel.add(&NativeDialog::onCancel);
}

void NativeDialog::restore() {
    // A back action a screen set meanwhile is kept.
    if (!AndroidBackButton::onPressCallback && backButtonCallbackOnHold)
        AndroidBackButton::onPressCallback = backButtonCallbackOnHold;
    backButtonCallbackOnHold = nullptr;
}

void NativeDialog::onButton(const std::string& caption) {
    if (NativeDialog* d = s_open) d->answered(caption == d->positive);
}

void NativeDialog::onCancel() {
    if (NativeDialog* d = s_open) d->answered(false);
}

void NativeDialog::answered(bool positiveChosen) {
    listen(false);
    s_open = nullptr;
    restore();
    // Touches come back before the answer is raised, so a handler that fails cannot leave them off.
    Hubward::updateTouches = true;
    if (positiveChosen) positiveEvent.raise();
    else negativeEvent.raise();
}

}  // namespace ruckmill
