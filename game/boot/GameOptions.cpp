/*
 * Walks the argument list once from left to right and writes each recognised option into the
 * caller's struct, stopping with a message at the first argument it cannot accept. An option that
 * takes a value also consumes the argument after it. An absent option leaves its field as the
 * caller passed it, so the defaults come from the struct and not from the parser. Times and zones
 * are checked through the platform's calendar code but kept as the text that was typed.
 */
#include "game/boot/GameOptions.h"

#include "platform/os/CalendarClock.h"
#include "platform/os/CivilDate.h"

namespace ruckmill {

const char* GameOptions::usage() {
    return "game options: [--data-dir DIR] [--tier 1|2|3] [--trace-events] [--start normal|pointless|printer|car|shop]"
           " [--game-service on|off] [--open-service-screen leaderboard|achievements]"
           " [--local-time \"yyyy-MM-dd HH:mm:ss\"] [--time-zone ZONE] [--dev-menu lottery|popup|break] [--ads on|off]"
           " [--dev-house-video FILE]";
}

// Fields are written as the walk goes on, so after a false return `out` holds whatever came before
// the bad argument and is complete only after true. `error` is not touched on success. A repeated
// option overwrites its field: "--tier 1 --tier 3" gives 3.
bool GameOptions::parse(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--trace-events") {
            out.traceEvents = true;
        } else if (a == "--data-dir") {
            // The comma expression stores the message and then yields false. An empty folder is
            // refused because an empty dataDir already means the user's data folder.
            if (i + 1 >= args.size() || args[i + 1].empty()) return error = "--data-dir needs a folder", false;
            // The increment steps over the value so the loop does not read it as an option.
            // Whatever follows counts as the value: "--data-dir --tier" names a folder called
            // "--tier".
            out.dataDir = args[++i];
        } else if (a == "--start") {
            if (i + 1 >= args.size()) return error = "--start needs a mode", false;
            const std::string& v = args[++i];
            // "normal" gives 0, which is a development start into mode 0 and not the same as the
            // default -1. "shop" sets its own flag and leaves startMode alone, so "--start car
            // --start shop" ends with 4 and the shop flag both set.
            if (v == "normal")
                out.startMode = 0;
            else if (v == "pointless")
                out.startMode = 2;
            else if (v == "printer")
                out.startMode = 3;
            else if (v == "car")
                out.startMode = 4;
            else if (v == "shop")
                out.startShop = true;
            else
                return error = "--start wants normal, pointless, printer, car or shop, not '" + v + "'", false;
        } else if (a == "--game-service") {
            if (i + 1 >= args.size()) return error = "--game-service needs on or off", false;
            const std::string& v = args[++i];
            if (v != "on" && v != "off") return error = "--game-service wants on or off, not '" + v + "'", false;
            // Only 1 or 0 can come from the command line; -1, which leaves the choice to the
            // window, remains when the option is absent.
            out.gameService = v == "on" ? 1 : 0;
        } else if (a == "--open-service-screen") {
            if (i + 1 >= args.size()) return error = "--open-service-screen needs a screen", false;
            const std::string& v = args[++i];
            if (v != "leaderboard" && v != "achievements")
                return error = "--open-service-screen wants leaderboard or achievements, not '" + v + "'", false;
            out.openServiceScreen = v;
        } else if (a == "--local-time") {
            if (i + 1 >= args.size()) return error = "--local-time needs a time", false;
            const std::string& v = args[++i];
            // The Z is added just for this check, to complete the form the clock's parser reads.
            // The stored text stays without it.
            if (!eng::CalendarClock::parse(v + "Z"))
                return error = "--local-time wants yyyy-MM-dd HH:mm:ss, not '" + v + "'", false;
            out.localTime = v;
        } else if (a == "--time-zone") {
            if (i + 1 >= args.size()) return error = "--time-zone needs a zone", false;
            const std::string& v = args[++i];
            // The answer depends on the zones this computer knows, so the same command line can
            // pass on one machine and fail on another.
            if (!eng::CivilDates::zoneExists(v))
                return error = "--time-zone: no zone '" + v + "' on this system", false;
            out.timeZone = v;
        } else if (a == "--dev-menu") {
            if (i + 1 >= args.size()) return error = "--dev-menu needs lottery, popup or break", false;
            const std::string& v = args[++i];
            // Each word has a flag of its own, so repeating the option adds up: lottery and then
            // popup leaves both set.
            if (v == "lottery")
                out.openLottery = true;
            else if (v == "popup")
                out.showPopup = true;
            else if (v == "break")
                out.showBreak = true;
            else
                return error = "--dev-menu wants lottery, popup or break, not '" + v + "'", false;
        } else if (a == "--ads") {
            if (i + 1 >= args.size()) return error = "--ads needs on or off", false;
            const std::string& v = args[++i];
            if (v != "on" && v != "off") return error = "--ads wants on or off, not '" + v + "'", false;
            out.ads = v == "on" ? 1 : 0;
        } else if (a == "--dev-house-video") {
            // An empty name could not be told from the option being absent, since houseVideoFile
            // is empty by default.
            if (i + 1 >= args.size() || args[i + 1].empty()) return error = "--dev-house-video needs a file", false;
            out.houseVideoFile = args[++i];
        } else if (a == "--tier") {
            if (i + 1 >= args.size()) return error = "--tier needs a value", false;
            const std::string& v = args[++i];
            if (v != "1" && v != "2" && v != "3") return error = "--tier wants 1, 2 or 3, not '" + v + "'", false;
            // The check above leaves exactly one character from '1' to '3', so the subtraction
            // gives 1 to 3, for example '3' - '0' = 3.
            out.tier = v[0] - '0';
        } else {
            // Surplus values end here too: in "--tier 2 3" the 3 is read as an option and refused.
            return error = "unknown argument '" + a + "'", false;
        }
    }
    return true;
}

}  // namespace ruckmill
