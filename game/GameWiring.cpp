/*
 * Joins the core object to the game's own modules and UI. The core receives its steps as
 * callables, so it can run them without naming the modules itself. One of those steps is
 * addGameModules(), which fills the core it is given with one module of each listed type.
 */
#include "game/GameWiring.h"

#include "game/boot/SplashModule.h"
#include "menus/AvatarAccessoryModule.h"
#include "menus/AvatarDiscModule.h"
#include "menus/AvatarModule.h"
#include "menus/CoinModule.h"
#include "menus/DailyRewardModule.h"
#include "menus/GearShopModule.h"
#include "menus/LevelSelectionModule.h"
#include "menus/PauseModule.h"
#include "menus/QuitConfirmModule.h"
#include "menus/RewardLotteryModule.h"
#include "menus/SwitchQ3DCameraToOrthoOnShopModule.h"
#include "menus/TutorialModule.h"
#include "menus/TutorialRewardModule.h"
#include "menus/VemoraMenuModule.h"
#include "pickups/BackgroundModule.h"
#include "pickups/CarTimerModule.h"
#include "pickups/EffectTextModule.h"
#include "pickups/FanfareModule.h"
#include "pickups/ScoreModule.h"
#include "pickups/TimerModule.h"
#include "props/PropHealth.h"
#include "round/GameModule.h"
#include "round/ScoreMultiplierModule.h"
#include "services/AdModule.h"
#include "services/AudioModule.h"
#include "services/LeaderboardsModule.h"
#include "services/NewCheevosModuleAndroid.h"
#include "services/NotificationsModule.h"
#include "services/ScreenshotModule.h"
#include "ui/ScreenUiSteps.h"

namespace ruckmill {

// Only fills in the steps and runs none of them: buildMainScene() hands them over before it adds
// the Hubward component, so nothing here may rely on a live core.
HubwardSteps gameCoreSteps() {
    HubwardSteps steps;
    // The gate time is static and outlives any one core object, so it keeps its old value until
    // something sets it back.
    steps.resetPropSoundGate = [] { PropHealth::nextAllowedAudioTime = 0.f; };
    steps.setUpScreenUi = &setUpScreenUi;
    steps.setUpWorldUi = &setUpWorldUi;
    steps.addModules = &addGameModules;
    steps.updateUi = &updateUiToolkits;
    steps.refillTouchTables = &refillTouchTables;
    return steps;
}

// Moving a line changes when that module hears every event relative to the others, so place a new
// module by whom it must follow or precede.
void addGameModules(Hubward& core) {
    core.add<SplashModule>();
    core.add<AudioModule>();
    core.add<AvatarAccessoryModule>();
    core.add<AvatarDiscModule>();
    core.add<AvatarModule>();
    core.add<BackgroundModule>();
    // FinalScoreLine looks this module up by type and prints 0 coins when it finds none, so
    // leaving it out shows there as a zero and not as an error.
    core.add<CoinModule>();
    core.add<EffectTextModule>();
    core.add<FanfareModule>();
    core.add<GameModule>();
    core.add<LeaderboardsModule>();
    core.add<NotificationsModule>();
    core.add<PauseModule>();
    core.add<RewardLotteryModule>();
    core.add<DailyRewardModule>();
    core.add<ScoreModule>();
    core.add<ScoreMultiplierModule>();
    core.add<GearShopModule>();
    core.add<CarTimerModule>();
    core.add<NewCheevosModuleAndroid>();
    core.add<TimerModule>();
    core.add<TutorialModule>();
    core.add<VemoraMenuModule>();
    core.add<ScreenshotModule>();
    core.add<TutorialRewardModule>();
    core.add<AdModule>();
    core.add<SwitchQ3DCameraToOrthoOnShopModule>();
    core.add<QuitConfirmModule>();
    core.add<LevelSelectionModule>();
}

}  // namespace ruckmill
