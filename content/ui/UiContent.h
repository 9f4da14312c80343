// Registers the screen UI's content: the menu atlas material and the two fonts.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

// The pictures are made once a process and shared by every engine that registers them.
void registerUiContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
