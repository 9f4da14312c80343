// Registers the world's content: every prop template, the room layouts of the level, special, mode and
// tutorial folders, the wreck, the break pieces, the first room's back wall and the character's stand-in figure.
#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "props/PropType.h"

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerPropContent(eng::ResourceRegistry& registry);
void registerRoomContent(eng::ResourceRegistry& registry);
void registerBreakContent(eng::ResourceRegistry& registry);
// The prop's pieces and particles on death, by its template path and type.
void addPropDeaths(std::string_view path, PropType type, eng::GameObject& root);

inline void registerWorldContent(eng::ResourceRegistry& registry) {
    registerPropContent(registry);
    registerRoomContent(registry);
    registerBreakContent(registry);
}

}  // namespace ruckmill::content
