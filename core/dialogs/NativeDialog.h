// A two-button confirmation in the platform's native alert: while it is open the game's touch tables are
// frozen and the screen's back-key action is parked; either answer brings both back before its event. While
// another alert is open a dialog is not shown and hears a cancel on a later frame instead.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Event.h"

namespace ruckmill {

class NativeDialog {
public:
    static constexpr const char* DEFAULT_CONFIRMATION_POSITIVE = "OK";
    static constexpr const char* DEFAULT_CONFIRMATION_NEGATIVE = "Cancel";

    NativeDialog(std::string positiveButton, std::string negativeButton);
    ~NativeDialog();
    NativeDialog(const NativeDialog&) = delete;
    NativeDialog& operator=(const NativeDialog&) = delete;

    void show(const std::string& title, const std::string& message);
    void showDialog(const std::string& title, const std::string& message, const std::string& positiveCaption,
                    const std::string& negativeCaption);
    bool isOpen() const { return s_open == this; }

    eng::Event<> positiveEvent;
    eng::Event<> negativeEvent;

    std::string positive, negative;
    std::function<void()> backButtonCallbackOnHold;

private:
    static void onButton(const std::string& caption);
    static void onCancel();
    void listen(bool on);
    void restore();
    void answered(bool positiveChosen);

    // The platform shows one alert at a time, so one dialog at most waits for an answer.
    static inline NativeDialog* s_open = nullptr;
};

}  // namespace ruckmill
