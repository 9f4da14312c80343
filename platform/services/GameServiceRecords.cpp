/*
 * Turns a profile into lines of words and back, and keeps leaderboards in order. Each line starts
 * with its kind, followed by fields split at whitespace. Ranks are not written; parse works them
 * out again through the same rankAndTrim that a submitted score goes through.
 */
#include "platform/services/GameServiceRecords.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace eng {
namespace service_records {

bool isWord(const std::string& s) {
    return !s.empty() && std::none_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

void rankAndTrim(std::vector<ServiceScore>& board) {
    // Stable, so of two equal rounds the earlier keeps the better place.
    std::stable_sort(board.begin(), board.end(),
                     [](const ServiceScore& a, const ServiceScore& b) { return a.value > b.value; });
    // On a full board whose last value is 50, a new 50 sorts behind it and is dropped here.
    if (board.size() > GameService::LEADERBOARD_KEPT) board.resize(GameService::LEADERBOARD_KEPT);
    // Equal values still get separate ranks: 70, 90, 70 become 90, 70, 70 with ranks 1, 2, 3.
    for (size_t i = 0; i < board.size(); ++i) board[i].rank = static_cast<int>(i) + 1;
}

}  // namespace service_records

namespace {

// Compared as a whole line, so changing it makes parse refuse the files already written.
constexpr const char* HEADER = "ruckmill game service 1";

// The whole text must be a number in range: "12x" and an overflowing value are refused. A minus is
// accepted, so callers check the sign of dates themselves.
bool toInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

using namespace service_records;

std::string GameService::format(const Profile& profile) {
    std::ostringstream out;
    out << HEADER << "\n";
    out << "player " << PLAYER_ID << " " << (profile.consented ? 1 : 0) << "\n";
    for (const auto& [id, at] : profile.unlocked) out << "unlocked " << id << " " << static_cast<int64_t>(at) << "\n";
    // Rounds go out in board order. The stable sort on reading depends on it to keep equal rounds
    // in their places.
    for (const auto& [board, entries] : profile.boards)
        for (const ServiceScore& s : entries)
            out << "score " << board << " " << s.value << " " << static_cast<int64_t>(s.at)
                << (s.tag.empty() ? "" : " ") << s.tag << "\n";
    return out.str();
}

// Fills a local profile and moves it out only at the end, so a failure leaves the caller's
// untouched.
bool GameService::parse(const std::string& text, Profile& out, std::string& error) {
    Profile p;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool sawPlayer = false;
    auto bad = [&error, &number](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            if (line != HEADER) return bad("not a game service file");
            continue;
        }
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        int64_t a = 0, b = 0;
        if (w[0] == "player") {
            if (w.size() != 3 || (w[2] != "0" && w[2] != "1") || sawPlayer) return bad("bad player line");
            sawPlayer = true;
            p.consented = w[2] == "1";
        } else if (w[0] == "unlocked") {
            if (w.size() != 3 || !toInt64(w[2], a) || a < 0) return bad("bad unlock line");
            if (!p.unlocked.emplace(w[1], static_cast<std::time_t>(a)).second) return bad("unlocked twice");
        } else if (w[0] == "score") {
            // The tag is the optional fifth word. A score may be negative, a date may not.
            if (w.size() < 4 || w.size() > 5 || !toInt64(w[2], a) || !toInt64(w[3], b) || b < 0)
                return bad("bad score line");
            p.boards[w[1]].push_back(
                {PLAYER_ID, PLAYER_NAME, a, w.size() == 5 ? w[4] : "", static_cast<std::time_t>(b), 0});
        } else {
            return bad("unknown line '" + w[0] + "'");
        }
    }
    // A text without lines is damaged too, unlike a missing file, which openLocal accepts as a new
    // profile.
    if (number == 0) return bad("empty");
    if (!sawPlayer) return bad("no player");
    // Runs once all lines are in, so a file with 12 rounds on a board loads as its best 10.
    for (auto& [id, board] : p.boards) rankAndTrim(board);
    out = std::move(p);
    return true;
}

}  // namespace eng
