// The pickups: the door coin, the diamond, the coin burst, the four power-ups of the power-up spots and the
// double score, each a small shape that reads at a glance with a trigger the character's collector finds;
// the sparkle over coins, the gold burst of a collected coin, and the freeze's screen tint.
#include <memory>
#include <string>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/WorldContent.h"
#include "core/GameLayers.h"
#include "core/lifetime/DestroyAfterDuration.h"
#include "pickups/CoinEffects.h"
#include "pickups/CoinPickups.h"
#include "pickups/CollectableBouncyCoin.h"
#include "pickups/CollectableCoin.h"
#include "pickups/Powerups.h"
#include "platform/anim/AnimatableColor.h"
#include "platform/anim/Animation.h"
#include "platform/app/Engine.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "ui/q3d/RotateThis.h"

namespace ruckmill::content {

// The freeze tint's colour as its clip fades it.
class MaterialTint : public eng::Component, public eng::AnimatableColor {
public:
    // Reads the colour from the material on the same object, or gives white when there is no
    // renderer or no material.
    eng::Color animatedColor() const override {
        auto* r = getComponent<eng::MeshRenderer>();
        return r && r->material ? r->material->color : eng::Color{1, 1, 1, 1};
    }
    // Writes into the material itself, so the object must have one of its own: on the shared
    // Palette::lit() this would recolour the whole world. Without a renderer or material the write
    // is dropped.
    void setAnimatedColor(eng::Color c) override {
        if (auto* r = getComponent<eng::MeshRenderer>(); r && r->material) r->material->color = c;
    }
};

namespace {
using V = eng::Vector3;
using C = eng::Color;

constexpr C GOLD{1.f, 0.8f, 0.15f, 1.f};
constexpr C GOLD_DARK{0.8f, 0.55f, 0.1f, 1.f};
constexpr C DIAMOND{0.55f, 0.95f, 1.f, 1.f};
constexpr C ICE{0.7f, 0.9f, 1.f, 1.f};
constexpr C ARROW_GREEN{0.25f, 0.9f, 0.3f, 1.f};
constexpr C CUP{0.96f, 0.95f, 0.9f, 1.f};
constexpr C COFFEE{0.35f, 0.2f, 0.1f, 1.f};
constexpr C MIRROR{0.85f, 0.85f, 0.92f, 1.f};
constexpr C MIRROR_DARK{0.55f, 0.45f, 0.75f, 1.f};
constexpr C SCORE_RED{0.95f, 0.2f, 0.2f, 1.f};
// Alpha 0, so a fresh freeze plane shows nothing until its clip raises the alpha.
constexpr C FREEZE_TINT{0.6f, 0.85f, 1.f, 0.f};
constexpr float FREEZE_TINT_ALPHA = 0.35f;
// Serves as both the clip's length and the time of its last key, so the fade ends exactly with the
// clip.
constexpr float FADE_LENGTH = 0.4f;
constexpr float PICKUP_RADIUS = 0.9f;
// Used as it stands for bouncy coins; the placed coin adds 0.4 and so matches PICKUP_RADIUS.
constexpr float COIN_RADIUS = 0.5f;
// Enlarges the drawn shape and not the trigger: a coin of radius 0.45 is drawn at 0.45 * 1.7 =
// 0.765, still within its trigger of 0.9.
constexpr float LOOK_SCALE = 1.7f;

// A shape as one or more parts: each part a mesh on its own child, turned as the shape needs.
struct Part {
    // Shared between the copies of a pickup, so it must not be changed through one of them.
    std::shared_ptr<eng::Mesh> mesh;
    V at;
    V euler;
};

// Hangs one part under the look, so `at` and `euler` are in the look's space and are scaled and
// spun along with it.
eng::GameObject* addPart(eng::GameObject& parent, const char* name, const Part& p) {
    eng::GameObject* g = parent.createChild(name);
    g->transform().setLocalPosition(p.at);
    g->transform().setLocalRotation(eng::Quaternion::euler(p.euler));
    g->addComponent<eng::MeshRenderer>(p.mesh, Palette::lit());
    return g;
}

// The pickup's trigger on the layer only the collector meets, and a slow spin for its look.
eng::GameObject* pickupRoot(eng::GameObject& root, float radius) {
    // The layer goes on the root because the trigger sits there.
    root.setLayer(layerNumber(GameLayer::Pickups));
    auto* trigger = root.addComponent<eng::SphereCollider>();
    trigger->setRadius(radius);
    trigger->setTrigger(true);
    // The look is a child so that its lift, scale and spin leave the root and its trigger
    // untouched. Builders add their meshes to the returned child and their gameplay component to
    // the root.
    eng::GameObject* look = root.createChild("Look");
    look->transform().setLocalPosition({0.f, 1.f, 0.f});
    // Seen from the round's high camera: big enough to read at a glance.
    look->transform().setLocalScale({LOOK_SCALE, LOOK_SCALE, LOOK_SCALE});
    // Turns about y, so shapes are modelled around the child's origin; one placed off centre would
    // circle instead of spinning on the spot.
    look->addComponent<RotateThis>()->rotationSpeed = {0.f, 90.f, 0.f};
    return look;
}

// The dark inner disc runs from -0.06 to 0.06 and the gold one from -0.05 to 0.05, so the dark
// face stands out by 0.01 on both sides and does not fight with the gold for the same depth.
std::shared_ptr<eng::Mesh> coinMesh() {
    static const auto m = PartMesh()
                              .cylinder({0, -0.05f, 0}, 0.45f, 0.1f, GOLD, 16)
                              .cylinder({0, -0.06f, 0}, 0.3f, 0.12f, GOLD_DARK, 16)
                              .build("Coin");
    return m;
}

void buildCoin(eng::GameObject& root) {
    // 0.5 + 0.4 = 0.9, the same reach as the other pickups.
    eng::GameObject* look = pickupRoot(root, COIN_RADIUS + 0.4f);
    // Stood on its edge, facing along the run.
    addPart(*look, "Face", {coinMesh(), {}, {90.f, 0.f, 0.f}});
    // Five times the value makeBouncyCoin gives its coins.
    root.addComponent<CollectableCoin>()->coinValue = 5;
    root.addComponent<CoinEffects>();
}

void buildDiamond(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // One cube is enough, as the tilt makes the gem. Its 35.26 degrees is the angle between a
    // cube's long diagonal and a face.
    static const auto gem = PartMesh().box({}, {0.6f, 0.6f, 0.6f}, DIAMOND).build("Diamond");
    // A cube on its point reads as a gem.
    addPart(*look, "Gem", {gem, {}, {45.f, 0.f, 35.26f}});
    root.addComponent<CollectableDiamond>()->coinCount = 25;
    auto* sparkle = root.addComponent<SparkleEffect>();
    sparkle->upwardsModifier = 1.4f;
}

void buildCoinBurst(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // Four discs, each starting where the one below ends: -0.4, -0.28, -0.16 and -0.04, at 0.12
    // high. The shrinking radii and small sideways shifts make it look like a loose pile, and the
    // alternating golds keep the discs apart.
    static const auto pile = PartMesh()
                                 .cylinder({0, -0.4f, 0}, 0.45f, 0.12f, GOLD, 16)
                                 .cylinder({0.05f, -0.28f, 0}, 0.4f, 0.12f, GOLD_DARK, 16)
                                 .cylinder({-0.03f, -0.16f, 0.02f}, 0.36f, 0.12f, GOLD, 16)
                                 .cylinder({0, -0.04f, 0}, 0.3f, 0.12f, GOLD_DARK, 16)
                                 .build("CoinPile");
    addPart(*look, "Pile", {pile, {}, {}});
    root.addComponent<CollectableCoinExploder>()->coinValue = 12;
    root.addComponent<SparkleEffect>()->upwardsModifier = 1.2f;
}

// Frenzy: a mirror ball on its string.
void buildDisco(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // Six stacked bands approximate the ball: the radii go 0.2, 0.38, 0.46 and back down, and each
    // band begins at the height where the last one stops, from -0.45 up to 0.45. To change one
    // band's height, move those above it too.
    static const auto ball = PartMesh()
                                 .cylinder({0, -0.45f, 0}, 0.2f, 0.12f, MIRROR_DARK, 10)
                                 .cylinder({0, -0.33f, 0}, 0.38f, 0.15f, MIRROR, 10)
                                 .cylinder({0, -0.18f, 0}, 0.46f, 0.18f, MIRROR_DARK, 10)
                                 .cylinder({0, 0.f, 0}, 0.46f, 0.18f, MIRROR, 10)
                                 .cylinder({0, 0.18f, 0}, 0.38f, 0.15f, MIRROR_DARK, 10)
                                 .cylinder({0, 0.33f, 0}, 0.2f, 0.12f, MIRROR, 10)
                                 .box({0, 0.75f, 0}, {0.04f, 0.5f, 0.04f}, MIRROR_DARK)
                                 .build("DiscoBall");
    addPart(*look, "Ball", {ball, {}, {}});
    root.addComponent<CollectableFrenzy>();
}

// Double size: a green arrow pointing up.
void buildSizeMultiplier(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // The head is three bars narrowing from 0.8 to 0.54 to 0.28. Each overlaps the part below it
    // slightly, the shaft's top at 0.15 reaching past the first bar's bottom at 0.12, so no gap
    // shows between the steps.
    static const auto arrow = PartMesh()
                                  .box({0, -0.2f, 0}, {0.24f, 0.7f, 0.24f}, ARROW_GREEN)
                                  .box({0, 0.2f, 0}, {0.8f, 0.16f, 0.3f}, ARROW_GREEN)
                                  .box({0, 0.34f, 0}, {0.54f, 0.14f, 0.3f}, ARROW_GREEN)
                                  .box({0, 0.47f, 0}, {0.28f, 0.14f, 0.3f}, ARROW_GREEN)
                                  .build("GrowthArrow");
    addPart(*look, "Arrow", {arrow, {}, {}});
    root.addComponent<CollectableDoubleSize>();
}

// Freeze: a six-armed snowflake.
void buildWatch(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // A full arm through the centre with a crossbar near both ends, so one mesh gives two of the
    // six points.
    static const auto arm = PartMesh()
                                .box({}, {0.1f, 1.0f, 0.1f}, ICE)
                                .box({0, 0.32f, 0}, {0.34f, 0.07f, 0.08f}, ICE)
                                .box({0, -0.32f, 0}, {0.34f, 0.07f, 0.08f}, ICE)
                                .build("SnowflakeArm");
    // Three arms make six points because each runs through the centre; a fourth at 180 degrees
    // would lie exactly on the first.
    for (float angle : {0.f, 60.f, 120.f}) addPart(*look, "Arm", {arm, {}, {0.f, 0.f, angle}});
    root.addComponent<CollectableBonusTime>();
}

// Double speed: a cup of coffee.
void buildCoffeePot(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // The cup's top is at -0.35 + 0.6 = 0.25 and the coffee's at 0.22 + 0.04 = 0.26. The cup is a
    // solid cylinder, so the coffee has to rise above its cap to be seen.
    static const auto cup = PartMesh()
                                .cylinder({0, -0.35f, 0}, 0.3f, 0.6f, CUP, 12)
                                .cylinder({0, 0.22f, 0}, 0.26f, 0.04f, COFFEE, 12)
                                .box({0.38f, -0.05f, 0}, {0.12f, 0.34f, 0.08f}, CUP)
                                .box({0, -0.38f, 0}, {0.8f, 0.04f, 0.8f}, CUP)
                                .build("CoffeeCup");
    addPart(*look, "Cup", {cup, {}, {}});
    root.addComponent<CollectableDoubleSpeed>();
}

// Double score: "x2" in red blocks.
void buildDoublePoints(eng::GameObject& root) {
    eng::GameObject* look = pickupRoot(root, PICKUP_RADIUS);
    // Used twice at the same spot, turned 40 degrees each way, to form the x.
    static const auto bar = PartMesh().box({}, {0.09f, 0.5f, 0.09f}, SCORE_RED).build("ScoreBar");
    // Three level strokes joined by two uprights, the upper on +x and the lower on -x; with the
    // uprights swapped it would read as a 5.
    static const auto two = PartMesh()
                                .box({0, 0.3f, 0}, {0.32f, 0.08f, 0.09f}, SCORE_RED)
                                .box({0.14f, 0.16f, 0}, {0.08f, 0.24f, 0.09f}, SCORE_RED)
                                .box({0, 0.02f, 0}, {0.32f, 0.08f, 0.09f}, SCORE_RED)
                                .box({-0.14f, -0.12f, 0}, {0.08f, 0.24f, 0.09f}, SCORE_RED)
                                .box({0, -0.26f, 0}, {0.32f, 0.08f, 0.09f}, SCORE_RED)
                                .build("ScoreTwo");
    addPart(*look, "CrossA", {bar, {-0.25f, -0.1f, 0}, {0.f, 0.f, 40.f}});
    addPart(*look, "CrossB", {bar, {-0.25f, -0.1f, 0}, {0.f, 0.f, -40.f}});
    addPart(*look, "Two", {two, {0.2f, 0.f, 0}, {}});
    root.addComponent<CollectableDoublePoints>();
}

void addBillboards(eng::GameObject& root) {
    // Takes the particle manager's material from the current engine, so an engine must be running
    // when these templates are built. Both callers add their particle system first.
    root.addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
}

void buildSparkle(eng::GameObject& root) {
    eng::ParticleSettings s;
    s.maxParticles = 8;
    s.duration = 1.f;
    s.looping = true;
    s.playOnAwake = true;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {0.1f, 0.4f};
    s.startSize = {1.5f, 1.5f};
    s.startColor = {C{1.f, 1.f, 0.8f, 0.9f}, C{1.f, 0.9f, 0.4f, 0.7f}};
    // At 6 a second and a longest life of 0.8 seconds about 5 particles are alive at once, below
    // the cap of 8. Raise the cap along with the rate or the lifetime.
    s.emissionRate = 6.f;
    s.shape = eng::EmitterShape::Sphere;
    s.shapeRadius = 0.4f;
    root.addComponent<eng::ParticleSystem>(s);
    addBillboards(root);
}

// A collected coin's burst of gold; the world draws it, above where the coin was.
void buildCoinExplosion(eng::GameObject& root) {
    // The settings describe a single pop, in contrast to the looping sparkle.
    eng::ParticleSettings s;
    s.maxParticles = 20;
    s.duration = 0.5f;
    s.looping = false;
    s.playOnAwake = true;
    s.startLifetime = {0.3f, 0.6f};
    s.startSpeed = {3.f, 6.f};
    s.startSize = {0.15f, 0.3f};
    s.startColor = {GOLD, GOLD_DARK};
    s.gravityModifier = 1.f;
    // No steady stream: the particles come from the burst alone.
    s.emissionRate = 0.f;
    // 16 particles at time 0, which must stay within the maxParticles of 20.
    s.bursts = {{0.f, 16}};
    s.shape = eng::EmitterShape::Sphere;
    s.shapeRadius = 0.2f;
    // Particles already thrown keep their own paths if the object moves.
    s.worldSpace = true;
    root.addComponent<eng::ParticleSystem>(s);
    addBillboards(root);
    // No duration is given here, so the component's own setting decides how long the object stays;
    // it has to outlast the longest particle life of 0.6.
    root.addComponent<DestroyAfterDuration>();
}

// The freeze's tint over the whole 3D UI view: the 3D UI camera sits at the origin looking along +z.
void buildFreezePlane(eng::GameObject& root) {
    root.setLayer(layerNumber(GameLayer::Ui3D));
    // Set as a world position, since the plane is placed relative to a camera at the origin.
    root.transform().setPosition({0.f, 0.f, 2.f});
    // At a distance of 2, a half width of 20 covers about 84 degrees to either side of the view's
    // middle. The vertices are white so that the tint comes from the material's colour.
    static const auto quad = PartMesh().box({}, {40.f, 40.f, 0.01f}, C{1, 1, 1, 1}).build("FreezePlane");
    // Made anew for each plane, unlike the static mesh, because MaterialTint changes the colour in
    // place.
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::UnlitColor, "FreezePlane");
    material->color = FREEZE_TINT;
    // Without blending the plane would hide the view behind it instead of tinting it.
    material->blend = eng::BlendMode::AlphaBlend;
    root.addComponent<eng::MeshRenderer>(quad, material);
    root.addComponent<MaterialTint>();
    // The clip takes its name from FreezePlaneEnable, so the component and the clip cannot drift
    // apart.
    auto clip = std::make_shared<eng::AnimationClip>(FreezePlaneEnable::CLIP, FADE_LENGTH, eng::WrapMode::Once);
    clip->alphaKeys("", {{0.f, 0.f}, {FADE_LENGTH, FREEZE_TINT_ALPHA}});
    root.addComponent<eng::Animation>()->addClip(clip);
    root.addComponent<FreezePlaneEnable>();
}

}  // namespace

