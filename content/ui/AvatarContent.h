// Registers the menu character, a stylised office worker's bust with its head and upper-jaw bones and its
// keyframed clips, and the accessories it wears: shades, geek, party and fanfare glasses, a monocle, the
// party hat, the top hat and the moustache.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerAvatarContent(eng::ResourceRegistry& registry);
const std::vector<std::shared_ptr<const eng::AnimationClip>>& avatarClips();

}  // namespace ruckmill::content
