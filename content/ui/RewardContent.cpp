/*
 * Paints the reward menu's pictures, builds its three popups and machines from boxes and quads,
 * and enters them in the resource registry. The painters fill plain canvases, which are turned
 * into textures once and kept in one shared set; the template builders and the icon materials all
 * draw from that set. Registration hands the builders over as functions and makes the icon
 * materials at once, which is what triggers the painting. It ends by widening the list of hosts
 * that links may open, if an engine is running.
 */
#include "content/ui/RewardContent.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/paint/Canvas.h"
#include "content/paint/CanvasTexture.h"
#include "content/ui/ModeCardContent.h"
#include "core/GameLayers.h"
#include "core/util/TextPositionMarkers.h"
#include "menus/Clippy.h"
#include "menus/RewardLotteryModule.h"
#include "menus/VemoraMenuModule.h"
#include "platform/app/Engine.h"
#include "platform/os/LinkOpener.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/text/FontRasterizer.h"
#include "services/AdModule.h"
#include "ui/q3d/ClippyParentDestoyer.h"
#include "ui/q3d/Q3D.h"
#include "ui/q3d/Q3DEventButton.h"

namespace ruckmill::content {
namespace {

// The machine stands in front of the 3D UI camera; the reels' digits are screen text drawn over its windows.
const eng::Vector3 MACHINE_POSITION{0.f, 0.35f, 6.f};
constexpr float MACHINE_W = 3.8f, MACHINE_H = 2.f, MACHINE_D = 0.5f;
constexpr float REEL_W = 0.95f, REEL_H = 1.15f, REEL_GAP = 1.15f, REEL_Y = -0.12f;
// Pixel sizes of the painted pictures. The quads that show them take their height from the same
// ratio, so a changed size alters the shape on screen but does not stretch the picture.
constexpr int SIGN_W = 512, SIGN_H = 96;
constexpr int BUBBLE_W = 384, BUBBLE_H = 160;
constexpr int ICON_SIDE = 128;

enum class IconKind { AppStore, Email, Modifiable, Promo, Facebook, Twitter };

// The path serves as the registry key and as the material's name; the kind picks the drawing.
struct IconRow {
    const char* path;
    IconKind kind;
};
// The row order matters: the painted icons are stored by row number, and buildClippy picks its
// first picture by the fixed index 2, the Modifiable row. A row inserted before it would change
// the popup's starting icon.
const IconRow ICONS[] = {
    {Clippy::CLIPPY_MATERIAL_APPSTORE, IconKind::AppStore},     {Clippy::CLIPPY_MATERIAL_EMAIL, IconKind::Email},
    {Clippy::CLIPPY_MATERIAL_MODIFIABLE, IconKind::Modifiable}, {Clippy::CLIPPY_MATERIAL_PROMO, IconKind::Promo},
    {Clippy::CLIPPY_MATERIAL_FACEBOOK, IconKind::Facebook},     {Clippy::CLIPPY_MATERIAL_TWITTER, IconKind::Twitter},
};
constexpr size_t ICON_COUNT = sizeof(ICONS) / sizeof(ICONS[0]);

// There is no default case, so a new kind needs its own case here or its icon stays unpainted.
// Later shapes cover earlier ones, so the background tile has to come first.
Canvas paintIcon(IconKind kind, const eng::FontRasterizer* font) {
    Canvas c(ICON_SIDE, ICON_SIDE);
    const float s = ICON_SIDE, mid = s * 0.5f;
    const Rgba white = rgb(252, 252, 248);
    // The lighter panel is inset by 6 pixels on each side, 116 of the 128 wide, which leaves the
    // bare gradient as a frame.
    auto tile = [&](Rgba top, Rgba bottom) {
        c.fillVerticalGradient(0, 0, s, s, top, bottom);
        c.fillRoundedRect(6, 6, s - 12, s - 12, 20, rgb(255, 255, 255, 0.12f));
    };
    switch (kind) {
        case IconKind::AppStore:
            tile(rgb(80, 170, 250), rgb(20, 90, 200));
            c.fillTriangle({mid, 22}, {mid - 34, 100}, {mid + 34, 100}, white);
            // The second triangle points down across the first one, and together they make a
            // star-like shape.
            c.fillTriangle({mid - 40, 50}, {mid + 40, 50}, {mid, 86}, white);
            break;
        case IconKind::Email:
            tile(rgb(250, 200, 70), rgb(210, 130, 20));
            c.fillRect(24, 38, 80, 54, white);
            // The two strokes meet at (64, 70) and form the envelope's flap; they must follow the
            // white rectangle or it would hide them.
            c.fillLine({26, 40}, {mid, 70}, 6, rgb(200, 120, 20));
            c.fillLine({mid, 70}, {102, 40}, 6, rgb(200, 120, 20));
            break;
        case IconKind::Modifiable:
            tile(rgb(170, 170, 180), rgb(90, 90, 104));
            c.drawText(font, "?", mid, mid, 80, white);
            break;
        case IconKind::Promo:
            tile(rgb(170, 110, 240), rgb(70, 30, 140));
            c.fillRing(mid, mid, 40, 31, white);
            // The four bars run from 52 to 22 pixels off the centre, so they cross the ring, whose
            // radii are 40 and 31, and leave the middle open.
            c.fillRect(mid - 52, mid - 4, 30, 8, white);
            c.fillRect(mid + 22, mid - 4, 30, 8, white);
            c.fillRect(mid - 4, mid - 52, 8, 30, white);
            c.fillRect(mid - 4, mid + 22, 8, 30, white);
            break;
        case IconKind::Facebook:
            tile(rgb(70, 110, 200), rgb(30, 60, 140));
            c.drawText(font, "f", mid + 4, mid + 6, 96, white);
            break;
        case IconKind::Twitter:
            tile(rgb(110, 200, 250), rgb(40, 140, 220));
            c.fillEllipse(mid, mid + 6, 34, 24, white);
            c.fillEllipse(mid + 26, mid - 14, 14, 14, white);
            c.fillTriangle({mid - 30, mid}, {mid - 50, mid - 26}, {mid - 14, mid - 6}, white);
            break;
    }
    return c;
}

Canvas paintSign(const eng::FontRasterizer* font) {
    Canvas c(SIGN_W, SIGN_H);
    c.fillVerticalGradient(0, 0, SIGN_W, SIGN_H, rgb(250, 70, 60), rgb(150, 20, 30));
    c.fillRoundedRect(8, 8, SIGN_W - 16, SIGN_H - 16, 20, rgb(255, 255, 255, 0.14f));
    // The bulbs stand 42 pixels apart, from x = 24 to 24 + 11 * 42 = 486, which leaves nearly
    // equal ends on the 512 wide sign.
    for (int i = 0; i < 12; ++i) c.fillEllipse(24.f + i * 42.f, 12, 6, 6, rgb(255, 230, 120));
    // The dark copy, shifted by 2 pixels each way, goes first and becomes the shadow of the gold
    // text.
    c.drawText(font, "COIN LOTTERY", SIGN_W * 0.5f + 2, SIGN_H * 0.58f + 2, 54, rgb(60, 10, 10, 0.6f));
    c.drawText(font, "COIN LOTTERY", SIGN_W * 0.5f, SIGN_H * 0.58f, 54, rgb(255, 222, 90));
    return c;
}

Canvas paintBubble(const eng::FontRasterizer* font) {
    Canvas c(BUBBLE_W, BUBBLE_H);
    // Square corners: the lit shader draws no transparency.
    c.fillRect(0, 0, BUBBLE_W, BUBBLE_H, rgb(120, 80, 180));
    // Leaves 6 pixels of the darker fill showing all round as a border.
    c.fillRect(6, 6, BUBBLE_W - 12, BUBBLE_H - 12, rgb(255, 252, 230));
    c.fillRoundedRect(12, 12, BUBBLE_W - 24, BUBBLE_H - 24, 30, rgb(255, 244, 190));
    c.drawText(font, "Try our other game!", BUBBLE_W * 0.5f, BUBBLE_H * 0.36f, 34, rgb(70, 40, 120));
    c.drawText(font, "tap the icon", BUBBLE_W * 0.5f, BUBBLE_H * 0.68f, 26, rgb(120, 100, 150));
    return c;
}

// Shares the canvas size and text positions of paintBubble, so both popups can use the same quad.
Canvas paintCoinGuyBubble(const eng::FontRasterizer* font) {
    Canvas c(BUBBLE_W, BUBBLE_H);
    c.fillRect(0, 0, BUBBLE_W, BUBBLE_H, rgb(190, 130, 20));
    c.fillRect(6, 6, BUBBLE_W - 12, BUBBLE_H - 12, rgb(255, 252, 230));
    c.fillRoundedRect(12, 12, BUBBLE_W - 24, BUBBLE_H - 24, 30, rgb(255, 240, 170));
    c.drawText(font, "Free lottery spin!", BUBBLE_W * 0.5f, BUBBLE_H * 0.36f, 34, rgb(120, 70, 10));
    c.drawText(font, "watch a short break", BUBBLE_W * 0.5f, BUBBLE_H * 0.68f, 26, rgb(150, 110, 60));
    return c;
}

Canvas paintCoinGuyIcon(const eng::FontRasterizer* font) {
    Canvas c(ICON_SIDE, ICON_SIDE);
    const float s = ICON_SIDE, mid = s * 0.5f;
    c.fillVerticalGradient(0, 0, s, s, rgb(90, 200, 120), rgb(30, 120, 60));
    // Painted from the outside in: the 40 pixel disc on the 46 pixel one leaves a dark rim 6
    // pixels wide.
    c.fillEllipse(mid, mid, 46, 46, rgb(150, 100, 10));
    c.fillEllipse(mid, mid, 40, 40, rgb(255, 210, 60));
    c.fillRing(mid, mid, 34, 30, rgb(220, 160, 30));
    c.drawText(font, "$", mid, mid + 4, 60, rgb(170, 110, 10));
    return c;
}

struct Pictures {
    // Entry i belongs to row i of ICONS.
    std::array<std::shared_ptr<eng::Texture>, ICON_COUNT> icons;
    std::shared_ptr<eng::Texture> sign;
    std::shared_ptr<eng::Texture> bubble;
    std::shared_ptr<eng::Texture> coinGuyBubble;
    std::shared_ptr<eng::Texture> coinGuyIcon;
};

// Painted once a process; every engine that registers the content shares them.
const Pictures& pictures() {
    // A function-local static is initialised on the first call only, and a second thread calling
    // meanwhile waits for it. The font is needed just for painting and is released when the lambda
    // returns.
    static const Pictures p = [] {
        Pictures out;
        std::unique_ptr<eng::FontRasterizer> font = eng::FontRasterizer::open(eng::FontRasterizer::defaultFontPath());
        for (size_t i = 0; i < ICON_COUNT; ++i)
            out.icons[i] = toTexture(paintIcon(ICONS[i].kind, font.get()), eng::TextureWrap::Clamp);
        out.sign = toTexture(paintSign(font.get()), eng::TextureWrap::Clamp);
        out.bubble = toTexture(paintBubble(font.get()), eng::TextureWrap::Clamp);
        out.coinGuyBubble = toTexture(paintCoinGuyBubble(font.get()), eng::TextureWrap::Clamp);
        out.coinGuyIcon = toTexture(paintCoinGuyIcon(font.get()), eng::TextureWrap::Clamp);
        return out;
    }();
    return p;
}

// Makes a new material on each call while the texture stays shared, so recolouring one material
// leaves the others alone.
std::shared_ptr<eng::Material> texturedMaterial(const std::string& name, std::shared_ptr<eng::Texture> texture) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, name);
    m->mainTexture = std::move(texture);
    return m;
}

