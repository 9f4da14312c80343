/*
 * Puts up the menu's disc when the menu is entered or the reward lottery closes, and takes it away
 * when the menu is left or an advert succeeds. The avatarDisc handle joins the two halves:
 * showDisc() fills it, and hideDisc() animates the disc out, destroys it and empties the handle.
 */
#include "menus/AvatarDiscModule.h"

#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"

namespace ruckmill {

void AvatarDiscModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
        case PEvent::CloseRewardLottery:
            showDisc();
            break;
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            stopAllRoutines();
            startRoutine(hideDisc(), "hideDisc");
            break;
        default:
            break;
    }
}

void AvatarDiscModule::showDisc() {
    // Both show events can arrive while a disc is up; the existing one is kept.
    if (avatarDisc.get()) return;
    bool neverPlayed = SaveManager::loadValueInt(DataKeys::ROUND_COUNT) <= 0;
    auto* disc = gameObject().addComponent<Q2DDiscButton>();
    disc->createEntity(DISC_POSITION);
    // Before the first round a tap anywhere starts it.
    if (neverPlayed) disc->setTouchRectangleSize({3000.f, 3000.f});
    disc->tweenInBounce();
    disc->setStateTo(neverPlayed ? HubwardState::Game : HubwardState::Shop);
    avatarDisc = disc;
}

eng::Routine AvatarDiscModule::hideDisc() {
    Q2DDiscButton* disc = avatarDisc.get();
    if (!disc) co_return;
    disc->tweenOutBounce();
    co_await eng::WaitSeconds(HIDE_DELAY);
    // The disc may have been destroyed during the wait, so the handle is asked again.
    if (Q2DDiscButton* d = avatarDisc.get()) d->destroy();
    avatarDisc.reset();
}

}  // namespace ruckmill
