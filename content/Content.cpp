#include "content/content.h"

#include "content/ui/UiContent.h"
#include "content/world/WorldContent.h"

namespace ruckmill::content {

void registerContent(eng::ResourceRegistry& registry) {
    registerUiContent(registry);
    registerWorldContent(registry);
}

}  // namespace ruckmill::content
