// Game-wide values; the code that uses one says where it applies.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Vector.h"

namespace ruckmill {

// Holds compile-time values in one struct without instances or state: display texts, coin amounts,
// round requirements, multipliers, durations and small integer codes. As static constexpr members
// they need no definition in a source file, and code that includes the header can use them in
// constant expressions. The texts are plain pointers to literals, so compare their contents, not
// the pointers.
struct Constants {
    static constexpr const char* CHARACTER_NAME = "Brennick";
    static constexpr const char* SHOP_TITLE = "UPGRADE?";
    // The line break is part of the text, so the title takes two lines.
    static constexpr const char* SHOP_TUTORIAL_TITLE = "USE COINS\nTO UPGRADE";
    static constexpr const char* COUNTDOWN_START_TEXT = "RUCKMILL";
    static constexpr const char* COUNTDOWN_START_TEXT_PRINTER_JAM = "DESTROY PRINTERS";
    static constexpr const char* COUNTDOWN_CAR_START_TEXT = "SMASH THE CAR";
    static constexpr const char* COUNTDOWN_MIDDLE_TEXT_NORMAL = "MAKE HIGHSCORE";
    static constexpr const char* COUNTDOWN_MIDDLE_TEXT_POINTLESS = " JUST RELAX";
    static constexpr const char* COUNTDOWN_MIDDLE_TEXT_CAR = "MAKE RECORD TIME";
    static constexpr const char* COUNTDOWN_MIDDLE_TEXT_ENDLESS = "NO TIME LIMIT";
    static constexpr const char* COUNTDOWN_FINISHING_TEXT = "GET READY";
    // The count is part of the type: a second text needs the 1 raised to 2, or the list does not
    // compile.
    static constexpr std::array<const char*, 1> TUTORIALTEXT = {"SMASH STUFF"};
    static constexpr const char* REWARD_MESSAGE_EMAIL = "THANKS!";
    static constexpr const char* NOTIFICATION_PARTYFRIDAY = "BRENNICK'S FRIDAY PARTY!";
    // Thirteen entries, so valid indices run from 0 to 12. A longer list than the declared count
    // does not compile, while a shorter one compiles and leaves zeros at the end.
    static constexpr std::array<int32_t, 13> DAILY_REWARD_AMOUNTS = {250, 350, 4000, 450, 500, 550, 600,
                                                                     650, 500, 750,  800, 850, 900};
    static constexpr int32_t FRIDAY_REWARD_AMOUNT = 1500;
    static constexpr int32_t VISIT_OUTSIDE_COIN_REWARD = 250;
    static constexpr int32_t REWARD_AMOUNT_FROM_AD = 25;
    static constexpr int32_t RICH_VALUE = 500;
    // Valid indices are 0 to 2.
    static constexpr std::array<int32_t, 3> WEAPON_ACTIVATION_COST = {240, 555, 999};
    static constexpr int32_t DAILY_REWARD_HOUR = 0;
    static constexpr int32_t NOTIFICATION_HOUR = 9;
    // As a factor, 1 leaves the multiplied value unchanged.
    static constexpr float DEFAULT_MULTIPLIER = 1.0f;
    static constexpr float MULTIPLIER_NO_COMBO = 1.0f;
    static constexpr float MULTIPLIER_MEGA_COMBO = 2.0f;
    static constexpr float MULTIPLIER_EPIC_COMBO = 3.0f;
    static constexpr float FRENZY_MULTIPLIER = 2.0f;
    static constexpr float FRENZY_DURATION = 8.0f;
    static constexpr float FRENZY_BUILDUP_TIMEOUT = 3.3f;
    static constexpr int32_t FANFARE_INT_COINS = 3;
    static constexpr int32_t FANFARE_INT_HIGHSCORE = 5;
    static constexpr int32_t SCREEN_INT_MAIN = 0;
    static constexpr int32_t SCREEN_INT_LEADERBOARDS = 1;
    // Negative, unlike the two codes above, so it must not be used as an array index.
    static constexpr int32_t SCREEN_INT_ACHIEVEMENTS = -1;
    static constexpr int32_t EFFECT_PRIORITY_DEFAULT = 1;
    static constexpr int32_t EFFECT_PRIORITY_COMBO = 2;
    static constexpr int32_t EFFECT_PRIORITY_POWERUP = 3;
    static constexpr int32_t TUTORIAL_FIRST = 1;
    static constexpr int32_t SHOP_UNLOCKED_ROUND_REQUIREMENT = 1;
    static constexpr int32_t POWERUPS_UNLOCKED_ROUND_REQUIREMENT = 1;
    static constexpr int32_t COINS_UNLOCKED_ROUND_REQUIREMENT = 1;
    static constexpr int32_t ACHIEVEMENTS_UNLOCKED_ROUND_REQUIREMENT = 1;
    static constexpr int32_t DAILYREWARDS_UNLOCKED_ROUND_REQUIREMENT = 1;
    static constexpr int32_t VEMORA_MENU_UNLOCKED_ROUND_REQUIREMENT = 1;
    // Being constexpr, this needs eng::Vector3 to stay constructible at compile time.
    static constexpr eng::Vector3 RIGHT_WING_TEXT_POSITION{290.f, -15.f, 0.f};
    // Every glyph the font test shows.
    static constexpr const char* SYMBOLS_LARGE =
        "A B C D E F G H I J K L\n\nM N O P Q R S T U V W X Y Z\n\n1 2 3 4 5 6 7 8 9 0 . , - $\n\n: ! ? + *";
};

}  // namespace ruckmill
