/*
 * Links the game's events to the online game service. In awake the module builds its table of
 * score achievements and declares the game's entry; start then subscribes to the sign-in answers
 * and may sign in. A successful sign-in sets currentPlayer and normally waits for one data reload,
 * after which populate fills remainingAchievements, the list checkScore compares scores with.
 * Unlocks sent to the service stay in the two waiting lists until it answers: a success clears the
 * id, while a failed one can be sent again later.
 */
#include "services/NewCheevosModuleAndroid.h"

#include <algorithm>
#include <cstdio>

#include "core/Hubward.h"
#include "core/ads/VemoraAdManager.h"
#include "core/boot/AppSuspension.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "services/GameServiceScreens.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {
namespace {

// One row per mode that has an achievement; modeAchievementId, declareEntry and populate all read
// this table, so a new row reaches all three.
struct ModeAchievement {
    GameMode mode;
    const char* id;
    const char* name;
    const char* description;
};

constexpr ModeAchievement MODE_ACHIEVEMENTS[] = {
    {GameMode::Pointless, "mode_pointless", "Pointless", "Unlock the Pointless mode"},
    {GameMode::PrinterJam, "mode_printer_jam", "PrinterJam", "Unlock the PrinterJam mode"},
    {GameMode::Car, "mode_car", "Car", "Unlock the Car mode"},
};

// A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
// before the 2 and one before the 5, giving 1,234,567. The test for i > 0 keeps 123456 from
// starting with a comma.
std::string withThousands(int64_t v) {
    std::string digits = std::to_string(v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

// Ids count from 1 and are padded to two digits: index 0 gives score_01, index 32 gives score_33.
// Reordering the achievement table would therefore tie existing ids to other achievements.
std::string NewCheevosModuleAndroid::scoreAchievementId(size_t tableIndex) {
    char id[16];
    std::snprintf(id, sizeof id, "score_%02zu", tableIndex + 1);
    return id;
}

std::string NewCheevosModuleAndroid::modeAchievementId(GameMode mode) {
    for (const ModeAchievement& m : MODE_ACHIEVEMENTS)
        if (m.mode == mode) return m.id;
    return {};
}

// Score achievements come first, in table order and with the same ids that awake uses as keys; the
// mode achievements follow.
void NewCheevosModuleAndroid::declareEntry(eng::GameService& service) {
    std::vector<eng::ServiceAchievement> list;
    const auto& table = AchievementData::all();
    for (size_t i = 0; i < table.size(); ++i) {
        eng::ServiceAchievement a;
        a.id = scoreAchievementId(i);
        a.name = table[i].name();
        a.description = "Score " + withThousands(table[i].scoreRequired()) + " points in one round";
        list.push_back(a);
    }
    for (const ModeAchievement& m : MODE_ACHIEVEMENTS) {
        eng::ServiceAchievement a;
        a.id = m.id;
        a.name = m.name;
        a.description = m.description;
        list.push_back(a);
    }
    service.declare(std::move(list), {{LEADERBOARD_ID, "All-time best rounds"}});
}

void NewCheevosModuleAndroid::awake() {
    const auto& table = AchievementData::all();
    // These keys must match the declared ids, because populate uses them to tell score
    // achievements from mode achievements.
    for (size_t i = 0; i < table.size(); ++i) scoreAchievementData.emplace(scoreAchievementId(i), table[i]);
    declareEntry(service());
    GameServiceScreens::attachTo(gameObject());
}

void NewCheevosModuleAndroid::start() {
    eng::GameService& s = service();
    s.setNoticesAtTop(true);
    remainingAchievements.clear();
    waitingForReportingScore.clear();
    waitingForReportingModeUnlock.clear();
    s.setDebugLogging(true);
    // Subscribed before either sign-in call below, so that an answer finds its handler. The
    // removeThenAdd form keeps a repeated call from leaving a handler attached twice.
    s.onSignInSucceeded.removeThenAdd(this, &NewCheevosModuleAndroid::onSignInSucceeded);
    s.onSignInFailed.removeThenAdd(this, &NewCheevosModuleAndroid::onSignInFailed);
    s.onScoresLoaded.removeThenAdd(this, &NewCheevosModuleAndroid::onScoresLoaded);
    // Before any round the first run asks nothing; the leaderboard button asks later.
    if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) <= 0) return;
    // The flag is set by a failed sign-in and cleared by a successful one, so a player whose last
    // attempt failed is not met by the interactive sign-in at the next start.
    if (SaveManager::loadValueBool(DataKeys::GPG_AUTH))
        s.signInSilently();
    else
        s.signInInteractively();
}

void NewCheevosModuleAndroid::onDestroy() {
    // Looks the service up through the engine instead of service(), since either may already be
    // gone when the module is destroyed.
    if (eng::Engine* engine = eng::Engine::currentOrNull()) {
        if (eng::GameService* s = engine->findFacility<eng::GameService>()) {
            s->onScoresLoaded.remove(this, &NewCheevosModuleAndroid::onScoresLoaded);
            s->onSignInSucceeded.remove(this, &NewCheevosModuleAndroid::onSignInSucceeded);
            s->onSignInFailed.remove(this, &NewCheevosModuleAndroid::onSignInFailed);
            s->onDataReloaded.remove(this, &NewCheevosModuleAndroid::onDataReloaded);
        }
    }
    AbstractModule::onDestroy();
}

void NewCheevosModuleAndroid::handleEvent(const PEventPtr& thisEvent) {
    switch (thisEvent->m_event) {
        case PEvent::EnterLevelSelection:
            if (currentPlayer && !waitingForReportingModeUnlock.empty()) {
                // A copy: a quick answer may change the list under the loop.
                std::vector<std::string> pending = waitingForReportingModeUnlock;
                // Sends again the mode unlocks that have had no success answer yet, the newest
                // first.
                for (auto it = pending.rbegin(); it != pending.rend(); ++it) unlockModeAchievement(*it);
            }
            break;
        case PEvent::NewScore:
            if (auto payload = payloadAs<PostGamePEventObject>(thisEvent)) {
                // The payload has a 32-bit constructor too; a score sent through it is still a score.
                int64_t score = payload->lastGameValue != 0 ? payload->lastGameValue : payload->lastIntGameValue;
                // The unlock check runs even when signed out, against whatever populate last left
                // in remainingAchievements; only the leaderboard needs a sign-in.
                checkScore(score);
                if (service().isSignedIn()) service().submitScore(LEADERBOARD_ID, score, "");
            }
            break;
        case PEvent::LeaderboardsScreenButtonPress:
        case PEvent::GPGSShowLeaderBoard:
            openScreenOrSignIn(true);
            break;
        case PEvent::AchievementsScreenButtonPress:
            openScreenOrSignIn(false);
            break;
        case PEvent::ModeUnlocked:
            if (auto mode = payloadAs<IntPEventObject>(thisEvent)) {
                std::string id = modeAchievementId(static_cast<GameMode>(mode->m_int));
                // Without a player nothing is queued here; populate picks the mode up later
                // through Hubward::isUnlocked.
                if (!id.empty() && currentPlayer) unlockModeAchievement(id);
            }
            break;
        case PEvent::GSigninPressed:
            service().signInInteractively();
            break;
        default:
            break;
    }
}

void NewCheevosModuleAndroid::openScreenOrSignIn(bool leaderboard) {
    eng::GameService& s = service();
    // When signed out, the press only starts the sign-in. The wanted screen is not remembered, so
    // the player has to press again afterwards.
    if (!s.isSignedIn()) return s.signInInteractively();
    if (leaderboard)
        s.showLeaderboard(LEADERBOARD_ID);
    else
        s.showAchievements();
}

// --- sign-in

void NewCheevosModuleAndroid::onSignInSucceeded() {
    // Attached only after a first success, so returning to the app does not try a sign-in before
    // that.
    AppSuspension::resumingAppEvent.removeThenAdd(this, &NewCheevosModuleAndroid::onResume);
    eng::GameService& s = service();
    // A sign-in that comes back from behind an advertisement does not wait for the data.
    s.onDataReloaded.remove(this, &NewCheevosModuleAndroid::onDataReloaded);
    // The flag is used up here, so it makes only this one sign-in skip the data; the next one
    // subscribes again.
    if (VemoraAdManager::showingAd)
        VemoraAdManager::showingAd = false;
    else
        s.onDataReloaded.add(this, &NewCheevosModuleAndroid::onDataReloaded);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::GPGSAuthenticationSuccess));
    SaveManager::saveValue(DataKeys::GPG_AUTH, false);
    // From here on, mode unlocks are sent and loaded scores are looked at; both are ignored while
    // there is no player.
    currentPlayer = s.localPlayer();
    if (!developmentScreen.empty()) {
        openScreenOrSignIn(developmentScreen == "leaderboard");
        developmentScreen.clear();
    }
}

