/*
 * Registers builders under template names and holds the code they run: a card is a coloured block
 * with a painted picture on its front, the lock is a few solid boxes, and sparkles and coins are
 * particle systems. The pictures are painted when the first card is built and shared by later
 * ones, while meshes and materials are made afresh for each object. What is built here goes on the
 * Ui3D layer, and front means towards negative z.
 */
#include "content/ui/ModeCardContent.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/paint/Canvas.h"
#include "content/paint/CanvasTexture.h"
#include "core/GameLayers.h"
#include "core/lifetime/DestroyAfterDuration.h"
#include "menus/LevelSelectionModule.h"
#include "platform/app/Engine.h"
#include "platform/os/LinkOpener.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/text/FontRasterizer.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill::content {
namespace {

constexpr float CARD_W = 1.6f, CARD_H = 2.2f, CARD_D = 0.1f;
// The picture has the card's own proportions, 8 to 11, as 256 / 352 equals 1.6 / 2.2. Change both
// together or the picture looks stretched.
constexpr int FACE_W = 256, FACE_H = 352;

// A new value needs a case in paintIcon, which has no default and would draw nothing for it.
enum class Icon { Bat, Printer, Car, Cloud, Crosshair };

// The name ends the template's name and begins those of the materials. The top and bottom colours
// make the picture's gradient, and rim colours the block behind it.
struct CardRow {
    const char* name;
    const char* title;
    const char* subtitle;
    Rgba top, bottom;
    eng::Color rim;
    Icon icon;
};

// The last row is special: buildCard gives it the UnlockFps component, so a new card belongs above
// it. The order here does not follow the numbers in the names.
const CardRow CARDS[] = {
    {"LevelCard1",
     "NORMAL",
     "smash the office",
     rgb(66, 130, 220),
     rgb(24, 52, 110),
     {0.12f, 0.2f, 0.4f, 1.f},
     Icon::Bat},
    {"LevelCard2",
     "PRINTER JAM",
     "60 seconds",
     rgb(236, 92, 64),
     rgb(110, 30, 24),
     {0.4f, 0.12f, 0.1f, 1.f},
     Icon::Printer},
    {"LevelCard4",
     "BONUS CAR",
     "time attack",
     rgb(250, 180, 50),
     rgb(140, 80, 10),
     {0.45f, 0.28f, 0.05f, 1.f},
     Icon::Car},
    {"LevelCard3",
     "POINTLESS",
     "just relax",
     rgb(90, 200, 130),
     rgb(24, 90, 56),
     {0.1f, 0.35f, 0.2f, 1.f},
     Icon::Cloud},
    {LevelSelectionModule::FPS_CARD,
     "FIRST PERSON",
     "with Dunmere",
     rgb(150, 96, 220),
     rgb(50, 24, 96),
     {0.25f, 0.12f, 0.4f, 1.f},
     Icon::Crosshair},
};
// Taken from the table, so the texture array and the loops grow along with it.
constexpr size_t CARD_COUNT = sizeof(CARDS) / sizeof(CARDS[0]);

// The shapes stay within roughly 70 pixels of the given centre. Later shapes cover earlier ones,
// so the order inside a case matters.
void paintIcon(Canvas& c, Icon icon, float cx, float cy) {
    const Rgba ink = rgb(250, 248, 240);
    const Rgba shade = rgb(20, 20, 28, 0.55f);
    switch (icon) {
        case Icon::Bat:
            c.fillLine({cx - 50, cy + 50}, {cx + 40, cy - 40}, 22, ink);
            // The darker, thinner stroke overlaps the lower end of the bat and becomes its grip.
            c.fillLine({cx - 62, cy + 62}, {cx - 44, cy + 44}, 12, shade);
            break;
        case Icon::Printer:
            c.fillRoundedRect(cx - 60, cy - 20, 120, 56, 8, ink);
            c.fillRect(cx - 38, cy - 56, 76, 36, rgb(230, 230, 236));
            // Drawn after the body, which ends at cy + 36, so the sheet covers its lower edge and
            // seems to come out of it.
            c.fillRect(cx - 38, cy + 26, 76, 30, rgb(255, 255, 255));
            c.fillRect(cx - 40, cy + 4, 80, 6, shade);
            break;
        case Icon::Car:
            c.fillRoundedRect(cx - 70, cy - 10, 140, 40, 12, ink);
            c.fillRoundedRect(cx - 40, cy - 40, 80, 36, 12, ink);
            c.fillEllipse(cx - 40, cy + 32, 16, 16, shade);
            c.fillEllipse(cx + 40, cy + 32, 16, 16, shade);
            break;
        case Icon::Cloud:
            c.fillEllipse(cx - 30, cy + 6, 34, 28, ink);
            c.fillEllipse(cx + 28, cy + 4, 38, 32, ink);
            c.fillEllipse(cx, cy - 20, 34, 30, ink);
            break;
        case Icon::Crosshair:
            c.fillRing(cx, cy, 52, 42, ink);
            // The four bars run from 20 to 70 pixels from the centre, crossing the ring and
            // leaving the middle open.
            c.fillRect(cx - 70, cy - 4, 50, 8, ink);
            c.fillRect(cx + 20, cy - 4, 50, 8, ink);
            c.fillRect(cx - 4, cy - 70, 8, 50, ink);
            c.fillRect(cx - 4, cy + 20, 8, 50, ink);
            break;
    }
}

Canvas paintFace(const CardRow& row, const eng::FontRasterizer* font) {
    Canvas c(FACE_W, FACE_H);
    const float w = FACE_W, h = FACE_H;
    c.fillVerticalGradient(0, 0, w, h, row.top, row.bottom);
    c.fillRoundedRect(12, 12, w - 24, h - 24, 18, rgb(255, 255, 255, 0.12f));
    // On a height of 352 the title is placed at 49, the icon at 148 and the subtitle at 260. With
    // its reach of about 70 the icon covers 78 to 218 and stays clear of both.
    paintIcon(c, row.icon, w * 0.5f, h * 0.42f);
    c.drawText(font, row.title, w * 0.5f + 2, h * 0.14f + 2, 34, rgb(10, 10, 20, 0.6f));
    c.drawText(font, row.title, w * 0.5f, h * 0.14f, 34, rgb(255, 255, 250));
    c.drawText(font, row.subtitle, w * 0.5f, h * 0.74f, 24, rgb(240, 240, 235, 0.9f));
    return c;
}

struct Pictures {
    std::array<std::shared_ptr<eng::Texture>, CARD_COUNT> faces;
};

// Painted once a process; every engine that registers the content shares them.
const Pictures& pictures() {
    // A function-local static, so the language runs the painting once, on the first call, even if
    // several threads arrive together. The textures then stay referenced until the process ends.
    static const Pictures p = [] {
        Pictures out;
        std::unique_ptr<eng::FontRasterizer> font = eng::FontRasterizer::open(eng::FontRasterizer::defaultFontPath());
        for (size_t i = 0; i < CARD_COUNT; ++i)
            out.faces[i] = toTexture(paintFace(CARDS[i], font.get()), eng::TextureWrap::Clamp);
        return out;
    }();
    return p;
}

void onUiLayer(eng::GameObject& object) { object.setLayer(layerNumber(GameLayer::Ui3D)); }

eng::GameObject& child(eng::GameObject& parent, const char* name) {
    eng::GameObject* g = eng::GameObject::create(name);
    onUiLayer(*g);
    g->transform().setParent(&parent.transform(), false);
    return *g;
}

void addBillboards(eng::GameObject& g) {
    // Needs a current engine, because the shared particle material comes from that engine's
    // particle manager.
    g.addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
}

// Gold sparks bursting off the card when it unlocks.
void addUnlockSparkle(eng::GameObject& card) {
    eng::GameObject& g = child(card, "UnlockSparkle");
    g.transform().setLocalPosition({0.f, 0.f, -0.2f});
    eng::ParticleSettings s;
    s.maxParticles = 48;
    s.duration = 0.8f;
    s.looping = false;
    // Nothing shows until the system is started from elsewhere; then the 40 sparks come out at
    // once, as the steady rate is zero.
    s.playOnAwake = false;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {2.f, 4.f};
    s.startSize = {0.08f, 0.16f};
    s.startColor = {{1.f, 0.85f, 0.3f, 1.f}, {1.f, 1.f, 0.8f, 1.f}};
    s.gravityModifier = 0.4f;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 40}};
    s.shape = eng::EmitterShape::Sphere;
    s.shapeRadius = 0.6f;
    g.addComponent<eng::ParticleSystem>(s);
    addBillboards(g);
}

