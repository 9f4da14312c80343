/*
 * Draws the leaderboard and achievement screens the game service asks for, and shows its unlock
 * notices one after another. A show event goes through openFrame, which clears the old widgets,
 * draws the frame and covers the menu; the rows follow, and their text is logged. open_ is None
 * until the frame stands, which is how openFrame tells a first opening from a page turn. Touches
 * are read in update, and close undoes it all. Notices run beside this in their own routine and
 * need no open screen.
 */
#include "services/GameServiceScreens.h"

#include <algorithm>

#include "core/Hubward.h"
#include "core/dialogs/AndroidBackButton.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/os/CivilDate.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DBackground.h"
#include "ui/q2d/Q2DDelegateButton.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {
namespace {

constexpr float TITLE_SIZE = 0.6f;
constexpr float ROW_SIZE = 0.36f;
// Drops count down from the top edge and rises up from the bottom edge, in 2D layer units.
constexpr float TITLE_DROP = 60.f;
constexpr float FIRST_ROW_DROP = 140.f;
constexpr float ROW_STEP = 42.f;
constexpr float CLOSE_INSET = 80.f;
constexpr float CLOSE_TOUCH_HALF = 70.f;
constexpr int PANEL_ORDER = 1500;  // over the menu's sprites and buttons
constexpr int CLOSE_ORDER = 1600;
constexpr float CLOSE_SCALE = 1.2f;
constexpr int NOTICE_ORDER = 1900;  // the service's own pop-up, over any card
constexpr float NOTICE_DROP = 70.f;
constexpr float NOTICE_SIZE = 0.36f;
constexpr float NOTICE_GAP = 0.3f;
constexpr float BACKGROUND_ALPHA = 0.9f;
constexpr float FADE_SECONDS = 0.2f;
// Twelve rows, 34 units apart from a first drop of 130, put the last one 504 units below the top
// edge.
constexpr size_t ACHIEVEMENTS_PER_PAGE = 12;
constexpr float PAGE_ROW_SIZE = 0.3f;
constexpr float PAGE_ROW_STEP = 34.f;
constexpr float PAGE_LABEL_RISE = 70.f;
constexpr float PAGE_BUTTON_OUT = 150.f;
const eng::Color BACKGROUND_COLOR{0.05f, 0.07f, 0.12f, 1.f};

float halfWidth() { return static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor; }
float halfHeight() { return static_cast<float>(eng::Screen::height()) * 0.5f * Hubward::screenInverseScaleFactor; }

// Puts a comma wherever a multiple of three digits remains: 1234567 gets one with six left and one
// with three left, giving 1,234,567. The sign is taken off first, or -123 would become -,123.
std::string withThousands(int64_t v) {
    std::string digits = std::to_string(v);
    bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace

// Keeps one component per object, so a repeated call does not subscribe a second set of screens.
GameServiceScreens* GameServiceScreens::attachTo(eng::GameObject& object) {
    if (auto* there = object.getComponent<GameServiceScreens>()) return there;
    return object.addComponent<GameServiceScreens>();
}

void GameServiceScreens::awake() {
    eng::GameService& s = eng::GameService::get();
    s.onShowScreen.removeThenAdd(this, &GameServiceScreens::onShowScreen);
    s.onUnlockNotice.removeThenAdd(this, &GameServiceScreens::onUnlockNotice);
}

// At shutdown the engine or the service may already be gone, so both are looked up and checked
// before unsubscribing. An open screen is closed as well, which gives the menu back.
void GameServiceScreens::onDestroy() {
    if (eng::Engine* engine = eng::Engine::currentOrNull()) {
        if (eng::GameService* s = engine->findFacility<eng::GameService>()) {
            s->onShowScreen.remove(this, &GameServiceScreens::onShowScreen);
            s->onUnlockNotice.remove(this, &GameServiceScreens::onUnlockNotice);
        }
    }
    if (isOpen()) close();
}

// The pixel square around the close button openFrame draws. Its half size of 70 against an inset
// of 80 leaves 10 units to the window's edges.
eng::Rect GameServiceScreens::closeArea() {
    float scale = Hubward::screenScaleFactor;
    float cx = static_cast<float>(eng::Screen::width()) * 0.5f + (halfWidth() - CLOSE_INSET) * scale;
    float cy = static_cast<float>(eng::Screen::height()) * 0.5f + (halfHeight() - CLOSE_INSET) * scale;
    float half = CLOSE_TOUCH_HALF * scale;
    return {cx - half, cy - half, 2.f * half, 2.f * half};
}

void GameServiceScreens::update() {
    // The menu's touch tables are held while a screen is open, so the close button is read here.
    if (!isOpen()) return;
    eng::Rect area = closeArea();
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch& t = eng::Input::getTouch(i);
        if (t.phase != eng::TouchPhase::Ended) continue;
        // Returns after the first hit, because closing or turning a page replaces the widgets the
        // other touches were aimed at.
        if (area.contains(t.position)) return close();
        // Both page areas answer even where no button is drawn, as on the first page; turnPage
        // then finds the page unchanged and does nothing.
        if (open_ == Open::Achievements && pageArea(-1).contains(t.position)) return turnPage(-1);
        if (open_ == Open::Achievements && pageArea(1).contains(t.position)) return turnPage(1);
    }
}

std::string GameServiceScreens::dateText(std::time_t when) {
    // Zero or less stands for no recorded time; other times are shown as the date in universal
    // time.
    if (when <= 0) return "-";
    return eng::CivilDates::universal(when).toString();
}

// Rank 1 with 12500 and no time reads "#1   12,500   -".
std::string GameServiceScreens::leaderboardLine(const eng::ServiceScore& score) {
    return "#" + std::to_string(score.rank) + "   " + withThousands(score.value) + "   " + dateText(score.at);
}

std::string GameServiceScreens::achievementLine(const eng::ServiceAchievement& achievement) {
    // State 0 means unlocked here, as in the count and the row colours of showAchievementsPage.
    return achievement.name + "  " + (achievement.state == 0 ? dateText(achievement.unlockedAt) : "locked");
}

void GameServiceScreens::onShowScreen(eng::ServiceScreen screen, const std::string& id) {
    eng::GameService& s = eng::GameService::get();
    if (screen == eng::ServiceScreen::Leaderboard) {
        openFrame("ALL-TIME BEST ROUNDS");
        // Set after openFrame, which takes the menu's cover only while open_ is still None.
        open_ = Open::Leaderboard;
        std::vector<eng::ServiceScore> scores = s.scores(id);
        if (scores.empty())
            addLine(NO_ROUNDS, {0.f, halfHeight() - FIRST_ROW_DROP, 0.f}, ROW_SIZE, FAlign::CENTER, FontColor::Silver);
        // Row i sits 42 units below the one before, so the third is 224 below the top edge. The
        // first score in the service's order is gold.
        for (size_t i = 0; i < scores.size(); ++i)
            addLine(leaderboardLine(scores[i]),
                    {0.f, halfHeight() - FIRST_ROW_DROP - ROW_STEP * static_cast<float>(i), 0.f}, ROW_SIZE,
                    FAlign::CENTER, i == 0 ? FontColor::Gold : FontColor::Silver);
        logLines();
        return;
    }
    // Opening the achievements starts at the first page, whatever page was shown last.
    page_ = 0;
    showAchievementsPage();
}

// Rounds up: 12 achievements make one page, 13 make two. An empty list still counts as one, so the
// label reads 1/1 and the clamp in turnPage keeps a valid range.
int GameServiceScreens::pageCount() const {
    size_t all = eng::GameService::get().achievements().size();
    return std::max(1, static_cast<int>((all + ACHIEVEMENTS_PER_PAGE - 1) / ACHIEVEMENTS_PER_PAGE));
}

void GameServiceScreens::turnPage(int by) {
    if (open_ != Open::Achievements) return;
    int next = std::clamp(page_ + by, 0, pageCount() - 1);
    // At either end the clamp returns the same page, and the screen is not rebuilt for nothing.
    if (next == page_) return;
    page_ = next;
    showAchievementsPage();
}

void GameServiceScreens::showAchievementsPage() {
    // Read anew for each page drawn, so an achievement unlocked while the screen is open shows
    // after a page turn.
    std::vector<eng::ServiceAchievement> all = eng::GameService::get().achievements();
    size_t done = static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [](const eng::ServiceAchievement& a) { return a.state == 0; }));
    openFrame("ACHIEVEMENTS " + std::to_string(done) + "/" + std::to_string(all.size()));
    open_ = Open::Achievements;
    // The font engine's characters are shared with the menu, so a page holds a dozen rows.
    size_t first = static_cast<size_t>(page_) * ACHIEVEMENTS_PER_PAGE;
    // The last page may be short: with 30 achievements the third page runs from 24 to 30.
    size_t end = std::min(all.size(), first + ACHIEVEMENTS_PER_PAGE);
    for (size_t i = first; i < end; ++i)
        addLine(achievementLine(all[i]),
                {0.f, halfHeight() - FIRST_ROW_DROP + 10.f - PAGE_ROW_STEP * static_cast<float>(i - first), 0.f},
                PAGE_ROW_SIZE, FAlign::CENTER, all[i].state == 0 ? FontColor::Gold : FontColor::Silver);
    addLine(std::to_string(page_ + 1) + "/" + std::to_string(pageCount()), {0.f, PAGE_LABEL_RISE - halfHeight(), 0.f},
            PAGE_ROW_SIZE, FAlign::CENTER, FontColor::Silver);
    if (eng::GameObject* core = Hubward::sceneObjectInstance(); core && Q2D::entityEngine()) {
        if (page_ > 0) previousButton_ = pageButton(*core, Q2DSpriteFrames::BackMiniButton, -1);
        if (page_ + 1 < pageCount()) nextButton_ = pageButton(*core, Q2DSpriteFrames::PlayMiniButton, 1);
    }
    logLines();
}

