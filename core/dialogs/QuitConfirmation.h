// While the main menu shows, the back key asks in a native alert whether to quit the game.
#pragma once

#include <string>

namespace ruckmill {

class QuitConfirmation {
public:
    static constexpr const char* TITLE = "Quit the game";
    static constexpr const char* MESSAGE = "Are you sure?";
    static constexpr const char* QUIT = "Quit";
    static constexpr const char* CANCEL = "Cancel";

    static void enableQuittingWithBackButton();
    static void disableQuittingWithBackButton();
    static bool isQuitEnabled() { return isQuittingEnabled; }

    static inline bool isQuittingEnabled = false;

private:
    static void onBackButtonPress();
    static void onButton(const std::string& caption);
    static void onCancel();
    static void listenToTheAlert(bool listen);
};

}  // namespace ruckmill
