#include "content/content.h"

#include "content/combat/CombatContent.h"
#include "content/effects/EffectContent.h"
#include "content/effects/OneShotContent.h"
#include "content/ui/AvatarContent.h"
#include "content/ui/FanfareContent.h"
#include "content/ui/ModeCardContent.h"
#include "content/ui/RewardContent.h"
#include "content/ui/ShopContent.h"
#include "content/ui/UiContent.h"
#include "content/world/WorldContent.h"

namespace ruckmill::content {

void registerContent(eng::ResourceRegistry& registry) {
    registerUiContent(registry);
    registerWorldContent(registry);
    registerEffectContent(registry);
    registerOneShotContent(registry);
    // The character and weapons; registered after the world so their templates are the ones used.
    registerCombatContent(registry);
    registerShopContent(registry);
    registerAvatarContent(registry);
    // After the shop: the cards use the shop's lock where it is there.
    registerModeCardContent(registry);
    registerFanfareContent(registry);
    // After the cards: the menu's pages join the hosts they allow.
    registerRewardContent(registry);
}

}  // namespace ruckmill::content