// The position is set after the parent and counts in the parent's space. The layer is given to
// each piece here, and each builder sets its root's own.
eng::GameObject& child(eng::GameObject& parent, const char* name, eng::Vector3 at) {
    eng::GameObject* g = eng::GameObject::create(name);
    g->setLayer(layerNumber(GameLayer::Ui3D));
    g->transform().setParent(&parent.transform(), false);
    g->transform().setLocalPosition(at);
    return *g;
}

// The position is the box's centre, so callers work out midpoints. Every box gets a material of
// its own, named like the object.
void solidBox(eng::GameObject& parent, const char* name, eng::Vector3 at, eng::Vector3 size, eng::Color colour) {
    eng::GameObject& g = child(parent, name, at);
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::SimpleLit, name);
    m->color = colour;
    g.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box(size), m);
}

// A cabinet with a lit sign, three open reel windows and a lever; the markers sit in the windows. The 3D UI
// draws over the screen text, so the windows are left open for the digits to show through.
void buildSlotMachine(eng::GameObject& root) {
    root.setLayer(layerNumber(GameLayer::Ui3D));
    root.transform().setLocalPosition(MACHINE_POSITION);
    const eng::Color red{0.78f, 0.1f, 0.14f, 1.f}, gold{1.f, 0.8f, 0.22f, 1.f};
    const float halfW = MACHINE_W * 0.5f, halfH = MACHINE_H * 0.5f;
    // With the present sizes the windows reach from -0.695 to 0.455, while the cabinet reaches
    // from -1 to 1. The top box is therefore 0.545 high and the bottom one 0.305, and with the
    // 1.15 of the windows they fill the height of 2 exactly.
    const float reelTop = REEL_Y + REEL_H * 0.5f, reelBottom = REEL_Y - REEL_H * 0.5f;
    solidBox(root, "Top", {0.f, (reelTop + halfH) * 0.5f, 0.f}, {MACHINE_W, halfH - reelTop, MACHINE_D}, red);
    solidBox(root, "Bottom", {0.f, (reelBottom - halfH) * 0.5f, 0.f}, {MACHINE_W, reelBottom + halfH, MACHINE_D}, red);
    // Columns left of each reel and right of the last.
    static const char* COLUMNS[] = {"Column0", "Column1", "Column2", "Column3"};
    // Runs along the row as the left edge of the next column: each pass fills up to the next
    // window and then skips that window's width. The column edges come out as -1.9 to -1.625,
    // -0.675 to -0.475, 0.475 to 0.675 and 1.625 to 1.9, so the outer columns are 0.275 wide and
    // the inner ones 0.2.
    float left = -halfW;
    for (int i = 0; i <= 3; ++i) {
        const float right = i < 3 ? (static_cast<float>(i) - 1.f) * REEL_GAP - REEL_W * 0.5f : halfW;
        solidBox(root, COLUMNS[i], {(left + right) * 0.5f, REEL_Y, 0.f}, {right - left, REEL_H, MACHINE_D},
                 i == 0 || i == 3 ? red : gold);
        left = right + REEL_W;
    }
    // The camera looks along positive z, so the face towards the player has the smaller z, here
    // -0.25.
    const float front = -MACHINE_D * 0.5f;
    // The strips are 0.02 deep and centred 0.01 before the front, so they lie on the face without
    // sinking in. The 0.04 shift is half their height and keeps them just outside the windows.
    solidBox(root, "TrimTop", {0.f, reelTop + 0.04f, front - 0.01f}, {MACHINE_W * 0.92f, 0.08f, 0.02f}, gold);
    solidBox(root, "TrimBottom", {0.f, reelBottom - 0.04f, front - 0.01f}, {MACHINE_W * 0.92f, 0.08f, 0.02f}, gold);
    eng::GameObject& sign = child(root, "Sign", {0.f, halfH + 0.28f, front});
    // The height follows the picture's ratio: 3.42 * 96 / 512 is about 0.64. The backing board
    // below is 0.74 high, so it shows as a narrow rim, and its face at z = -0.15 stays behind the
    // sign at -0.25.
    sign.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(MACHINE_W * 0.9f, MACHINE_W * 0.9f * SIGN_H / SIGN_W),
                                         texturedMaterial("SlotMachineSign", pictures().sign));
    solidBox(root, "SignBack", {0.f, halfH + 0.28f, 0.f}, {MACHINE_W * 0.94f, 0.74f, 0.3f}, {0.35f, 0.05f, 0.08f, 1.f});
    auto& markers = *root.addComponent<TextPositionMarkers>();
    static const char* MARKS[] = {"Marker0", "Marker1", "Marker2"};
    for (int i = 0; i < 3; ++i) {
        // Uses the same centres as the windows, x = -1.15, 0 and 1.15. They are added from left to
        // right, so a marker's index is its reel's number.
        eng::GameObject& mark = child(root, MARKS[i], {(static_cast<float>(i) - 1.f) * REEL_GAP, REEL_Y, front});
        markers.markers.push_back(&mark);
    }
    solidBox(root, "LeverArm", {halfW + 0.18f, 0.25f, 0.f}, {0.1f, 1.1f, 0.1f}, {0.75f, 0.76f, 0.8f, 1.f});
    solidBox(root, "LeverKnob", {halfW + 0.18f, 0.85f, 0.f}, {0.3f, 0.3f, 0.3f}, {0.95f, 0.2f, 0.2f, 1.f});
    // Reaches from z = -0.52 to -0.22, which sinks its back 0.03 into the cabinet so that no gap
    // shows.
    solidBox(root, "Tray", {0.f, -halfH + 0.12f, front - 0.12f}, {MACHINE_W * 0.6f, 0.16f, 0.3f}, gold);
}

