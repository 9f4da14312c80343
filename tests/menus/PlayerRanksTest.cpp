// The dormant ranks, words of praise and star rating: the rank table, rank and title by score, the word lists
// by fanfare parameter and the stars against a level's target.
#include <gtest/gtest.h>

#include <string>

#include "menus/PlayerRanks.h"
#include "platform/os/Log.h"

namespace ruckmill {
namespace {

// Checks static lookups row by row, with no fixture and nothing carried over between the two
// tests. One feeds scores to the rank table and reads back number, requirement, reward, multiplier
// and title. The other compares word lists by parameter and star counts by level and score. Rows
// sit on both sides of a threshold where there is one, so an off-by-one in a comparison shows.
TEST(PlayerRanks, RanksAndTitlesByScore) {
    ASSERT_EQ(PlayerRanks::table().size(), 100u);
    struct Case {
        int64_t score;
        int rank;
        const char* title;
        float multiplier;
    };
    // Ranks are 500000 points apart: 20500000 / 500000 = 41, so rank 42. Past 49500000 the rank
    // stays at 100.
    const Case cases[] = {
        {0, 1, "noob 1", 1.f},
        {499999, 1, "noob 1", 1.f},
        {500000, 2, "bronze 2", 1.f},
        {1000000, 3, "silver 3", 1.f},
        {4500000, 10, "legend 10", 1.1f},
        {20500000, 42, "legend 42", 1.4f},
        {49500000, 100, "legend 100", 2.f},
        {2000000000, 100, "legend 100", 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const PlayerRank r = PlayerRanks::rankFor(c.score);
        EXPECT_EQ(r.rankNumber, c.rank);
        EXPECT_EQ(r.scoreRequirement, (c.rank - 1) * 500000);
        EXPECT_EQ(r.coinReward, 100);
        EXPECT_FLOAT_EQ(r.scoreBonusMultiplier, c.multiplier);
        EXPECT_EQ(PlayerRanks::titleFor(r.rankNumber), c.title);
    }
    EXPECT_EQ(PlayerRanks::rankFor(49499999).rankNumber, 99);
    EXPECT_EQ(PlayerRanks::rankFor(500000).toString(), "2, 500000, 100, 1");
    EXPECT_EQ(PlayerRanks::titleFor(0), "");
    // The capture starts just before the failing lookup; a negative score matches no row and
    // yields None.
    eng::LogCapture log;
    EXPECT_EQ(PlayerRanks::rankFor(-1), PlayerRank::None);
    EXPECT_TRUE(log.contains("NO RANK FOUND for score -1 :,("));
}

TEST(PlayerRanks, WordsByFanfareAndStarsByTarget) {
    struct Words {
        int parameter;
        size_t count;
        const char* first;
        const char* last;
    };
    // Parameters 6 and -1, outside 0 to 5, both fall back to the single word "Bark".
    const Words words[] = {{0, 11, "good", "ei paha"},      {1, 10, "weak", "no joo"},      {2, 10, "close", "polttaa"},
                           {3, 8, "ka-ching", "ding ding"}, {4, 1, "level up", "level up"}, {5, 15, "great", "ihq"},
                           {6, 1, "Bark", "Bark"},          {-1, 1, "Bark", "Bark"}};
    for (const Words& w : words) {
        SCOPED_TRACE(w.parameter);
        const auto list = ResultFeedback::wordsFor(w.parameter);
        ASSERT_EQ(list.size(), w.count);
        EXPECT_EQ(list.front(), w.first);
        EXPECT_EQ(list.back(), w.last);
    }
    struct Stars {
        const char* level;
        int score;
        int stars;
    };
    // For Level7, 1450 earns two stars, double that three, and 724, just under half, none. An
    // unknown level is still rated.
    const Stars stars[] = {
        {"Level7", 1450, 2},  {"Level7", 1449, 1},  {"Level7", 2900, 3},  {"Level7", 724, 0},  {"NoSuchLevel", 2500, 1},
        {"Level1", 14000, 3}, {"Level1", 13999, 2}, {"Level20", 5000, 2}, {"Level3", 1525, 1}, {"Level3", 1524, 0},
    };
    for (const Stars& s : stars) {
        SCOPED_TRACE(std::string(s.level) + " " + std::to_string(s.score));
        EXPECT_EQ(StarRating::rate(s.level, s.score), s.stars);
    }
}

}  // namespace
}  // namespace ruckmill
