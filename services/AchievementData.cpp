/*
 * Builds the score table on first use and hands out one shared reference to it.
 */
#include "services/AchievementData.h"

#include <limits>

namespace ruckmill {

const std::array<AchievementData, AchievementData::COUNT>& AchievementData::all() {
    // The row order is a contract: Level1() reads index 0, Level32() index 31 and GameSmasher()
    // index 32, so a row inserted in between shifts what they return. COUNT has to grow with the
    // table. A missing row would not compile, since AchievementData has no default constructor.
    // The last row requires 2147483647, the 32-bit maximum, although scores are held in 64 bits.
    static const std::array<AchievementData, COUNT> table{{
        {"Level 1: 25k", 25'000},
        {"Level 2: 50k", 50'000},
        {"Level 3: 75k", 75'000},
        {"Level 4: 100k", 100'000},
        {"Level 5: 150k", 150'000},
        {"Level 6: 200k", 200'000},
        {"Level 7: 250k", 250'000},
        {"Level 8: 300k", 300'000},
        {"Level 9: 350k", 350'000},
        {"Level 10: 400k", 400'000},
        {"Level 11: 450k", 450'000},
        {"Level 12: 500k", 500'000},
        {"Level 13: 600k", 600'000},
        {"Level 14: 700k", 700'000},
        {"Level 15: 800k", 800'000},
        {"Level 16: 900k", 900'000},
        {"Level 17: 1M", 1'000'000},
        {"Level 18: 1.25M", 1'250'000},
        {"Level 19: 1.5M", 1'500'000},
        {"Level 20: 1.75M", 1'750'000},
        {"Level 21: 2M", 2'000'000},
        {"Level 22: 5M", 5'000'000},
        {"Level 23: 10M", 10'000'000},
        {"Level 24: 20M", 20'000'000},
        {"Level 25: 30M", 30'000'000},
        {"Level 26: 40M", 40'000'000},
        {"Level 27: 50M", 50'000'000},
        {"Level 28: 60M", 60'000'000},
        {"Level 29: 70M", 70'000'000},
        {"Level 30: 80M", 80'000'000},
        {"Level 31: 90M", 90'000'000},
        {"Level 32: 100M", 100'000'000},
        {"GameSmasher", std::numeric_limits<int32_t>::max()},
    }};
    return table;
}

}  // namespace ruckmill