// The speech bubble and the icon, which is the button: it takes the icon material and the event by
// message and takes the whole popup with it when it goes.
void buildClippy(eng::GameObject& root) {
    // Unlike the slot machine, the root gets no position here; the children are laid out around
    // its origin.
    root.setLayer(layerNumber(GameLayer::Ui3D));
    // Left of the icon, clear of the sign-in button at the bottom centre.
    eng::GameObject& bubble = child(root, "Bubble", {-1.28f, 0.45f, 0.f});
    // 1.2 * 160 / 384 gives a height of 0.5. The bubble ends at x = -0.68 and the icon begins at
    // -0.6, so they do not overlap.
    bubble.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(1.2f, 1.2f * BUBBLE_H / BUBBLE_W),
                                           texturedMaterial("ClippyBubble", pictures().bubble));
    eng::GameObject& icon = child(root, "Icon", {-0.3f, 0.45f, -0.02f});
    // Index 2 is the question mark, shown until a message brings the popup its real icon material.
    icon.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(0.6f, 0.6f),
                                         texturedMaterial("ClippyIcon", pictures().icons[2]));
    // The button starts without an event, as that too arrives by message.
    Q3D::makeEventButton(&icon, nullptr);
    icon.addComponent<ClippyParentDestoyer>();
}