std::shared_ptr<eng::Material> faceMaterial(const std::string& name, std::shared_ptr<eng::Texture> texture) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, name);
    m->mainTexture = std::move(texture);
    return m;
}

void buildCard(size_t index, eng::GameObject& root) {
    const CardRow& row = CARDS[index];
    onUiLayer(root);
    auto body = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, std::string(row.name) + "Body");
    body->color = row.rim;
    root.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({CARD_W, CARD_H, CARD_D}), body);
    eng::GameObject& face = child(root, "Face");
    // The block's front lies at -0.05 and the picture at -0.055. The small gap keeps the two
    // surfaces from flickering through each other.
    face.transform().setLocalPosition({0.f, 0.f, -CARD_D * 0.5f - 0.005f});
    // Slightly smaller than the block, leaving a border of about 0.065 all round in the rim
    // colour.
    face.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(CARD_W * 0.92f, CARD_H * 0.94f),
                                         faceMaterial(std::string(row.name) + "Face", pictures().faces[index]));
    addUnlockSparkle(root);
    if (index == CARD_COUNT - 1) root.addComponent<UnlockFps>();
}

void addBox(eng::GameObject& parent, const char* name, eng::Vector3 at, eng::Vector3 size, eng::Color colour) {
    eng::GameObject& g = child(parent, name);
    g.transform().setLocalPosition(at);
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, name);
    m->color = colour;
    g.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box(size), m);
}