// Turns an object the caller has already set up into a bouncy coin. It adds no mesh and no rigid
// body, and the root keeps its own layer.
void makeBouncyCoin(eng::GameObject& root) {
    root.addComponent<CollectableBouncyCoin>()->coinValue = 1;
    // The trigger rides on the body as a child, on the layer only the collector meets.
    eng::GameObject* trigger = root.createChild("PickupTrigger");
    trigger->setLayer(layerNumber(GameLayer::Pickups));
    auto* sphere = trigger->addComponent<eng::SphereCollider>();
    // Smaller than a placed coin's trigger: the centres must come within 0.5 + 1.2 = 1.7 of the
    // collector, not 2.1.
    sphere->setRadius(COIN_RADIUS);
    sphere->setTrigger(true);
}

// Call this once per character, since a second call would add another collector child and another
// magnet.
void addCoinComponents(eng::GameObject& character) {
    // The collector gets its own child because its layer differs from the character's, while the
    // magnet goes on the character itself.
    eng::GameObject* collector = character.createChild("CoinCollector");
    collector->setLayer(layerNumber(GameLayer::Collector));
    auto* sphere = collector->addComponent<eng::SphereCollider>();
    sphere->setRadius(1.2f);
    sphere->setTrigger(true);
    collector->addComponent<CoinCollector>();
    character.addComponent<CoinMagnet>();
}

