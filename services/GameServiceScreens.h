// The game service's own screens, drawn with the game's 2D toolkit: the leaderboard of this computer's best
// rounds and the achievements with their unlock dates, each with a close button (the back key closes too),
// and the notice of a newly unlocked achievement. An open screen keeps the menu underneath from taps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/routine/RoutineTypes.h"
#include "platform/scene/Component.h"
#include "platform/services/GameService.h"
#include "services/MenuCover.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

class Q2DString;
class Q2DBackground;
class Q2DDelegateButton;

class GameServiceScreens : public eng::Component {
public:
    static constexpr float NOTICE_SECONDS = 2.5f;
    static constexpr const char* NOTICE_TITLE = "ACHIEVEMENT UNLOCKED";
    static constexpr const char* NO_ROUNDS = "NO ROUNDS YET";

    // One per object: the one there, or a new one.
    static GameServiceScreens* attachTo(eng::GameObject& object);

    void awake() override;
    void update() override;
    void onDestroy() override;

    void onShowScreen(eng::ServiceScreen screen, const std::string& id);
    void onUnlockNotice(const std::string& name);
    void close();
    // Where the close button takes taps, in screen pixels.
    static eng::Rect closeArea();
    // The achievements come a page at a time; the buttons below turn them (-1 back, 1 on).
    static eng::Rect pageArea(int direction);
    void turnPage(int by);
    int page() const { return page_; }
    int pageCount() const;

    bool isOpen() const { return open_ != Open::None; }
    bool showsLeaderboard() const { return open_ == Open::Leaderboard; }
    bool showsAchievements() const { return open_ == Open::Achievements; }
    // The lines of the open screen and of the last notice, as drawn (for tests and the log).
    const std::vector<std::string>& lines() const { return lines_; }
    // The notice showing now; notices come one after another, as the service's own pop-ups do.
    const std::string& currentNotice() const { return currentNotice_; }

    // "yyyy-MM-dd" in universal time; "-" for no date.
    static std::string dateText(std::time_t when);
    static std::string leaderboardLine(const eng::ServiceScore& score);
    static std::string achievementLine(const eng::ServiceAchievement& achievement);

private:
    enum class Open { None, Leaderboard, Achievements };
    void openFrame(const std::string& title);
    void addLine(const std::string& text, eng::Vector3 at, float size, FAlign x, FontColor colour);
    void clearWidgets();
    void showAchievementsPage();
    void logLines() const;
    Q2DDelegateButton* pageButton(eng::GameObject& core, int frame, int direction);
    eng::Routine noticeRoutine();

    Open open_ = Open::None;
    std::vector<std::string> lines_;
    std::string currentNotice_;
    std::vector<std::string> noticeQueue_;
    std::vector<eng::Handle<Q2DString>> texts_;
    eng::Handle<Q2DBackground> background_;
    eng::Handle<Q2DDelegateButton> closeButton_, previousButton_, nextButton_;
    int page_ = 0;
    std::function<void()> backOnHold_;
    MenuCover cover_;
};

}  // namespace ruckmill
