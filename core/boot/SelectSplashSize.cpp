/*
 * Settles the texture name first, then swaps the material's texture. If the texture, renderer or
 * material is missing, nothing is replaced.
 */
#include "core/boot/SelectSplashSize.h"

#include <algorithm>

#include "platform/app/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

void SelectSplashSize::awake() {
    // A longer side of 1023 takes the suffix, 1024 does not.
    if (std::max(eng::Screen::width(), eng::Screen::height()) < 1024) tex += "-low";
    auto texture = eng::Resources::registry().loadAsset<eng::Texture>(tex);
    eng::MeshRenderer* renderer = getComponent<eng::MeshRenderer>();
    if (texture && renderer && renderer->material) renderer->material->mainTexture = texture;
}

}  // namespace ruckmill