void GameServiceScreens::logLines() const {
    // What the screen shows, as the banners print theirs: scripts read it back.
    for (const std::string& line : lines_) eng::Log::info("service screen: ", line);
}

// Turns the pixel area of pageArea back into a position from the screen's centre, so the picture
// sits in the middle of what update tests. The button gets no action of its own; update does the
// turning.
Q2DDelegateButton* GameServiceScreens::pageButton(eng::GameObject& core, int frame, int direction) {
    auto* b = core.addComponent<Q2DDelegateButton>();
    b->setEntity(Q2DSpriteFrames::getFrame(frame));
    eng::Rect r = pageArea(direction);
    float scale = Hubward::screenInverseScaleFactor;
    b->setPosition({(r.x + r.width * 0.5f - static_cast<float>(eng::Screen::width()) * 0.5f) * scale,
                    (r.y + r.height * 0.5f - static_cast<float>(eng::Screen::height()) * 0.5f) * scale, 0.f});
    b->tweenIn();
    if (b->spriteEngine && b->buttonSpriteId >= 0)
        b->spriteEngine->setSpriteOrder(b->buttonSpriteId, CLOSE_ORDER, false);
    return b;
}

// Direction is -1 for the left button and 1 for the right. Each area spans 80 to 220 units from
// the middle, so the two cannot overlap.
eng::Rect GameServiceScreens::pageArea(int direction) {
    float scale = Hubward::screenScaleFactor;
    float cx =
        static_cast<float>(eng::Screen::width()) * 0.5f + static_cast<float>(direction) * PAGE_BUTTON_OUT * scale;
    float cy = static_cast<float>(eng::Screen::height()) * 0.5f + (PAGE_LABEL_RISE - halfHeight()) * scale;
    float half = CLOSE_TOUCH_HALF * scale;
    return {cx - half, cy - half, 2.f * half, 2.f * half};
}