// The coin guy's offer: the same popup with its own bubble and a coin for its button.
void buildCoinManClippy(eng::GameObject& root) {
    root.setLayer(layerNumber(GameLayer::Ui3D));
    // These positions and sizes repeat those in buildClippy; a layout change has to be made in
    // both for the two popups to stay alike.
    eng::GameObject& bubble = child(root, "Bubble", {-1.28f, 0.45f, 0.f});
    bubble.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(1.2f, 1.2f * BUBBLE_H / BUBBLE_W),
                                           texturedMaterial("CoinGuyBubble", pictures().coinGuyBubble));
    eng::GameObject& icon = child(root, "Icon", {-0.3f, 0.45f, -0.02f});
    icon.addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(0.6f, 0.6f),
                                         texturedMaterial("CoinGuyIcon", pictures().coinGuyIcon));
    Q3D::makeEventButton(&icon, nullptr);
    icon.addComponent<ClippyParentDestoyer>();
}

}  // namespace

void registerRewardContent(eng::ResourceRegistry& registry) {
    // The slot machine is filed under Q3D::RAW_FOLDER and the two popups under the literal "Q3D/"
    // prefix, so a lookup has to use the matching one.
    registry.registerTemplate(std::string(Q3D::RAW_FOLDER) + RewardLotteryModule::SLOT_MACHINE_TEMPLATE,
                              &buildSlotMachine);
    registry.registerTemplate(std::string("Q3D/") + VemoraMenuModule::CLIPPY_TEMPLATE, &buildClippy);
    registry.registerTemplate(std::string("Q3D/") + AdModule::COIN_GUY_TEMPLATE, &buildCoinManClippy);
    // The first call to pictures() paints the whole set here, so the builders find their textures
    // ready. The materials are new for each registry.
    for (size_t i = 0; i < ICON_COUNT; ++i)
        registry.registerAsset<eng::Material>(ICONS[i].path, texturedMaterial(ICONS[i].path, pictures().icons[i]));
    // The menu's pages join the hosts the mode cards allow.
    if (eng::Engine* engine = eng::Engine::currentOrNull()) {
        eng::LinkOpener& opener = engine->facility<eng::LinkOpener>();
        std::vector<std::string> hosts = opener.allowedHosts();
        for (const char* host : {"play.google.com", "www.facebook.com"})
            if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.emplace_back(host);
        opener.setAllowedHosts(std::move(hosts));
    }
}

}  // namespace ruckmill::content
