/*
 * Turns the rows of the shop's tables into templates for the weapons, hats and upgrades on sale. A
 * builder scales the root, hangs a "Visual" child made of coloured boxes under it, fills a shop
 * component from the row and adds its particle effects. Setting the UI layer comes last, because
 * it walks the objects that exist at that moment. Weapons borrow their shape from the round's
 * weapon table, and hats are registered twice from one model, as a shop item and as the piece a
 * character wears.
 */
#include "content/ui/ShopContent.h"

#include <memory>
#include <string>

#include "content/combat/BoxMesh.h"
#include "content/combat/WeaponTable.h"
#include "content/ui/ShopTable.h"
#include "core/GameLayers.h"
#include "core/util/MarkerObject.h"
#include "menus/GearShopItems.h"
#include "platform/app/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill::content {

namespace {

using C = eng::Color;
constexpr C LOCK_GOLD{0.95f, 0.75f, 0.2f, 1.f};
constexpr C LOCK_DARK{0.35f, 0.25f, 0.08f, 1.f};
constexpr C SPARKLE_LOW{1.f, 0.95f, 0.6f, 0.9f};
constexpr C SPARKLE_HIGH{1.f, 0.8f, 0.3f, 0.7f};
// The round's weapons are about a metre long; in the shop's row they stand a fifth of that.
constexpr float WEAPON_ITEM_SCALE = 0.2f;
// A hat crown of 0.22 comes out about 0.15 wide in the shop.
constexpr float HAT_ITEM_SCALE = 0.7f;
constexpr float UPGRADE_ITEM_SCALE = 0.11f;

// Covers the object and all its descendants, but not children added afterwards, so builders call
// it when the tree is complete.
void onUiLayer(eng::GameObject& object) {
    object.setLayer(layerNumber(GameLayer::Ui3D));
    for (eng::Transform* child : object.transform().children()) onUiLayer(child->gameObject());
}

// Centre and size are in the parent's units, so the scale of the root and of the visual applies to
// them.
eng::GameObject* part(eng::GameObject& parent, const char* name, eng::Vector3 centre, eng::Vector3 size, C colour) {
    eng::GameObject* p = parent.createChild(name);
    p->transform().setLocalPosition(centre);
    addBoxMesh(*p, name, size, colour);
    return p;
}

// Looping sparkles emit 12 a second and, living at most 0.9 seconds, stay near 11 at a time, below
// the limits used here. The others throw out their whole count at the start. Both kinds play on
// awake, so callers switch off what must not show yet.
eng::ParticleSystem* sparkles(eng::GameObject& parent, const char* name, bool looping, int count) {
    eng::GameObject* g = parent.createChild(name);
    eng::ParticleSettings s;
    s.maxParticles = count;
    s.duration = 1.f;
    s.looping = looping;
    s.playOnAwake = true;
    s.startLifetime = {0.4f, 0.9f};
    s.startSpeed = {0.05f, 0.25f};
    s.startSize = {0.03f, 0.06f};
    s.startColor = {SPARKLE_LOW, SPARKLE_HIGH};
    s.emissionRate = looping ? 12.f : 0.f;
    if (!looping) s.bursts = {{0.f, count}};
    s.shape = eng::EmitterShape::Sphere;
    s.shapeRadius = 0.08f;
    // Particles stay where they were emitted when the emitter moves, which is what lets the sweep
    // leave a trail.
    s.worldSpace = true;
    auto* p = g->addComponent<eng::ParticleSystem>(s);
    g->addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
    return p;
}

// Markers for the unlock sweep, the particles shown while chosen and the sweep's own trail.
SelectionEffect* selectionEffect(eng::GameObject& root, float top, float bottom) {
    // The top and bottom heights are in the root's units. The returned effect still needs its
    // unlockColor, which the callers set.
    eng::GameObject* fx = root.createChild("SelectionEffect");
    auto* effect = fx->addComponent<SelectionEffect>();
    eng::GameObject* t = fx->createChild("Top");
    t->transform().setLocalPosition({0, top, 0});
    t->addComponent<MarkerObject>()->myPosition = MarkerPosition::top;
    eng::GameObject* b = fx->createChild("Bottom");
    b->transform().setLocalPosition({0, bottom, 0});
    b->addComponent<MarkerObject>()->myPosition = MarkerPosition::bottom;
    eng::ParticleSystem* chosen = sparkles(*fx, "SelectedParticles", true, 16);
    // Switched off as a whole object, to be shown while the item is chosen.
    chosen->gameObject().setActive(false);
    effect->selectedParticles = &chosen->gameObject();
    eng::ParticleSystem* sweep = sparkles(*fx, "UnlockParticles", true, 24);
    // Unlike the particles above, this object stays active and just its emission is off, so
    // enabling emission is enough to start the trail.
    sweep->setEmissionEnabled(false);
    effect->unlockParticles = sweep;
    return effect;
}

// Drops the two-character prefix of the template name and looks for an exact match in the round's
// table. Returns null if there is none. A name shorter than two characters would make substr
// throw.
const WeaponRow* roundWeapon(const char* shopName) {
    std::string name = std::string(shopName).substr(2);
    for (const WeaponRow& row : weaponTable())
        if (name == row.name) return &row;
    return nullptr;
}

// The round's own weapon, its head first (the tinted part), standing up with a slight lean.
void buildWeaponItem(eng::GameObject& root, const ShopWeaponRow& shop) {
    // May be null; the fallbacks below then build a grey weapon of length 1, so the item still
    // appears.
    const WeaponRow* row = roundWeapon(shop.templateName);
    root.transform().setLocalScale({WEAPON_ITEM_SCALE, WEAPON_ITEM_SCALE, WEAPON_ITEM_SCALE});
    eng::GameObject* visual = root.createChild("Visual");
    // The parts are laid out along z, and the quarter turn about x stands them upright.
    visual->transform().setLocalRotation(eng::Quaternion::euler(90.f, 0.f, -20.f));
    float length = row ? row->length : 1.f;
    eng::Vector3 head = row ? row->headSize : eng::Vector3{0.2f, 0.2f, 0.4f};
    C headColour = row ? row->head : C{0.8f, 0.8f, 0.8f, 1.f};
    // The distance from the handle's free end to the middle of the head. With length 1 and a head
    // 0.4 deep it is 1.2: the handle then spans z -0.4 to 0.6 and the head -0.8 to -0.4, touching
    // the handle's end.
    float reach = length + head.z * 0.5f;
    // Centred on the item's origin, so the row lines up whatever the weapon's length.
    float centre = reach * 0.5f;
    part(*visual, "Head", {0, 0, -reach + centre}, head, headColour);
    part(*visual, "Handle", {0, 0, -length * 0.5f + centre}, {0.08f, 0.08f, length},
         row ? row->handle : C{0.3f, 0.3f, 0.3f, 1.f});
    auto* w = root.addComponent<GearShopWeapon>();
    w->playerPresentableName = shop.displayName;
    w->prize = shop.prize;
    w->activatePrize = shop.activatePrize;
    w->myIndex = shop.myIndex;
    w->unlockedColor = headColour;
    w->visualObject = visual;
    w->yoffset = -0.15f;
    // Half the reach up and down, in the root's upright space rather than the turned visual's. A
    // reach of 1.2 gives 0.6 each way, or 0.12 after the root's scale.
    SelectionEffect* fx = selectionEffect(root, reach * 0.5f, -reach * 0.5f);
    // The effect ends on the same colour as the unlocked head, so the two have to be kept equal.
    fx->unlockColor = headColour;
    w->effectObject = fx;
    onUiLayer(root);
}

enum class HatShape { Helmet, Horned, Cone, Brimmed, Tall, Cap, Bells, Mushroom, Crested };

// Matches whole keys, case included. A key not listed gets the plain helmet, so a new hat works
// before it has a shape of its own.
HatShape shapeOf(const std::string& key) {
    if (key == "Viking") return HatShape::Horned;
    if (key == "Santa" || key == "Wizard") return HatShape::Cone;
    if (key == "Pirate") return HatShape::Brimmed;
    if (key == "TopHat") return HatShape::Tall;
    if (key == "Vostel") return HatShape::Cap;
    if (key == "Jester") return HatShape::Bells;
    if (key == "Mushroom") return HatShape::Mushroom;
    if (key == "Samurai") return HatShape::Crested;
    return HatShape::Helmet;
}

// A hat of a few boxes about 0.2 across, sitting on its origin.
void buildHatModel(eng::GameObject& parent, const std::string& key, C colour) {
    // In each shape the first part is the one the shop tints, so it has to stay first. Hats face
    // positive z, as the cap's peak and the pirate's skull show.
    const C trim{0.95f, 0.95f, 0.9f, 1.f};
    const C gold{0.95f, 0.8f, 0.2f, 1.f};
    switch (shapeOf(key)) {
        case HatShape::Helmet:
            part(parent, "Crown", {0, 0.06f, 0}, {0.22f, 0.12f, 0.22f}, colour);
            // A little taller and deeper than the crown, so the stripe stands out instead of
            // sharing its surfaces.
            part(parent, "Stripe", {0, 0.07f, 0}, {0.04f, 0.13f, 0.23f}, trim);
            break;
        case HatShape::Horned:
            part(parent, "Crown", {0, 0.06f, 0}, {0.22f, 0.12f, 0.22f}, colour);
            part(parent, "HornLeft", {-0.14f, 0.12f, 0}, {0.05f, 0.12f, 0.05f}, trim);
            part(parent, "HornRight", {0.14f, 0.12f, 0}, {0.05f, 0.12f, 0.05f}, trim);
            break;
        case HatShape::Cone:
            // The tinted first part is the brim, and for "Santa" it is white. buildHatItem repeats
            // this exception when it picks the unlocked colour.
            part(parent, "Brim", {0, 0.02f, 0}, {0.24f, 0.04f, 0.24f}, key == "Santa" ? trim : colour);
            // The boxes shrink from 0.18 to 0.12 to 0.06 as they rise, which suggests a cone.
            part(parent, "Cone1", {0, 0.08f, 0}, {0.18f, 0.08f, 0.18f}, colour);
            part(parent, "Cone2", {0, 0.15f, 0}, {0.12f, 0.07f, 0.12f}, colour);
            part(parent, "Tip", {0, 0.21f, 0}, {0.06f, 0.06f, 0.06f}, key == "Santa" ? trim : gold);
            break;
        case HatShape::Brimmed:
            part(parent, "Brim", {0, 0.02f, 0}, {0.32f, 0.04f, 0.18f}, colour);
            part(parent, "Crown", {0, 0.07f, 0}, {0.2f, 0.08f, 0.16f}, colour);
            // The crown's front is at z 0.08 and this plate spans 0.076 to 0.086, so it is sunk in
            // slightly and still visible.
            part(parent, "Skull", {0, 0.07f, 0.081f}, {0.05f, 0.05f, 0.01f}, trim);
            break;
        case HatShape::Tall:
            part(parent, "Brim", {0, 0.01f, 0}, {0.28f, 0.02f, 0.28f}, colour);
            part(parent, "Crown", {0, 0.12f, 0}, {0.18f, 0.2f, 0.18f}, colour);
            // Wider than the crown by 0.005, just enough to show around it.
            part(parent, "Band", {0, 0.04f, 0}, {0.185f, 0.03f, 0.185f}, {0.7f, 0.1f, 0.1f, 1.f});
            break;
        case HatShape::Cap:
            part(parent, "Crown", {0, 0.05f, 0}, {0.21f, 0.1f, 0.21f}, colour);
            part(parent, "Peak", {0, 0.01f, 0.15f}, {0.2f, 0.02f, 0.12f}, colour);
            part(parent, "Button", {0, 0.11f, 0}, {0.03f, 0.02f, 0.03f}, trim);
            break;
        case HatShape::Bells:
            part(parent, "Crown", {0, 0.05f, 0}, {0.22f, 0.1f, 0.22f}, colour);
            part(parent, "PointLeft", {-0.13f, 0.12f, 0}, {0.08f, 0.08f, 0.08f}, {0.6f, 0.1f, 0.6f, 1.f});
            part(parent, "PointRight", {0.13f, 0.12f, 0}, {0.08f, 0.08f, 0.08f}, {0.6f, 0.1f, 0.6f, 1.f});
            part(parent, "BellLeft", {-0.17f, 0.18f, 0}, {0.04f, 0.04f, 0.04f}, gold);
            part(parent, "BellRight", {0.17f, 0.18f, 0}, {0.04f, 0.04f, 0.04f}, gold);
            break;
        case HatShape::Mushroom:
            part(parent, "Stem", {0, 0.03f, 0}, {0.12f, 0.06f, 0.12f}, trim);
            part(parent, "Cap", {0, 0.1f, 0}, {0.3f, 0.08f, 0.3f}, colour);
            // The cap's top is at 0.14, and the spots rest on it, up to 0.15.
            part(parent, "Spot1", {0.07f, 0.145f, 0.05f}, {0.05f, 0.01f, 0.05f}, trim);
            part(parent, "Spot2", {-0.08f, 0.145f, -0.04f}, {0.05f, 0.01f, 0.05f}, trim);
            break;
        case HatShape::Crested:
            part(parent, "Crown", {0, 0.06f, 0}, {0.22f, 0.12f, 0.22f}, colour);
            part(parent, "Flap", {0, 0.03f, -0.12f}, {0.28f, 0.06f, 0.04f}, colour);
            part(parent, "Crest", {0, 0.16f, 0.05f}, {0.2f, 0.08f, 0.02f}, gold);
            break;
    }
}

// The key, which is the template name without its two-character prefix, selects the shape and
// becomes the itemName. The same key names the wearable template in registerShopContent.
void buildHatItem(eng::GameObject& root, const ShopHatRow& hat) {
    std::string key = std::string(hat.templateName).substr(2);
    root.transform().setLocalScale({HAT_ITEM_SCALE, HAT_ITEM_SCALE, HAT_ITEM_SCALE});
    eng::GameObject* visual = root.createChild("Visual");
    // The model sits on its origin, so it is lowered by half the 0.12 height of a plain crown to
    // centre it roughly.
    visual->transform().setLocalPosition({0, -0.06f, 0});
    visual->transform().setLocalRotation(eng::Quaternion::euler(15.f, 30.f, 0.f));
    buildHatModel(*visual, key, hat.colour);
    auto* a = root.addComponent<GearShopAccessory>();
    a->playerPresentableName = hat.displayName;
    a->itemName = key;
    a->prize = hat.prize;
    // The first part is the tinted one; owned, it shows its own colour again.
    bool whiteFirst = shapeOf(key) == HatShape::Mushroom || key == "Santa";
    // Must equal the colour the first part was built with. For these two hats that is the white
    // trim of buildHatModel, so a change to the trim has to be made here as well.
    a->unlockedColor = whiteFirst ? C{0.95f, 0.95f, 0.9f, 1.f} : hat.colour;
    a->visualObject = visual;
    SelectionEffect* fx = selectionEffect(root, 0.2f, -0.05f);
    fx->unlockColor = a->unlockedColor;
    a->effectObject = fx;
    // The purchase burst.
    eng::ParticleSystem* burst = sparkles(root, "BuyParticles", false, 20);
    // The burst plays on awake, so it would go off as soon as the item is built if its object were
    // left active.
    burst->gameObject().setActive(false);
    onUiLayer(root);
}

// The upgrades' icons: a coloured block with a mark of what it powers up.
void buildUpgradeItem(eng::GameObject& root, const ShopUpgradeRow& up) {
    root.transform().setLocalScale({UPGRADE_ITEM_SCALE, UPGRADE_ITEM_SCALE, UPGRADE_ITEM_SCALE});
    eng::GameObject* visual = root.createChild("Visual");
    visual->transform().setLocalRotation(eng::Quaternion::euler(20.f, 35.f, 0.f));
    part(*visual, "Block", {}, {1.f, 1.f, 1.f}, up.colour);
    // The block's face is at 0.5 and the mark spans 0.495 to 0.545, so it is sunk in a little and
    // stands out by 0.045.
    part(*visual, "Mark", {0, 0, 0.52f}, {0.5f, 0.5f, 0.05f}, {1.f, 1.f, 1.f, 1.f});
    auto* u = root.addComponent<GearShopUpgrade>();
    u->playerPresentableName = up.displayName;
    // The full template name, prefix included, unlike the hats, whose itemName is the shortened
    // key.
    u->itemName = up.templateName;
    u->costOfLevelUp.assign(up.costOfLevelUp.begin(), up.costOfLevelUp.end());
    eng::ParticleSystem* burst = sparkles(root, "LevelParticles", false, 24);
    burst->gameObject().setActive(false);
    onUiLayer(root);
}

void buildLock(eng::GameObject& root) {
    eng::GameObject* visual = root.createChild("Visual");
    visual->transform().setLocalScale({0.08f, 0.08f, 0.08f});
    part(*visual, "Body", {0, -0.2f, 0}, {0.8f, 0.6f, 0.3f}, LOCK_GOLD);
    // Placed on the body's front face at z -0.15, so this lock faces negative z.
    part(*visual, "Keyhole", {0, -0.2f, -0.16f}, {0.12f, 0.25f, 0.02f}, LOCK_DARK);
    part(*visual, "ShackleLeft", {-0.25f, 0.25f, 0}, {0.12f, 0.4f, 0.12f}, LOCK_DARK);
    part(*visual, "ShackleRight", {0.25f, 0.25f, 0}, {0.12f, 0.4f, 0.12f}, LOCK_DARK);
    part(*visual, "ShackleTop", {0, 0.45f, 0}, {0.62f, 0.12f, 0.12f}, LOCK_DARK);
    onUiLayer(root);
}

}  // namespace

