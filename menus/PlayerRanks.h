// Player ranks by the all-time score total, the words of praise after a result and the star rating of a
// score against a level's target. Dormant: no module of the menus uses them, so the player sees none of it.
// If a rank module is ever registered, its level-up reads "100 coins awarded" and must then pay those coins
// (CoinsReceived); as it stands nothing is paid, because nothing shows the text either.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ruckmill {

struct PlayerRank {
    int rankNumber = 0;
    int scoreRequirement = 0;
    int coinReward = 0;
    float scoreBonusMultiplier = 0.f;

    static const PlayerRank None;
    // "{0}, {1}, {2}, {3}", the four fields in that order.
    std::string toString() const;
    bool operator==(const PlayerRank&) const = default;
};

struct PlayerTitle {
    int rankRequirement = 0;
    const char* rankTitle = "";
};

class PlayerRanks {
public:
    static constexpr int MAX_RANK_NUMBER = 100;
    static constexpr int SCORE_STEP = 500000;
    static constexpr int RANK_COIN_REWARD = 100;

    static std::span<const PlayerTitle> titles();
    // Rank i at index i - 1.
    static const std::vector<PlayerRank>& table();
    // The highest rank the score reaches; None, with a line, for a negative score.
    static PlayerRank rankFor(int64_t score);
    // "silver 3"; empty for 0 or less.
    static std::string titleFor(int rankNumber);
};

class ResultFeedback {
public:
    // The words for a fanfare parameter; one fixed word for 4 and for values without a list.
    static std::vector<std::string_view> wordsFor(int fanfareParameter);
};

class StarRating {
public:
    static constexpr int DEFAULT_TARGET = 10000;
    static constexpr float starRatingOne = 0.25f;
    static constexpr float starRatingTwo = 0.5f;
    static constexpr float starRatingThree = 1.f;

    static int targetFor(std::string_view levelName);
    // 0 to 3 stars.
    static int rate(std::string_view levelName, int score);
};

}  // namespace ruckmill