// Called for a new screen and for each page turn. The caller sets open_ afterwards and adds its
// rows. The old widgets go first, or their handles would be overwritten and the pictures left
// standing.
void GameServiceScreens::openFrame(const std::string& title) {
    clearWidgets();
    lines_.clear();
    if (eng::GameObject* core = Hubward::sceneObjectInstance()) {
        if (Q2D::spriteEngine()) {
            auto* back = core->addComponent<Q2DBackground>();
            back->setSpriteFrame(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSolid));
            back->setColor(BACKGROUND_COLOR);
            back->fadeIn(BACKGROUND_ALPHA, FADE_SECONDS);
            if (back->spriteId >= 0) Q2D::spriteEngine()->setSpriteOrder(back->spriteId, PANEL_ORDER, false);
            background_ = back;
        }
        if (Q2D::entityEngine()) {
            auto* closeButton = core->addComponent<Q2DDelegateButton>();
            closeButton->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::CloseButton));
            closeButton->setPosition({halfWidth() - CLOSE_INSET, halfHeight() - CLOSE_INSET, 0.f});
            closeButton->setScale({CLOSE_SCALE, CLOSE_SCALE, CLOSE_SCALE});
            closeButton->setTouchMultiplier(1.5f);
            closeButton->setAction([this] { close(); });
            closeButton->tweenIn();
            if (closeButton->spriteEngine && closeButton->buttonSpriteId >= 0)
                closeButton->spriteEngine->setSpriteOrder(closeButton->buttonSpriteId, CLOSE_ORDER, false);
            closeButton_ = closeButton;
        }
    }
    addLine(title, {0.f, halfHeight() - TITLE_DROP, 0.f}, TITLE_SIZE, FAlign::CENTER, FontColor::Gold);
    // The back key closes the screen; the screen's own action comes back after.
    if (open_ == Open::None) {
        cover_.take(this, PANEL_ORDER, true);
    }
    // The handle makes a late back key do nothing once this component is gone.
    AndroidBackButton::onPressCallback = [handle = eng::Handle<GameServiceScreens>(this)] {
        if (GameServiceScreens* screens = handle.get()) screens->close();
    };
}

