// The online game service's module: signs the player in, unlocks the score achievements as rounds pass their
// thresholds and the mode achievements as modes are unlocked, sends each finished round's score to the
// leaderboard, and opens the service's screens. The game runs the same without a service.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/HubwardState.h"
#include "core/bus/AbstractModule.h"
#include "platform/scene/Event.h"
#include "platform/services/GameService.h"
#include "services/AchievementData.h"

namespace ruckmill {

class NewCheevosModuleAndroid : public AbstractModule {
public:
    static constexpr const char* LEADERBOARD_ID = "leaderboard_all_time";
    static constexpr const char* POST_IT = "PostIt";
    // "score_01" to "score_32" and "score_33" for GameSmasher: the table's order is the ids' order.
    static std::string scoreAchievementId(size_t tableIndex);
    // Empty for a mode without an achievement.
    static std::string modeAchievementId(GameMode mode);
    // The game's entry on the service: its achievements and leaderboard with their names and texts.
    static void declareEntry(eng::GameService& service);

    // Development: "leaderboard" or "achievements" opens that screen at the first sign-in.
    static inline std::string developmentScreen;

    // Never raised: the local achievements that would listen to it are dormant.
    static inline eng::Event<> gameEndAchievementCheckEvent;

    std::map<std::string, AchievementData> scoreAchievementData;
    std::map<std::string, eng::ServiceAchievement> remainingAchievements;
    std::map<std::string, eng::ServiceAchievement> waitingForReportingScore;
    std::vector<std::string> waitingForReportingModeUnlock;
    std::optional<eng::ServicePlayer> currentPlayer;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void checkScore(int64_t score);
    void populate(const std::vector<eng::ServiceAchievement>& metadata);

    // The service's answers.
    void onSignInSucceeded();
    void onSignInFailed(const std::string& error);
    void onScoresLoaded(const std::vector<eng::ServiceScore>& scores);
    void onDataReloaded(const std::string& key);
    void onUnlockSucceeded(const std::string& id, bool firstTime);
    void onUnlockFailed(const std::string& id, const std::string& error);
    void onResume();

private:
    eng::GameService& service() const { return eng::GameService::get(); }
    void unlockModeAchievement(const std::string& id);
    void attachUnlockHandlers();
    void detachUnlockHandlers();
    void openScreenOrSignIn(bool leaderboard);
};

}  // namespace ruckmill
