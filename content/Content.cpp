#include "content/content.h"

#include "content/ui/UiContent.h"

namespace ruckmill::content {

void registerContent(eng::ResourceRegistry& registry) { registerUiContent(registry); }

}  // namespace ruckmill::content
