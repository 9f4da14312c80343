#include "content/content.h"

#include "content/combat/CombatContent.h"
#include "content/ui/UiContent.h"

namespace ruckmill::content {

void registerContent(eng::ResourceRegistry& registry) {
    registerUiContent(registry);
    registerCombatContent(registry);
}

}  // namespace ruckmill::content