void NewCheevosModuleAndroid::onSignInFailed(const std::string& error) {
    // Only the run's first failure counts.
    service().onSignInFailed.remove(this, &NewCheevosModuleAndroid::onSignInFailed);
    eng::Log::info("game service sign-in failed: ", error);
    SaveManager::saveValue(DataKeys::GPG_AUTH, true);
}

void NewCheevosModuleAndroid::onResume() {
    // After a failed sign-in the flag is set, and coming back to the app does not try again.
    if (!service().isSignedIn() && !SaveManager::loadValueBool(DataKeys::GPG_AUTH)) service().signInSilently();
}

// --- data

void NewCheevosModuleAndroid::onDataReloaded(const std::string& key) {
    if (key != eng::GameService::ACHIEVEMENTS_KEY) return;
    eng::GameService& s = service();
    // Detached before reloadData, so the reload asked for here does not lead back into this
    // handler.
    s.onDataReloaded.remove(this, &NewCheevosModuleAndroid::onDataReloaded);
    s.reloadData();
    // The answer arrives in onScoresLoaded, which checks the player's own leaderboard score
    // against the thresholds.
    s.loadScores(LEADERBOARD_ID);
    populate(s.achievements());
}

// Rebuilds the lists from the service's own data, dropping what was waiting. Entries in state 0
// are passed over, so they are not unlocked again.
void NewCheevosModuleAndroid::populate(const std::vector<eng::ServiceAchievement>& metadata) {
    remainingAchievements.clear();
    waitingForReportingScore.clear();
    waitingForReportingModeUnlock.clear();
    for (const eng::ServiceAchievement& a : metadata) {
        if (a.state == 0) continue;
        if (scoreAchievementData.count(a.id)) {
            remainingAchievements[a.id] = a;
            continue;
        }
        // Catches up the modes unlocked while signed out.
        for (const ModeAchievement& m : MODE_ACHIEVEMENTS)
            if (a.id == m.id && Hubward::isUnlocked(m.mode)) unlockModeAchievement(a.id);
    }
}

