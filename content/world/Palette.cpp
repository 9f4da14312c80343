/*
 * Hands every caller the same lit material, so a change to it shows on everything drawn with it.
 */
#include "content/world/Palette.h"

namespace ruckmill::content {

std::shared_ptr<eng::Material> Palette::lit() {
    static const std::shared_ptr<eng::Material> material =
        std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, "World/Lit");
    return material;
}

}  // namespace ruckmill::content
