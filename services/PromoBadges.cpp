/*
 * Each enable switches one store's badge on and the other off by the build constant; an empty
 * handle is skipped.
 */
#include "services/PromoBadges.h"

#include "platform/scene/GameObject.h"

namespace ruckmill {

void SelectBadge::onEnable() {
    if (eng::GameObject* ios = iosBadge.get()) ios->setActive(RUNS_ON_IPHONE);
    if (eng::GameObject* android = androidBadge.get()) android->setActive(!RUNS_ON_IPHONE);
}

}  // namespace ruckmill
