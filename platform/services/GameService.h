// The online game service as the desktop has it: one player profile, its achievements with their unlock
// dates and a leaderboard of this computer's best rounds, kept in one file of the data folder. Every answer
// comes on a later poll than its call, as a remote service's would. Interactive sign-in asks in the engine's
// alert, waiting behind any alert already open. Absent (the default, and what headless runs use) nothing
// answers; a damaged file makes the service unavailable for the run and is left as it is.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/scene/Event.h"

namespace eng {

struct ServiceAchievement {
    std::string id;
    std::string name;
    std::string description;
    int state = 1;  // 0 unlocked, anything else still locked
    int currentSteps = 0;
    int totalSteps = 0;
    bool completed = false;
    std::time_t unlockedAt = 0;  // 0 while locked
};

struct ServiceLeaderboard {
    std::string id;
    std::string name;
};

struct ServiceScore {
    std::string playerId;
    std::string playerName;
    int64_t value = 0;
    std::string tag;
    std::time_t at = 0;
    int rank = 0;  // 1 for the best
};

struct ServicePlayer {
    std::string id;
    std::string name;
};

enum class ServiceCall { SignIn, Reload, LoadScores, Unlock, SubmitScore };
enum class ServiceScreen { Leaderboard, Achievements };
enum class ServicePresence { Absent, Local, Unavailable };

class GameService : public EngineSystem {
public:
    static constexpr const char* FILE_NAME = "GameService.txt";
    // The keys its data-reloaded answers carry.
    static constexpr const char* ACHIEVEMENTS_KEY = "achievements";
    static constexpr const char* LEADERBOARDS_KEY = "leaderboards";
    static constexpr size_t LEADERBOARD_KEPT = 10;
    static constexpr const char* SIGN_IN_TITLE = "Game service";
    static constexpr const char* SIGN_IN_MESSAGE =
        "Sign in to keep your achievements and best rounds on this computer?";
    static constexpr const char* SIGN_IN_YES = "Sign in";
    static constexpr const char* SIGN_IN_NO = "Not now";

    GameService();
    ~GameService() override;
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    static GameService& get();

    // The game's entry on the service: what achievements and leaderboards there are.
    void declare(std::vector<ServiceAchievement> achievements, std::vector<ServiceLeaderboard> leaderboards);
    // Keeps the profile in folder/FILE_NAME (made on the first write). False when the file is there but
    // cannot be read or is damaged: one log line, and the service is unavailable for the run.
    bool openLocal(const std::string& folder);
    ServicePresence presence() const { return presence_; }
    const std::string& filePath() const { return path_; }

    // Injected faults and delay: the next `times` calls of that kind fail; answers come `polls` polls late.
    void failNext(ServiceCall call, int times = 1);
    void setAnswerDelay(int polls) { delay_ = polls < 1 ? 1 : polls; }
    // The moment written as an unlock's or a round's date.
    std::function<std::time_t()> clock;

    // Settings.
    void setNoticesAtTop(bool top) { noticesAtTop_ = top; }
    bool noticesAtTop() const { return noticesAtTop_; }
    void setDebugLogging(bool on) { debugLogging_ = on; }

    // Sign-in.
    void signInSilently();
    void signInInteractively();
    // As the player signing out in the service's own screens; the profile keeps its earlier yes.
    void signOut() { signedIn_ = false; }
    bool isSignedIn() const { return signedIn_; }
    ServicePlayer localPlayer() const;
    // While held (the game covers the screen), the sign-in dialog waits to open, as it waits behind an alert;
    // one open already is taken back unanswered and asked again once the hold ends.
    void holdDialog(bool held);

    // Data.
    void reloadData();
    std::vector<ServiceAchievement> achievements() const;
    // All-time, public: the kept rounds around the player, best first.
    void loadScores(const std::string& leaderboardId);
    std::vector<ServiceScore> scores(const std::string& leaderboardId) const;

    // Reports.
    void unlockAchievement(const std::string& id, bool notice);
    void submitScore(const std::string& leaderboardId, int64_t score, const std::string& tag);

    // The service's own screens: the listener draws them.
    void showLeaderboard(const std::string& leaderboardId);
    void showAchievements();

    Event<> onSignInSucceeded;
    Event<const std::string&> onSignInFailed;
    Event<const std::vector<ServiceScore>&> onScoresLoaded;
    Event<const std::string&> onDataReloaded;
    Event<const std::string&, bool> onUnlockSucceeded;             // id, first time
    Event<const std::string&, const std::string&> onUnlockFailed;  // id, error
    Event<ServiceScreen, const std::string&> onShowScreen;
    Event<const std::string&> onUnlockNotice;  // the achievement's name

    void pollInput() override;

    // The file's text for a profile and its parse; false for anything damaged.
    struct Profile {
        bool consented = false;  // an earlier yes lets silent sign-in work
        std::map<std::string, std::time_t> unlocked;
        std::map<std::string, std::vector<ServiceScore>> boards;
    };
    static std::string format(const Profile& profile);
    static bool parse(const std::string& text, Profile& out, std::string& error);

private:
    struct Answer {
        int64_t poll;
        std::function<void()> deliver;
    };
    bool answering() const { return presence_ == ServicePresence::Local; }
    void later(std::function<void()> deliver);
    bool takeFailure(ServiceCall call);
    void signInDone(bool ok, const std::string& error);
    void save();
    void showDialog();
    static void onDialogButton(const std::string& caption);
    static void onDialogCancel();
    void dialogAnswered(bool yes);
    void debug(const std::string& line) const;

    ServicePresence presence_ = ServicePresence::Absent;
    std::string path_;
    Profile profile_;
    std::vector<ServiceAchievement> declared_;
    std::vector<ServiceLeaderboard> boards_;
    std::map<ServiceCall, int> failures_;
    std::vector<Answer> answers_;
    int64_t polls_ = 0;
    int delay_ = 1;
    bool signedIn_ = false;
    bool dialogWanted_ = false;
    bool dialogHeld_ = false;
    bool noticesAtTop_ = false;
    bool debugLogging_ = false;

    // The alert answers whoever listens; only the service whose dialog is open takes it.
    static inline GameService* s_dialogOwner = nullptr;
};

}  // namespace eng
