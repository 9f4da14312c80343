// The game's own command-line options: where its data lives, a fixed performance tier, the event trace.
#pragma once

#include <string>
#include <vector>

namespace ruckmill {

struct GameOptions {
    std::string dataDir;  // empty: the user's data folder
    int tier = 0;         // 1 to 3 replaces the tier from memory; 0 none
    bool traceEvents = false;
    // Development start: the game mode (its number) that the first menu entry goes on to; -1 none.
    int startMode = -1;
    bool startShop = false;  // development: from the first menu entry into the gear shop
    // The game service on this computer: -1 only with a window (so headless runs keep their scripted
    // dialog answers), 1 always, 0 never.
    int gameService = -1;
    // The desktop's rewarded break behind the coin guy's offer: -1 only with a window (headless runs keep
    // their event lists), 1 always, 0 never.
    int ads = -1;
    bool windowed = false;  // set by the program that opens a window
    // Development: opens the game service's "leaderboard" or "achievements" screen once signed in.
    std::string openServiceScreen;
    // Development: the calendar starts at this local time ("yyyy-MM-dd HH:mm:ss", empty: the real clock) in
    // this zone (empty: the system's).
    std::string localTime;
    std::string timeZone;
    bool openLottery = false;  // development: the first menu entry opens the reward lottery
    bool showPopup = false;    // development: the first menu entry counts as the first after a round
    bool showBreak = false;    // development: the first menu entry asks for the rewarded break
    // Development: the house video's screen plays this local file once the menu is up.
    std::string houseVideoFile;

    // False with a message for an option the game does not know or a malformed value.
    static bool parse(const std::vector<std::string>& args, GameOptions& out, std::string& error);
    static const char* usage();
};

}  // namespace ruckmill
