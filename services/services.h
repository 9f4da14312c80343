// Public face of the services: sound, advertisements, the online game service and the menu overlays.
#pragma once

#include "services/AchievementData.h"
#include "services/AdModule.h"
#include "services/AdServiceDesktopBreak.h"
#include "services/AudioModule.h"
#include "services/CustomChainSawAudio.h"
#include "services/CustomMinigunAudioLoopper.h"
#include "services/GameServiceScreens.h"
#include "services/LeaderboardsModule.h"
#include "services/NewCheevosModuleAndroid.h"
#include "services/NotificationsModule.h"
#include "services/PromoSettings.h"
#include "services/RewardedBreak.h"
#include "services/ScreenshotModule.h"
#include "services/VemoraScreenshot.h"