namespace {
// `build` is a plain function pointer, so a builder cannot carry state of its own; what varies has
// to be in its code.
struct PickupRow {
    const char* path;
    void (*build)(eng::GameObject&);
};
// Both buildPickup and the template registration read this table, so a new pickup needs one row
// here and nothing more. Paths must be unique, as the lookup stops at the first match.
constexpr PickupRow PICKUPS[] = {
    {"Collectables/Coin", &buildCoin},   {DIAMOND_PATH, &buildDiamond},
    {COIN_BURST_PATH, &buildCoinBurst},  {DOUBLE_POINTS_PATH, &buildDoublePoints},
    {"Collectables/Disco", &buildDisco}, {"Collectables/SizeMultiplier", &buildSizeMultiplier},
    {"Collectables/Watch", &buildWatch}, {"Collectables/CoffeePot", &buildCoffeePot},
};
}  // namespace

// Builds a pickup straight onto an existing object. The path must match in full, including case;
// for an unknown one it returns false and leaves the root untouched.
bool buildPickup(std::string_view path, eng::GameObject& root) {
    for (const PickupRow& row : PICKUPS)
        if (path == row.path) {
            row.build(root);
            return true;
        }
    return false;
}

// The sparkle, coin burst and freeze plane are registered apart from the table, so they can be had
// as templates but buildPickup does not know them.
void registerPickupContent(eng::ResourceRegistry& registry) {
    for (const PickupRow& row : PICKUPS) registry.registerTemplate(row.path, row.build);
    registry.registerTemplate(CoinEffects::SPARKLE_PATH, &buildSparkle);
    // Joined from the constant that the coin uses, so renaming the effect there also renames it
    // here.
    registry.registerTemplate(std::string("Q3D/") + CollectableCoin::EXPLOSION, &buildCoinExplosion);
    registry.registerTemplate(PowerupFreeze::PLANE_PATH, &buildFreezePlane);
}

}  // namespace ruckmill::content