// Solid blocks rather than a picture: the lit shader draws no transparency. The card places the lock just
// in front of its own centre, so the blocks stand out on the card's face.
void buildLock(eng::GameObject& root) {
    onUiLayer(root);
    // Gives -0.09, so the lock's body spans -0.12 to -0.06 and clears the picture at -0.055 even
    // when the lock's origin is at the card's centre.
    const float z = -CARD_D * 0.5f - 0.04f;
    const eng::Color gold{1.f, 0.8f, 0.2f, 1.f}, steel{0.85f, 0.86f, 0.9f, 1.f}, dark{0.3f, 0.2f, 0.05f, 1.f};
    addBox(root, "LockBody", {0.f, -0.2f, z}, {0.36f, 0.26f, 0.06f}, gold);
    addBox(root, "LockShackleLeft", {-0.12f, -0.02f, z + 0.01f}, {0.05f, 0.16f, 0.04f}, steel);
    addBox(root, "LockShackleRight", {0.12f, -0.02f, z + 0.01f}, {0.05f, 0.16f, 0.04f}, steel);
    // The bar is 0.29 wide to end flush with the posts, whose outer edges lie at 0.12 + 0.025 on
    // both sides.
    addBox(root, "LockShackleTop", {0.f, 0.06f, z + 0.01f}, {0.29f, 0.05f, 0.04f}, steel);
    // Spans z - 0.04 to z - 0.03, which sets it directly on the body's front face.
    addBox(root, "LockKeyhole", {0.f, -0.21f, z - 0.035f}, {0.05f, 0.1f, 0.01f}, dark);
}

// Falling coins over the menu, gone once they have landed.
void buildCoinRain(eng::GameObject& root) {
    onUiLayer(root);
    root.transform().setLocalPosition({0.f, 4.f, 8.f});
    root.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
    eng::ParticleSettings s;
    // The run emits 30 coins at once and about 100 more over 2.5 seconds. The first 30 are gone
    // after 2.4 seconds at the latest, so the limit need not hold all 130.
    s.maxParticles = 120;
    s.duration = 2.5f;
    s.looping = false;
    s.playOnAwake = true;
    s.startLifetime = {1.6f, 2.4f};
    s.startSpeed = {0.5f, 2.f};
    s.startSize = {0.18f, 0.3f};
    s.startRotation = {0.f, 360.f};
    s.startColor = {{1.f, 0.78f, 0.15f, 1.f}, {1.f, 0.92f, 0.45f, 1.f}};
    s.gravityModifier = 0.5f;
    s.emissionRate = 40.f;
    s.bursts = {{0.f, 30}};
    s.shape = eng::EmitterShape::Cone;
    s.shapeRadius = 4.f;
    s.coneAngle = 10.f;
    root.addComponent<eng::ParticleSystem>(s);
    addBillboards(root);
    // Added with its own default time. The last coins may live until 2.5 + 2.4 = 4.9 seconds after
    // the start.
    root.addComponent<DestroyAfterDuration>();
}

}  // namespace

void registerModeCardContent(eng::ResourceRegistry& registry) {
    const std::string raw = Q3D::RAW_FOLDER;
    // The index is captured by value, so each builder keeps its own row after the loop has moved
    // on.
    for (size_t i = 0; i < CARD_COUNT; ++i)
        registry.registerTemplate(raw + CARDS[i].name, [i](eng::GameObject& root) { buildCard(i, root); });
    // The shop's items use the same lock; whichever content comes first makes it.
    if (!registry.exists(raw + LevelCardTag::LOCK_TEMPLATE))
        registry.registerTemplate(raw + LevelCardTag::LOCK_TEMPLATE, &buildLock);
    registry.registerTemplate("Q3D/CoinRain", &buildCoinRain);
    // With no current engine this step is skipped and just the templates are registered.
    if (eng::Engine* engine = eng::Engine::currentOrNull())
        engine->facility<eng::LinkOpener>().setAllowedHosts(
            std::vector<std::string>(std::begin(LINK_HOSTS), std::end(LINK_HOSTS)));
}

}  // namespace ruckmill::content
