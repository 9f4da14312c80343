#include "content/ui/UiContent.h"

#include <future>
#include <memory>
#include <string>

#include "content/paint/CanvasTexture.h"
#include "content/ui/FontBaker.h"
#include "content/ui/MenuAtlas.h"
#include "content/ui/SplashImage.h"
#include "platform/os/AllocationCounter.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"

namespace ruckmill::content {
namespace {

struct GeneratedUi {
    std::shared_ptr<eng::Texture> atlas;
    std::shared_ptr<eng::Texture> font;
    std::string fontProperties;
    std::shared_ptr<eng::Texture> splash, splashLow;
};

const GeneratedUi& generated() {
    static const GeneratedUi ui = [] {
        GeneratedUi g;
        // The atlas, the largest picture, is painted beside the others; the textures are still made here in
        // one order, as their serial numbers follow it.
        std::future<Canvas> atlas = std::async(std::launch::async, [] {
            eng::AllocationCounter::ignoreThisThread();  // a worker's allocations belong to no frame
            return paintMenuAtlas();
        });
        BakedFont font = bakeFont(FONT_PIXEL_HEIGHT);
        Canvas splash = paintSplash(1024, 512), splashLow = paintSplash(512, 256);
        // Two frames lie below the atlas's bottom edge and are read through repeat wrap.
        g.atlas = toTexture(atlas.get(), eng::TextureWrap::Repeat);
        g.font = toTexture(font.atlas, eng::TextureWrap::Clamp);
        g.fontProperties = std::move(font.properties);
        g.splash = toTexture(splash, eng::TextureWrap::Clamp);
        g.splashLow = toTexture(splashLow, eng::TextureWrap::Clamp);
        return g;
    }();
    return ui;
}

std::shared_ptr<eng::Material> uiMaterial(const std::string& name, std::shared_ptr<eng::Texture> texture) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::UnlitTextureVertexColor, name);
    m->mainTexture = std::move(texture);
    m->blend = eng::BlendMode::AlphaBlend;
    return m;
}

}  // namespace

void registerUiContent(eng::ResourceRegistry& registry) {
    const GeneratedUi& g = generated();
    registry.registerAsset<eng::Texture>("UI/MenuAtlasNew", g.atlas);
    registry.registerAsset<eng::Material>("UI/MenuAtlasNew", uiMaterial("UI/MenuAtlasNew", g.atlas));
    registry.registerAsset<eng::Texture>("vemora-splash", g.splash);
    registry.registerAsset<eng::Texture>("vemora-splash-low", g.splashLow);
    // The low-quality font keeps the same layout and picture.
    for (const char* folder : {"Font", "Font-low"}) {
        std::string f(folder);
        registry.registerText(f + "/properties", g.fontProperties);
        registry.registerAsset<eng::Texture>(f + "/texture", g.font);
        // Each folder gets its own material, so changing one font's material leaves the other's
        // alone, though both draw from the same texture.
        registry.registerAsset<eng::Material>(f + "/material", uiMaterial(f + "/material", g.font));
    }
}

}  // namespace ruckmill::content