void registerShopContent(eng::ResourceRegistry& registry) {
    const std::string raw = Q3D::RAW_FOLDER;
    registry.registerTemplate("Q3D/tabButton", [](eng::GameObject& root) {
        root.addComponent<GearShopSelectButton>();
        onUiLayer(root);
    });
    registry.registerTemplate(raw + PrizeTag::LOCK_TEMPLATE, &buildLock);
    // The builders keep a reference to their row, so the shop's tables must outlive the registered
    // templates.
    for (const ShopWeaponRow& row : shopWeapons())
        registry.registerTemplate(raw + row.templateName,
                                  [&row](eng::GameObject& root) { buildWeaponItem(root, row); });
    for (const ShopHatRow& row : shopHats()) {
        registry.registerTemplate(raw + row.templateName, [&row](eng::GameObject& root) { buildHatItem(root, row); });
        // The wearable one: the round and the menu avatar put it on the character's head.
        std::string key = std::string(row.templateName).substr(2);
        // The key is captured by value because it is local to the loop body; a reference would
        // dangle by the time the builder runs. The model gets no scale, shop component or effects
        // here.
        registry.registerTemplate("Q3D/" + key, [&row, key](eng::GameObject& root) {
            buildHatModel(root, key, row.colour);
            onUiLayer(root);
        });
    }
    for (const ShopUpgradeRow& row : shopUpgrades())
        registry.registerTemplate(raw + row.templateName,
                                  [&row](eng::GameObject& root) { buildUpgradeItem(root, row); });
}

}  // namespace ruckmill::content
