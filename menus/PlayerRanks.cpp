/*
 * Looks up ranks, titles, praise words and star ratings from fixed tables, with no state that
 * changes between calls. The rank table is computed on first use and then shared, and rankFor
 * searches it from the top. A rank's number is what titleFor turns into a display title. Star
 * ratings stand apart from ranks: they compare one score with the target of its level.
 */
#include "menus/PlayerRanks.h"

#include <array>
#include <sstream>

#include "platform/os/Log.h"

namespace ruckmill {
namespace {

// Must stay in ascending order, because titleFor takes the last entry that fits, and the first
// entry is its starting value.
constexpr std::array<PlayerTitle, 6> TITLES = {{
    {1, "noob"},
    {2, "bronze"},
    {3, "silver"},
    {4, "gold"},
    {5, "epic"},
    {6, "legend"},
}};

constexpr std::string_view BASIC[] = {"good", "nice",  "cool",     "not bad", "alright", "okay",
                                      "neat", "solid", "standard", "ookoo",   "ei paha"};
constexpr std::string_view BAD[] = {"weak", "poor",    "oh no",   "try harder", "hmmm",
                                    "d'oh", "come on", "heikkoo", "jaa",        "no joo"};
constexpr std::string_view CLOSE[] = {"close",  "almost",  "cool",       "oh",      "so close",
                                      "nearly", "not far", "close call", "melkein", "polttaa"};
constexpr std::string_view COIN[] = {"ka-ching", "high roller", "coins",  "wicked",
                                     "money",    "cash",        "banker", "ding ding"};
constexpr std::string_view HIGHSCORE[] = {"great",     "amazing",  "ace",     "super",  "awesome",
                                          "fantastic", "dynamite", "perfect", "superb", "champion",
                                          "excellent", "yeah",     "unreal",  "whiz",   "ihq"};

struct Target {
    std::string_view level;
    int score;
};
constexpr Target TARGETS[] = {
    {"Level1", 14000},  {"Level2", 10000},  {"Level3", 6100},   {"Level4", 6400},   {"Level5", 5600},
    {"Level6", 5700},   {"Level7", 2900},   {"Level8", 3900},   {"Level9", 4500},   {"Level10", 5000},
    {"Level11", 5000},  {"Level12", 10000}, {"Level13", 10000}, {"Level14", 10000}, {"Level15", 10000},
    {"Level16", 10000}, {"Level17", 10000}, {"Level18", 10000}, {"Level19", 10000}, {"Level20", 10000},
};

// The array size is deduced, so a list can grow or shrink without a count to maintain. The views
// point at string literals and stay valid after the vector is gone.
template <size_t N>
std::vector<std::string_view> listOf(const std::string_view (&words)[N]) {
    return {std::begin(words), std::end(words)};
}

}  // namespace

// All fields are zero, and since real ranks start at 1, rankNumber 0 tells it apart.
const PlayerRank PlayerRank::None{};

// Rank 10 reads "10, 4500000, 100, 1.1".
std::string PlayerRank::toString() const {
    std::ostringstream s;
    s << rankNumber << ", " << scoreRequirement << ", " << coinReward << ", " << scoreBonusMultiplier;
    return s.str();
}

std::span<const PlayerTitle> PlayerRanks::titles() { return TITLES; }

const std::vector<PlayerRank>& PlayerRanks::table() {
    static const std::vector<PlayerRank> ranks = [] {
        std::vector<PlayerRank> out;
        // The division i / 10 is a whole-number one, so the multiplier rises in steps: 1.0 for
        // ranks 1 to 9, 1.1 for 10 to 19, and 2.0 for rank 100. Rank 1 requires 0 points and rank
        // 100 requires 49,500,000, which fits an int.
        for (int i = 1; i <= MAX_RANK_NUMBER; ++i)
            out.push_back({i, (i - 1) * SCORE_STEP, RANK_COIN_REWARD, 1.f + 0.1f * static_cast<float>(i / 10)});
        return out;
    }();
    return ranks;
}

PlayerRank PlayerRanks::rankFor(int64_t score) {
    const std::vector<PlayerRank>& ranks = table();
    // Requirements rise with the rank, so the first match from the back is the highest. A score of
    // 1,200,000 passes over rank 4 (1,500,000) and stops at rank 3 (1,000,000); anything above the
    // last requirement stays at rank 100.
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
        if (it->scoreRequirement <= score) return *it;
    eng::Log::warning("NO RANK FOUND for score ", score, " :,(");
    return PlayerRank::None;
}

// Past the last requirement the title stays the same and only the number grows: 50 gives "legend
// 50".
std::string PlayerRanks::titleFor(int rankNumber) {
    if (rankNumber <= 0) return {};
    const char* title = TITLES.front().rankTitle;
    for (const PlayerTitle& t : TITLES)
        if (t.rankRequirement <= rankNumber) title = t.rankTitle;
    return std::string(title) + " " + std::to_string(rankNumber);
}

std::vector<std::string_view> ResultFeedback::wordsFor(int fanfareParameter) {
    switch (fanfareParameter) {
        case 0:
            return listOf(BASIC);
        case 1:
            return listOf(BAD);
        case 2:
            return listOf(CLOSE);
        case 3:
            return listOf(COIN);
        case 4:
            return {"level up"};
        case 5:
            return listOf(HIGHSCORE);
        default:
            return {"Bark"};
    }
}

// Names must match exactly, including case; others get DEFAULT_TARGET.
int StarRating::targetFor(std::string_view levelName) {
    for (const Target& t : TARGETS)
        if (t.level == levelName) return t.score;
    return DEFAULT_TARGET;
}

int StarRating::rate(std::string_view levelName, int score) {
    const float target = static_cast<float>(targetFor(levelName));
    const float s = static_cast<float>(score);
    // Tested from the highest share down, with each limit included. Level1 has the target 14000,
    // so 14000 earns three stars, 7000 two, 3500 one and 3499 none.
    if (s >= target * starRatingThree) return 3;
    if (s >= target * starRatingTwo) return 2;
    if (s >= target * starRatingOne) return 1;
    return 0;
}

}  // namespace ruckmill
