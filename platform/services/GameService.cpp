/*
 * Answers sign-in, achievement and leaderboard calls from one profile held in memory and mirrored
 * to a file. A call checks its conditions and changes the profile at once, but its result is
 * queued as a closure that pollInput runs on a later poll, raising the event there. Nothing is
 * answered until openLocal succeeds, and most calls also need a finished sign-in. The sign-in
 * dialog goes through static listeners on the shared alert, which find their service through the
 * one static owner pointer.
 */
#include "platform/services/GameService.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/CalendarClock.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/services/GameServiceRecords.h"

namespace eng {

using namespace service_records;

// The player's calendar, so a development start dates the records too.
GameService::GameService() : clock([] { return CalendarClock::now(); }) {}

GameService::~GameService() {
    // The alert may be gone already when the engine ends; its listeners then find no owner and do nothing.
    if (s_dialogOwner == this) s_dialogOwner = nullptr;
}

GameService& GameService::get() { return Engine::current().facility<GameService>(); }

// Replaces both lists. Only ids declared here can be unlocked or take scores; records the profile
// holds under other ids stay in it and in the file.
void GameService::declare(std::vector<ServiceAchievement> achievements, std::vector<ServiceLeaderboard> leaderboards) {
    declared_ = std::move(achievements);
    boards_ = std::move(leaderboards);
}

bool GameService::openLocal(const std::string& folder) {
    path_ = folder + "/" + FILE_NAME;
    profile_ = {};
    signedIn_ = false;
    std::string text, error;
    switch (Files::read(path_, text, error)) {
        case ReadResult::Missing:
            presence_ = ServicePresence::Local;
            return true;
        case ReadResult::Unreadable:
            break;
        case ReadResult::Read:
            if (parse(text, profile_, error)) {
                presence_ = ServicePresence::Local;
                return true;
            }
            error = path_ + ": " + error;
            break;
    }
    profile_ = {};
    // This state also makes save() return early, which is what keeps a damaged file from being
    // overwritten.
    presence_ = ServicePresence::Unavailable;
    Log::warning("game service unavailable for this run, its file is kept as it is: ", error);
    return false;
}

// Counts add up: a call with 2 and then one with 1 make the next three calls of that kind fail.
void GameService::failNext(ServiceCall call, int times) { failures_[call] += times; }

// Uses up one injected failure. Callers ask only after their presence and sign-in checks, so a
// call refused there leaves the count alone.
bool GameService::takeFailure(ServiceCall call) {
    auto it = failures_.find(call);
    if (it == failures_.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

// The due poll is fixed here: at poll 5 a delay of 3 gives poll 8. If the delay is then set to 1,
// the next call is due at poll 6 and overtakes it.
void GameService::later(std::function<void()> deliver) { answers_.push_back({polls_ + delay_, std::move(deliver)}); }

void GameService::debug(const std::string& line) const {
    if (debugLogging_) Log::info("game service: ", line);
}

ServicePlayer GameService::localPlayer() const {
    if (!signedIn_) return {};
    return {PLAYER_ID, PLAYER_NAME};
}

// --- sign-in

void GameService::signInSilently() {
    if (!answering()) return;
    debug("silent sign-in");
    if (takeFailure(ServiceCall::SignIn)) return later([this] { signInDone(false, "sign-in failed"); });
    // Consent is read at the call, not at the answer, so a yes given in between does not change
    // this result.
    bool ok = profile_.consented;
    later([this, ok] { signInDone(ok, ok ? std::string() : std::string("no earlier sign-in on this computer")); });
}

void GameService::signInInteractively() {
    if (!answering()) return;
    debug("interactive sign-in");
    if (takeFailure(ServiceCall::SignIn)) return later([this] { signInDone(false, "sign-in failed"); });
    // Wanted means still waiting to open, owner means open now; either way a second request would
    // only ask twice.
    if (dialogWanted_ || s_dialogOwner == this) return;  // the one asking already will answer this call too
    dialogWanted_ = true;
    // Shown from the poll, so it never opens inside the caller and waits for a free alert there.
}

void GameService::showDialog() {
    AlertDialog& alert = AlertDialog::get();
    if (alert.isOpen() || s_dialogOwner) return;  // behind another alert: asked again at the next poll
    dialogWanted_ = false;
    // Set before the alert is shown, so the static listeners have a service to answer through from
    // the first press.
    s_dialogOwner = this;
    // The destructor clears the owner but leaves its listeners on the alert, so any left over come
    // off before these are added.
    alert.onButton.remove(&GameService::onDialogButton);
    alert.onCancel.remove(&GameService::onDialogCancel);
    alert.onButton.add(&GameService::onDialogButton);
    alert.onCancel.add(&GameService::onDialogCancel);
    alert.show(SIGN_IN_TITLE, SIGN_IN_MESSAGE, SIGN_IN_YES, SIGN_IN_NO);
}

void GameService::onDialogButton(const std::string& caption) {
    if (GameService* s = s_dialogOwner) s->dialogAnswered(caption == SIGN_IN_YES);
}

void GameService::onDialogCancel() {
    if (GameService* s = s_dialogOwner) s->dialogAnswered(false);
}

void GameService::dialogAnswered(bool yes) {
    AlertDialog& alert = AlertDialog::get();
    // The alert is shared, so the listeners come off with the answer; buttons of later alerts are
    // not ours.
    alert.onButton.remove(&GameService::onDialogButton);
    alert.onCancel.remove(&GameService::onDialogCancel);
    s_dialogOwner = nullptr;
    // Only the first yes needs a write. A no leaves an earlier consent in place, so silent sign-in
    // still works afterwards.
    if (yes && !profile_.consented) {
        profile_.consented = true;
        save();
    }
    later([this, yes] { signInDone(yes, yes ? std::string() : std::string("the player declined")); });
}

void GameService::signInDone(bool ok, const std::string& error) {
    if (!ok) {
        debug("sign-in failed: " + error);
        onSignInFailed.raise(error);
        return;
    }
    // Set before the event, so a listener can already ask for achievements or submit a score. The
    // failure path above leaves the flag as it was. With a delay of 1, a sign-in answered at poll
    // 4 has its data events at poll 5.
    signedIn_ = true;
    debug("signed in");
    onSignInSucceeded.raise();
    // The data follows a sign-in by itself, as the remote service loads it after connecting.
    later([this] {
        onDataReloaded.raise(LEADERBOARDS_KEY);
        onDataReloaded.raise(ACHIEVEMENTS_KEY);
    });
}

// --- data

void GameService::reloadData() {
    if (!answering() || !signedIn_) return;
    // A failed reload raises no event; it shows only in the debug log.
    if (takeFailure(ServiceCall::Reload)) return debug("reload failed");
    later([this] {
        onDataReloaded.raise(LEADERBOARDS_KEY);
        onDataReloaded.raise(ACHIEVEMENTS_KEY);
    });
}

std::vector<ServiceAchievement> GameService::achievements() const {
    if (!answering() || !signedIn_) return {};
    // The declared entries are copied and the unlock dates laid over the copy. An unlocked entry
    // with 5 total steps reports 5 of 5; a locked one keeps its declared values.
    std::vector<ServiceAchievement> out = declared_;
    for (ServiceAchievement& a : out) {
        auto it = profile_.unlocked.find(a.id);
        if (it == profile_.unlocked.end()) continue;
        a.state = 0;
        a.completed = true;
        a.currentSteps = a.totalSteps;
        a.unlockedAt = it->second;
    }
    return out;
}

void GameService::loadScores(const std::string& leaderboardId) {
    if (!answering() || !signedIn_) return;
    if (takeFailure(ServiceCall::LoadScores))
        return later([this] { onScoresLoaded.raise(std::vector<ServiceScore>{}); });
    // The board is read when the answer is delivered, so a round submitted after the call is
    // included. An injected failure gives an empty list, the same as a board without rounds.
    later([this, leaderboardId] { onScoresLoaded.raise(scores(leaderboardId)); });
}

std::vector<ServiceScore> GameService::scores(const std::string& leaderboardId) const {
    auto it = profile_.boards.find(leaderboardId);
    return it == profile_.boards.end() ? std::vector<ServiceScore>{} : it->second;
}

// --- reports

void GameService::unlockAchievement(const std::string& id, bool notice) {
    if (!answering()) return;
    if (!signedIn_) return later([this, id] { onUnlockFailed.raise(id, "not signed in"); });
    if (takeFailure(ServiceCall::Unlock)) return later([this, id] { onUnlockFailed.raise(id, "unlock failed"); });
    auto known =
        std::find_if(declared_.begin(), declared_.end(), [&id](const ServiceAchievement& a) { return a.id == id; });
    // Refused before the profile is touched, so an undeclared id never reaches the file.
    if (known == declared_.end()) return later([this, id] { onUnlockFailed.raise(id, "no such achievement"); });
    // emplace keeps an existing date: unlocked at 100 and again at 200, the entry stays at 100,
    // nothing is written, and the answer is still a success, with false for first time.
    bool first = profile_.unlocked.emplace(id, clock()).second;
    if (first) save();
    // Copied, because declare() may replace the list before the answer runs.
    std::string name = known->name;
    later([this, id, first, notice, name] {
        if (first && notice) onUnlockNotice.raise(name);
        onUnlockSucceeded.raise(id, first);
    });
}

void GameService::submitScore(const std::string& leaderboardId, int64_t score, const std::string& tag) {
    if (!answering() || !signedIn_) return;
    if (takeFailure(ServiceCall::SubmitScore)) return debug("score submission failed");
    bool known = std::any_of(boards_.begin(), boards_.end(),
                             [&leaderboardId](const ServiceLeaderboard& b) { return b.id == leaderboardId; });
    // Checked before the lookup below, which would create a board for an unknown id.
    if (!known) return Log::warning("game service: no leaderboard '", leaderboardId, "'");
    std::vector<ServiceScore>& board = profile_.boards[leaderboardId];
    // A tag such as "two words" is stored as empty, since its extra word would make the score line
    // unreadable; the round itself is kept. Rank 0 is a placeholder until rankAndTrim.
    board.push_back({PLAYER_ID, PLAYER_NAME, score, isWord(tag) ? tag : std::string(), clock(), 0});
    rankAndTrim(board);
    save();
}

// --- screens

void GameService::showLeaderboard(const std::string& leaderboardId) {
    if (!answering() || !signedIn_) return;
    later([this, leaderboardId] { onShowScreen.raise(ServiceScreen::Leaderboard, leaderboardId); });
}

void GameService::showAchievements() {
    if (!answering() || !signedIn_) return;
    later([this] { onShowScreen.raise(ServiceScreen::Achievements, std::string()); });
}

// --- the frame

void GameService::pollInput() {
    // Counted before looking for due answers, so one queued between polls with a delay of 1 comes
    // now. One queued during delivery is due at the next poll at the earliest, so the loop ends.
    ++polls_;
    if (dialogWanted_) showDialog();
    // One at a time from the front: an answer may call the service again.
    for (;;) {
        auto due = std::find_if(answers_.begin(), answers_.end(), [this](const Answer& a) { return a.poll <= polls_; });
        if (due == answers_.end()) return;
        // Moved out and erased before the call: deliver() may add to answers_, which can
        // invalidate iterators. For the same reason each round searches afresh.
        std::function<void()> deliver = std::move(due->deliver);
        answers_.erase(due);
        deliver();
    }
}

// --- the file

void GameService::save() {
    if (presence_ != ServicePresence::Local) return;
    std::string folder = path_.substr(0, path_.find_last_of('/'));
    std::string error;
    // The folder must exist before the write. Each save writes the whole profile, so after a
    // failure the next one that succeeds catches up.
    if (!Files::makeFolders(folder, error) || !Files::writeAtomically(path_, format(profile_), error))
        Log::warning("game service: records kept in memory only: ", error);
}

}  // namespace eng
