// Registers the mode selection's content: the five mode cards with their unlock sparkles, the lock that sits
// on a locked card, the coin rain of the lesson's bonus and the hosts the game may link to.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

// The hosts a link may point at; the link opener refuses every other.
inline constexpr const char* LINK_HOSTS[] = {"play.google.com", "apps.apple.com"};

void registerModeCardContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