void GameServiceScreens::addLine(const std::string& text, eng::Vector3 at, float size, FAlign x, FontColor colour) {
    // Recorded before the string is made, so the log has the line even if nothing could be drawn.
    lines_.push_back(text);
    Q2DString* line = Q2D::createString<Q2DString>(text, at, size, x, FAlign::CENTER, colour, -1.f);
    if (line) {
        line->setOrder(PANEL_ORDER);
        line->fadeIn(0.f);
        texts_.emplace_back(line);
    }
}

void GameServiceScreens::clearWidgets() {
    for (eng::Handle<Q2DString>& h : texts_) {
        Q2DString* t = h.get();
        Q2D::safeDestroy(t);
    }
    texts_.clear();
    // The old background fades out by itself while the next one may already be fading in; the
    // handle is dropped at once so that only the new one is tracked.
    if (Q2DBackground* b = background_.get()) b->fadeOutAndDestroy(FADE_SECONDS);
    background_.reset();
    for (eng::Handle<Q2DDelegateButton>* h : {&closeButton_, &previousButton_, &nextButton_}) {
        Q2DDelegateButton* b = h->get();
        Q2D::safeDestroy(b);
        h->reset();
    }
}

void GameServiceScreens::close() {
    if (!isOpen()) return;
    // Reset first, so a second close returns early and the next openFrame takes the cover again.
    open_ = Open::None;
    clearWidgets();
    lines_.clear();
    cover_.giveBack();
}

void GameServiceScreens::onUnlockNotice(const std::string& name) {
    noticeQueue_.push_back(name);
    // Starts the routine only if none is at work. While a notice is showing, a new name can also
    // make the queue one long, but currentNotice_ is set then and the running loop picks the name
    // up.
    if (noticeQueue_.size() == 1 && currentNotice_.empty()) startRoutine(noticeRoutine(), "notice");
}

eng::Routine GameServiceScreens::noticeRoutine() {
    while (!noticeQueue_.empty()) {
        currentNotice_ = noticeQueue_.front();
        noticeQueue_.erase(noticeQueue_.begin());
        eng::Log::info("achievement notice: ", currentNotice_);
        // The notice sits 70 units in from the top or the bottom edge, as the service is set.
        float y = eng::GameService::get().noticesAtTop() ? halfHeight() - NOTICE_DROP : NOTICE_DROP - halfHeight();
        Q2DString* notice =
            Q2D::createString<Q2DString>(std::string(NOTICE_TITLE) + "\n" + currentNotice_, {0.f, y, 0.f}, NOTICE_SIZE,
                                         FAlign::CENTER, FAlign::CENTER, FontColor::Gold, -1.f);
        if (notice) notice->setOrder(NOTICE_ORDER);
        if (notice) notice->tweenAnnouncementAndRemoval({0.f, y, 0.f}, NOTICE_SECONDS);
        // The extra 0.3 seconds let one notice leave before the next appears in the same place.
        co_await eng::WaitSeconds(NOTICE_SECONDS + NOTICE_GAP);
    }
    // Cleared only once the queue is empty; this is what lets the next unlock start a new routine.
    currentNotice_.clear();
}

}  // namespace ruckmill
