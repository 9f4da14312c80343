// The prop templates: one row per prop, its parts (boxes and cylinders), its type and its health class.
#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"

namespace ruckmill::content {

// Builds the prop of that template path onto an object (also used inline by the rooms, for the door).
// False for a path that is not a prop.
bool buildProp(std::string_view path, eng::GameObject& root);

// The template paths of every prop (the replacers' variants included).
const std::vector<std::string_view>& propPaths();

}  // namespace ruckmill::content
