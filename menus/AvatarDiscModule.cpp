/*
 * Builds the menu's disc, wings and service buttons in stages when the menu opens and takes them
 * down in stages when it closes. The handles are the shared state: a piece is made only while its
 * handle is empty, so a repeated opening event does not double it. The saved round count decides
 * how much appears, and before the first round that is the disc alone. A fanfare announced by
 * PrepareFanfare makes new buttons start disabled and puts off their bounce until FanfareOver.
 */
#include "menus/AvatarDiscModule.h"

#include "core/bus/PayloadCheck.h"
#include "core/dialogs/QuitConfirmation.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {
namespace {
int roundCount() { return SaveManager::loadValueInt(DataKeys::ROUND_COUNT); }
}  // namespace

void AvatarDiscModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            showDisc();
            if (roundCount() >= 1) {
                startRoutine(wings(), "wings");
                // With a fanfare on its way, FanfareOver starts the bounce instead.
                if (!expectingFanfare) startBounce();
                QuitConfirmation::enableQuittingWithBackButton();
            }
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            QuitConfirmation::disableQuittingWithBackButton();
            expectingFanfare = false;
            // A wings routine still waiting out its delay would otherwise create pieces after hide
            // has cleared them. This has to come before hide starts, or it would stop that too.
            stopAllRoutines();
            startRoutine(hide(), "hide");
            break;
        case PEvent::ScreenDragStarted:
            stopAllRoutines();
            setButtonsDisabled(true);
            break;
        case PEvent::ScreenSwitched:
            // Only page 0 enables the buttons again; after a switch to another page, or a payload
            // of another class, they stay as the drag left them.
            if (auto page = payloadAs<IntPEventObject>(e); page && page->m_int == 0) setButtonsDisabled(false);
            break;
        case PEvent::PrepareFanfare:
            expectingFanfare = true;
            break;
        case PEvent::FanfareOver:
            setButtonsDisabled(false);
            startBounce();
            break;
        default:
            break;
    }
}

void AvatarDiscModule::showDisc() {
    // A disc that is still there keeps the target and touch area it was given when it was made.
    if (avatarDisc.get()) return;
    bool neverPlayed = roundCount() <= 0;
    auto* disc = gameObject().addComponent<Q2DDiscButton>();
    disc->createEntity(DISC_POSITION);
    // Before the first round a tap anywhere starts it.
    if (neverPlayed) disc->setTouchRectangleSize({FIRST_ROUND_TOUCH_SIZE, FIRST_ROUND_TOUCH_SIZE});
    disc->tweenInBounce();
    // The target is chosen once, at creation. A disc made with no round played leads into the
    // game, and one made later leads to the shop.
    disc->setStateTo(neverPlayed ? HubwardState::Game : HubwardState::Shop);
    avatarDisc = disc;
}

void AvatarDiscModule::setButtonsDisabled(bool disabled) {
    // Before the first round there are no service buttons to change.
    if (roundCount() <= 0) return;
    if (Q2DEventButton* b = leaderboardsButton.get()) b->setDisabled(disabled);
    if (Q2DEventButton* b = achievementsButton.get()) b->setDisabled(disabled);
}

void AvatarDiscModule::startBounce() {
    // The count must match exactly, so the menus after one or three rounds start no bounce. The
    // delay leaves time for the buttons: opened with the menu, they appear after 0.25 + 0.25 = 0.5
    // s, and the first bounce comes at 2 s.
    if (roundCount() == BOUNCE_ROUND) startRoutine(bounceButtons(BOUNCE_DELAY), "bounce");
}

Q2DEventButton* AvatarDiscModule::makeButton(PEvent event, int frame, eng::Vector3 position) {
    auto* b = gameObject().addComponent<Q2DEventButton>();
    b->setEntity(Q2DSpriteFrames::getFrame(frame));
    b->setPosition(position);
    b->setEvent(std::make_shared<PEventObject>(event));
    b->tweenIn();
    // After a round they wait, greyed, for the fanfare to end.
    b->setDisabled(expectingFanfare);
    return b;
}

eng::Routine AvatarDiscModule::wings() {
    co_await eng::WaitSeconds(WING_DELAY);
    // Checked after the wait, so that a wing made by an earlier opening is neither made twice nor
    // slid in again.
    if (!discWingLeft.get()) {
        discWingLeft =
            Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::DiscWingLeft), WING_LEFT_POSITION, 0.f, 0);
        if (Q2DSprite* w = discWingLeft.get()) w->tweenInPosition();
    }
    if (!discWingRight.get()) {
        discWingRight =
            Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::DiscWingRight), WING_RIGHT_POSITION, 0.f, 0);
        if (Q2DSprite* w = discWingRight.get()) w->tweenInPosition();
    }
    if (roundCount() <= 0) co_return;
    co_await eng::WaitSeconds(BUTTON_DELAY);
    if (!achievementsButton.get())
        achievementsButton = makeButton(PEvent::AchievementsScreenButtonPress, Q2DSpriteFrames::DiscButtonAchievements,
                                        ACHIEVEMENTS_POSITION);
    if (!leaderboardsButton.get())
        leaderboardsButton = makeButton(PEvent::LeaderboardsScreenButtonPress, Q2DSpriteFrames::DiscButtonLeaderboards,
                                        LEADERBOARDS_POSITION);
}

eng::Routine AvatarDiscModule::bounceButtons(float delay) {
    co_await eng::WaitSeconds(delay);
    // The buttons bounce as a pair or not at all. The check is repeated after the second wait
    // because either one may have gone in the meantime.
    if (!leaderboardsButton.get() || !achievementsButton.get()) co_return;
    leaderboardsButton->Bounce();
    achievementsButton->Bounce();
    co_await eng::WaitSeconds(BOUNCE_GAP);
    if (!leaderboardsButton.get() || !achievementsButton.get()) co_return;
    leaderboardsButton->Bounce();
    achievementsButton->Bounce();
}

// Counted from the start, the buttons go at once, the wings begin to slide out at 0.1 s and are
// destroyed at 0.2 s, and the disc goes at 0.25 s. The waits are the time the tweens get to show,
// so a longer tween needs a longer wait.
eng::Routine AvatarDiscModule::hide() {
    if (Q2DEventButton* b = leaderboardsButton.get()) b->destroy();
    if (Q2DEventButton* b = achievementsButton.get()) b->destroy();
    leaderboardsButton.reset();
    achievementsButton.reset();
    if (Q2DDiscButton* disc = avatarDisc.get()) disc->tweenOutBounce();
    co_await eng::WaitSeconds(0.1f);
    if (Q2DSprite* w = discWingLeft.get()) w->tweenOutPosition();
    if (Q2DSprite* w = discWingRight.get()) w->tweenOutPosition();
    co_await eng::WaitSeconds(0.1f);
    if (Q2DSprite* w = discWingLeft.get()) w->destroy();
    if (Q2DSprite* w = discWingRight.get()) w->destroy();
    discWingLeft.reset();
    discWingRight.reset();
    co_await eng::WaitSeconds(0.05f);
    if (Q2DDiscButton* disc = avatarDisc.get()) disc->destroy();
    // The empty handle lets the next showDisc make a new disc, whose target then follows the round
    // count of that moment.
    avatarDisc.reset();
}

}  // namespace ruckmill
