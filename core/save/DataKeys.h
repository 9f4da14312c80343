// The names of the saved keys.
#pragma once

namespace ruckmill {

// Gives the code that reads a saved value and the code that writes it one shared spelling of its
// key. The text identifies the entry, not the constant's name: renaming a constant leaves saves
// intact, while editing a literal leaves values stored under the old text unfound. Two constants
// with equal text would share one entry, so each literal here is distinct.
struct DataKeys {
    static constexpr const char* BOOTS = "boots";
    static constexpr const char* ROUND_COUNT = "RoundCount";
    // Coins, LastCoins and TotalCoins are separate entries, so writing one does not update the
    // other two.
    static constexpr const char* COINS = "Coins";
    static constexpr const char* LAST_COINS = "LastCoins";
    static constexpr const char* TOTAL_COINS = "TotalCoins";
    static constexpr const char* WEAPON_NAME = "WeaponName";
    static constexpr const char* ACESSORY_NAME = "AcessoryName";
    static constexpr const char* WEAPON_LEVELS = "WeaponLevels";
    static constexpr const char* INLATABLE_BAT = "InlatableBat";
    // Letter case is part of a key: as strings, "gameModeUnlocked" and "GameModeUnlocked" differ,
    // so the mixed styles here must not be evened out.
    static constexpr const char* GAME_MODE_UNLOCKED = "gameModeUnlocked";
    static constexpr const char* FPS = "fps";
    static constexpr const char* OFS = "ofs";
    static constexpr const char* AUDIO_MUTE = "AudioMute";
    static constexpr const char* NEXT_REWARD_TIME = "NextRewardTime";
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* DAYS_IN_A_ROW = "DaysInARow";
    // A daily reward found due and not yet paid; missing reads false.
    static constexpr const char* DAILY_REWARD_DUE = "DailyRewardDue";
    static constexpr const char* SETTINGS_VISITED = "SettingsVisited";
    static constexpr const char* VISITED_RATE = "visitedRate";
    static constexpr const char* VISITED_FACEBOOK = "visitedFacebook";
    static constexpr const char* VISITED_PROMO = "visitedPromo";
    static constexpr const char* TUTORIALS_REWARDER = "TutorialsRewarder";
    static constexpr const char* LAST_SCORE = "LastScore";
    static constexpr const char* HIGH_SCORE = "HighScore";
    static constexpr const char* HI_JAM = "hi_jam";
    static constexpr const char* ENDLES_SCORE = "endlesScore";
    static constexpr const char* HI_CAR = "hi_car";
    // A separate key from "LastRewardTime", despite the similar wording.
    static constexpr const char* LAST_TIME = "last_time";
    static constexpr const char* GPG_AUTH = "gpg_auth";
    static constexpr const char* COMPLETED_ACHIEVEMENTS_COUNT = "CompletedAchievementsCount";
    static constexpr const char* LAST_RANK_UP_SCORE = "LastRankUpScore";
    static constexpr const char* ALL_TIME_SCORE_TOTAL = "allTimeScoreTotal";
    // The "Ui" prefix is part of each literal from here on; nothing adds it.
    static constexpr const char* UI_SUPER_SIZE = "UiSuperSize";
    static constexpr const char* UI_DISCO = "UiDisco";
    static constexpr const char* UI_COFFEE = "UiCoffee";
    static constexpr const char* UI_FREEZE = "UiFreeze";
    static constexpr const char* UI_WATER_COOLER = "UiWaterCooler";
};

}  // namespace ruckmill
