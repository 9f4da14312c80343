#include "content/ui/FanfareContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/paint/Canvas.h"
#include "content/paint/CanvasTexture.h"
#include "core/GameLayers.h"
#include "pickups/FanfareModule.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/text/FontRasterizer.h"
#include "platform/time/Time.h"

namespace ruckmill::content {
namespace {

constexpr float NOTE_SIZE = 1.4f;
constexpr int NOTE_PIXELS = 256;
// Above the menu's result number, which stands right of the middle just under the centre line.
constexpr eng::Vector3 NOTE_POSITION{3.25f, 1.05f, 6.f};
constexpr float NOTE_TILT = -8.f;

// Slapped on: it comes in big, lands at its size with a small overshoot and then stays put.
class PostItSlap : public eng::Component {
public:
    static constexpr float SECONDS = 0.3f;

    void update() override {
        if (done_) return;
        t_ = std::min(SECONDS, t_ + eng::Time::deltaTime());
        float k = t_ / SECONDS;
        // Down from 2.2 to a 0.9 squash at two thirds, then back up to 1.
        float s = k < 2.f / 3.f ? 2.2f - 1.3f * (k * 1.5f) * (k * 1.5f) : 0.9f + 0.1f * (k - 2.f / 3.f) * 3.f;
        transform().setLocalScale({s, s, 1.f});
        done_ = t_ >= SECONDS;
    }

private:
    float t_ = 0.f;
    bool done_ = false;
};

Canvas paintNote(const eng::FontRasterizer* font) {
    Canvas c(NOTE_PIXELS, NOTE_PIXELS);
    const float w = NOTE_PIXELS;
    c.fillVerticalGradient(0, 0, w, w, rgb(255, 236, 110), rgb(250, 214, 60));
    // The gummed strip along the top edge.
    c.fillRect(0, 0, w, w * 0.16f, rgb(238, 206, 62));
    const Rgba ink = rgb(204, 36, 40);
    c.drawText(font, "NEW", w * 0.5f, w * 0.36f, 64, ink);
    c.drawText(font, "RECORD!", w * 0.5f, w * 0.62f, 46, ink);
    c.fillLine({w * 0.16f, w * 0.8f}, {w * 0.84f, w * 0.76f}, 6, ink);
    return c;
}

// Painted once a process; every engine that registers the content shares it.
const std::shared_ptr<eng::Texture>& noteTexture() {
    static const std::shared_ptr<eng::Texture> t = [] {
        std::unique_ptr<eng::FontRasterizer> font = eng::FontRasterizer::open(eng::FontRasterizer::defaultFontPath());
        return toTexture(paintNote(font.get()), eng::TextureWrap::Clamp);
    }();
    return t;
}

std::shared_ptr<eng::Material> plain(const std::string& name, eng::Color colour) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, name);
    m->color = colour;
    return m;
}

eng::GameObject& child(eng::GameObject& parent, const char* name, eng::Vector3 at) {
    eng::GameObject* g = parent.createChild(name);
    g->setLayer(layerNumber(GameLayer::Ui3D));
    g->transform().setLocalPosition(at);
    return *g;
}

void buildPostIt(eng::GameObject& root) {
    root.setLayer(layerNumber(GameLayer::Ui3D));
    root.transform().setLocalPosition(NOTE_POSITION);
    root.transform().setLocalEulerAngles({0.f, 0.f, NOTE_TILT});
    // A second sheet peeking out under the note, a little more askew.
    eng::GameObject& under = child(root, "Under", {0.06f, -0.05f, 0.03f});
    under.transform().setLocalEulerAngles({0.f, 0.f, 5.f});
    under.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({NOTE_SIZE, NOTE_SIZE, 0.01f}),
                                          plain("PostItUnder", {0.86f, 0.72f, 0.2f, 1.f}));
    eng::GameObject& note = child(root, "Note", {});
    auto face = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, "PostItFace");
    face->mainTexture = noteTexture();
    note.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(NOTE_SIZE, NOTE_SIZE), face);
    root.addComponent<PostItSlap>();
}

}  // namespace

void registerFanfareContent(eng::ResourceRegistry& registry) {
    // Painted with the other pictures at start: the first new record's menu entry would otherwise pay for it.
    noteTexture();
    registry.registerTemplate(std::string("Q3D/") + FanfareModule::POST_IT_TEMPLATE, &buildPostIt);
}

}  // namespace ruckmill::content