// Catches up score achievements from a score already on the leaderboard. Only the first entry with
// the player's id is used, and a list without one changes nothing.
void NewCheevosModuleAndroid::onScoresLoaded(const std::vector<eng::ServiceScore>& scores) {
    if (scores.empty() || !currentPlayer) return;
    for (const eng::ServiceScore& entry : scores) {
        if (entry.playerId != currentPlayer->id) continue;
        checkScore(entry.value);
        return;
    }
}

// --- unlocks

void NewCheevosModuleAndroid::checkScore(int64_t score) {
    for (const auto& [id, achievement] : remainingAchievements) {
        if (achievement.state == 0) continue;
        auto data = scoreAchievementData.find(id);
        if (data != scoreAchievementData.end() && score >= data->second.scoreRequired())
            waitingForReportingScore.emplace(id, achievement);
    }
    if (waitingForReportingScore.empty()) return;
    attachUnlockHandlers();
    eng::GameService& s = service();
    std::vector<const AchievementData*> reached;
    for (const auto& [id, achievement] : waitingForReportingScore) {
        s.unlockAchievement(id, true);
        // The lookup cannot miss, because only ids found in scoreAchievementData are put on the
        // waiting list.
        reached.push_back(&scoreAchievementData.at(id));
    }
    // The list has at least one entry here, thanks to the early return above, so the result may be
    // dereferenced.
    const AchievementData* lowest = *std::min_element(
        reached.begin(), reached.end(),
        [](const AchievementData* a, const AchievementData* b) { return a->scoreRequired() < b->scoreRequired(); });
    Q3D::instantiate(POST_IT);
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::CompletedAchievement, lowest->name()));
}

void NewCheevosModuleAndroid::unlockModeAchievement(const std::string& id) {
    // An id being sent again is already listed; adding it twice would only repeat the request at
    // the next level selection.
    if (std::find(waitingForReportingModeUnlock.begin(), waitingForReportingModeUnlock.end(), id) ==
        waitingForReportingModeUnlock.end())
        waitingForReportingModeUnlock.push_back(id);
    attachUnlockHandlers();
    service().unlockAchievement(id, true);
}

// Called before each batch of unlocks, so removeThenAdd is needed to keep one answer from being
// handled several times.
void NewCheevosModuleAndroid::attachUnlockHandlers() {
    eng::GameService& s = service();
    s.onUnlockSucceeded.removeThenAdd(this, &NewCheevosModuleAndroid::onUnlockSucceeded);
    s.onUnlockFailed.removeThenAdd(this, &NewCheevosModuleAndroid::onUnlockFailed);
}

void NewCheevosModuleAndroid::detachUnlockHandlers() {
    eng::GameService& s = service();
    s.onUnlockSucceeded.remove(this, &NewCheevosModuleAndroid::onUnlockSucceeded);
    s.onUnlockFailed.remove(this, &NewCheevosModuleAndroid::onUnlockFailed);
}

// One handler serves both kinds of unlock, so the id is taken off both waiting lists. The handlers
// stay attached until both lists are empty, as other answers may still be due.
void NewCheevosModuleAndroid::onUnlockSucceeded(const std::string& id, bool /*firstTime*/) {
    std::erase(waitingForReportingModeUnlock, id);
    if (waitingForReportingScore.erase(id) > 0) remainingAchievements.erase(id);
    if (waitingForReportingScore.empty() && waitingForReportingModeUnlock.empty()) detachUnlockHandlers();
}

// A failed mode id stays in waitingForReportingModeUnlock, from where EnterLevelSelection sends it
// again.
void NewCheevosModuleAndroid::onUnlockFailed(const std::string& id, const std::string& error) {
    eng::Log::info("game service unlock of ", id, " failed: ", error);
    // It stays among the remaining ones, so the next qualifying score sends it again.
    waitingForReportingScore.erase(id);
    if (waitingForReportingScore.empty()) detachUnlockHandlers();
}

}  // namespace ruckmill
