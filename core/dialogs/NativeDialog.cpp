#include "core/dialogs/NativeDialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Hubward.h"
#include "core/dialogs/AndroidBackButton.h"
#include "platform/app/Engine.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/Log.h"

namespace ruckmill {
namespace {

// Answers for dialogs the platform would not show: each comes as a cancel, at the earliest in the next poll,
// as a shown alert's answer would, so the caller never waits for ever nor hears back inside its own call.
class RefusedDialogs : public eng::EngineSystem {
public:
    static RefusedDialogs* find() {
        eng::Engine* engine = eng::Engine::currentOrNull();
        return engine ? engine->findFacility<RefusedDialogs>() : nullptr;
    }
    void add(NativeDialog* dialog) { pending_.push_back({dialog, polls_}); }
    void forget(const NativeDialog* dialog) {
        std::erase_if(pending_, [dialog](const Pending& p) { return p.dialog == dialog; });
    }
    void pollInput() override {
        ++polls_;
        // One at a time from the front: an answer may refuse, forget or destroy other dialogs.
        for (;;) {
            auto due =
                std::find_if(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.poll < polls_; });
            if (due == pending_.end()) return;
            NativeDialog* dialog = due->dialog;
            pending_.erase(due);
            dialog->negativeEvent.raise();
        }
    }

private:
    struct Pending {
        NativeDialog* dialog;
        int64_t poll;
    };
    std::vector<Pending> pending_;
    int64_t polls_ = 0;
};

}  // namespace

NativeDialog::NativeDialog(std::string positiveButton, std::string negativeButton)
    : positive(std::move(positiveButton)), negative(std::move(negativeButton)) {}

NativeDialog::~NativeDialog() {
    if (RefusedDialogs* refused = RefusedDialogs::find()) refused->forget(this);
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
    if (s_open == this) {
        eng::Log::warning("dialog '", title, "' not shown: this dialog is open already, its answer still comes");
        return;
    }
    if (s_open || alert.isOpen()) {
        eng::Log::warning("dialog '", title, "' not shown: another alert is open; it counts as cancelled");
        eng::Engine::current().facility<RefusedDialogs>().add(this);
        return;
    }
    // Shown after all: an earlier refusal's answer would now read as this alert's.
    if (RefusedDialogs* refused = RefusedDialogs::find()) refused->forget(this);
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
    if (positiveChosen)
        positiveEvent.raise();
    else
        negativeEvent.raise();
}

}  // namespace ruckmill
