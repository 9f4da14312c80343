/*
 * Turns tables of particle looks into object templates and registers each under its resource path.
 * Three families share the work: sparks that fire one fixed burst, emitters that stay silent until
 * asked for particles, and library effects that stack several bursts, play at once and then remove
 * themselves. Registration only stores builder functions; a builder fills in the root object it is
 * given when its template is built. The builders refer back to the constant tables instead of
 * copying them, so those tables must keep static storage.
 */
#include "content/effects/EffectContent.h"

#include <string>

#include "content/combat/ImpactContent.h"
#include "core/lifetime/DestroyAfterDuration.h"
#include "pickups/DamageParticlePool.h"
#include "pickups/EffectLibrary.h"
#include "pickups/ParticleKinds.h"
#include "platform/app/Engine.h"
#include "platform/particles/ParticleSystemManager.h"
#include "platform/particles/particles.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/resources/Resources.h"

namespace ruckmill::content {
namespace {
using C = eng::Color;

// One hit spark: the name ends its resource path and the colour tints its particles. All other
// settings are the same for each row and sit in buildSpark.
struct SparkRow {
    const char* name;
    C colour;
};

// Bright ends of each prop family's colour, so a hit reads against the prop it came off.
constexpr SparkRow SPARKS[] = {
    {"ParticleHit_White", {1.f, 1.f, 0.92f, 1.f}},       {"ParticleHit_DarkGrey", {0.42f, 0.43f, 0.46f, 1.f}},
    {"ParticleHit_Grey", {0.78f, 0.79f, 0.82f, 1.f}},    {"ParticleHit_Red", {1.f, 0.25f, 0.15f, 1.f}},
    {"ParticleHit_Turquoise", {0.3f, 0.9f, 0.85f, 1.f}}, {"ParticleHit_Wood", {0.85f, 0.6f, 0.32f, 1.f}},
};

// The renderer comes with the template so that no spray adds one in play.
void addBillboards(eng::GameObject& root) {
    // The default material is fetched from the current engine when a template is built, not when
    // it is registered, so the particle system manager has to be available by then.
    root.addComponent<eng::BillboardRenderer>(
        eng::Engine::current().facility<eng::ParticleSystemManager>().defaultMaterial());
}

// With no steady emission and no play on awake, a spark shows nothing until something plays it;
// each play then gives one burst of 16. The cap of 24 holds one full burst and half of another
// that overlaps it.
void buildSpark(const SparkRow& row, eng::GameObject& root) {
    eng::ParticleSettings s;
    s.maxParticles = 24;
    s.duration = 0.6f;
    s.looping = false;
    s.playOnAwake = false;
    // The longest particle life, 0.5 s, stays inside the 0.6 s duration, so a burst has died out
    // before its cycle ends.
    s.startLifetime = {0.25f, 0.5f};
    s.startSpeed = {3.f, 7.f};
    s.startSize = {0.1f, 0.2f};
    // Both ends keep the row's hue and differ only in alpha, from opaque down to 0.8.
    s.startColor = {row.colour, C{row.colour.r, row.colour.g, row.colour.b, 0.8f}};
    s.gravityModifier = 1.2f;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 16}};
    s.shape = eng::EmitterShape::Sphere;
    s.shapeRadius = 0.15f;
    // World space leaves flying sparks where they are if the emitter is moved to another hit.
    s.worldSpace = true;
    root.addComponent<eng::ParticleSystem>(s);
    addBillboards(root);
}

// One burst look: how many, how long, how fast, how big, which colours and how gravity takes them.
struct Burst {
    int minCount, maxCount;  // per request, the upper bound excluded
    // The upper end of life also becomes the emitter's duration in settingsOf.
    eng::FloatRange life, speed, size;
    C from, to;
    float gravity;  // negative: rises, as smoke does
    eng::EmitterShape shape;
    float radius;
};

// Shared ends of the colour ranges. An alpha below 1 keeps smoke and waves see-through, while fire
// and flash are opaque.
constexpr C SMOKE_DARK{0.16f, 0.15f, 0.15f, 0.75f};
constexpr C SMOKE_GREY{0.55f, 0.55f, 0.55f, 0.6f};
constexpr C WAVE{1.f, 0.95f, 0.8f, 0.55f};
constexpr C FIRE{1.f, 0.72f, 0.2f, 1.f};
constexpr C FLASH{1.f, 1.f, 0.85f, 1.f};
using S = eng::EmitterShape;

// Gives the settings that emitters and library layers have in common, in a silent state: nothing
// plays on awake, the rate is zero and emission is off. Emitters keep it that way, while
// buildLibraryEffect switches its copy on again.
eng::ParticleSettings settingsOf(const Burst& b, bool looping) {
    eng::ParticleSettings s;
    // Room for about four overlapping requests: a row of {6, 10} asks for at most 9 at a time, and
    // the cap is 40. Library layers leave maxCount at 0, which makes this 0, so they must set
    // their own cap.
    s.maxParticles = b.maxCount * 4;
    s.duration = b.life.max;
    s.looping = looping;
    s.playOnAwake = false;
    s.startLifetime = b.life;
    s.startSpeed = b.speed;
    s.startSize = b.size;
    s.startRotation = {0.f, 360.f};
    s.startColor = {b.from, b.to};
    s.gravityModifier = b.gravity;
    s.emissionRate = 0.f;
    s.emissionEnabled = false;
    s.shape = b.shape;
    s.shapeRadius = b.radius;
    // Matters to the Cone rows only; a sphere or a point has no opening angle.
    s.coneAngle = 40.f;
    // Particles stay where they were born while the one emitter moves on to the next request.
    s.worldSpace = true;
    return s;
}

// A pre-placed emitter: its path name, the component type that marks its kind and its look. The
// type is held as a function pointer because a table cannot store a type itself.
struct EmitterRow {
    const char* name;
    void (*addKind)(eng::GameObject&);
    Burst burst;
};

// Each instantiation is a plain function with the same signature, which lets rows with different
// component types share one array.
template <typename K>
void addKind(eng::GameObject& root) {
    root.addComponent<K>();
}

// Debris reads as chunks that fall; smoke rises slowly and lingers; shock waves are quick, wide and pale.
const EmitterRow EMITTERS[] = {
    {"BlackMeshParticlesSingleton",
     addKind<BlackMeshParticlesSingleton>,
     {6,
      10,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.15f, 0.3f},
      {0.1f, 0.1f, 0.12f, 1.f},
      {0.2f, 0.2f, 0.22f, 1.f},
      1.5f,
      S::Sphere,
      0.4f}},
    {"ChairMeshparticlesSingleton",
     addKind<ChairMeshparticlesSingleton>,
     {6,
      10,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.15f, 0.3f},
      {0.3f, 0.4f, 0.56f, 1.f},
      {0.2f, 0.2f, 0.24f, 1.f},
      1.5f,
      S::Sphere,
      0.5f}},
    {"DarkSmokesLarge",
     addKind<DarkSmokesLarge>,
     {10, 14, {1.5f, 2.5f}, {1.f, 3.f}, {1.5f, 3.f}, SMOKE_DARK, SMOKE_GREY, -0.05f, S::Sphere, 1.f}},
    {"DarkSmokesNuke",
     addKind<DarkSmokesNuke>,
     {16, 22, {2.f, 3.f}, {2.f, 5.f}, {2.f, 4.f}, SMOKE_DARK, SMOKE_GREY, -0.05f, S::Sphere, 1.5f}},
    {"DarkWoodParticlesSingleton",
     addKind<DarkWoodParticlesSingleton>,
     {6,
      10,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.12f, 0.28f},
      {0.42f, 0.27f, 0.15f, 1.f},
      {0.3f, 0.18f, 0.1f, 1.f},
      1.5f,
      S::Sphere,
      0.5f}},
    {"ElectricHitEmiter",
     addKind<ElectricHitEmiter>,
     {10, 16, {0.15f, 0.35f}, {5.f, 10.f}, {0.06f, 0.12f}, {0.7f, 0.95f, 1.f, 1.f}, FLASH, 0.5f, S::Sphere, 0.2f}},
    {"ElectricityEmiter",
     addKind<ElectricityEmiter>,
     {6,
      10,
      {0.3f, 0.6f},
      {1.f, 3.f},
      {0.1f, 0.2f},
      {0.3f, 0.6f, 1.f, 1.f},
      {0.6f, 0.85f, 1.f, 1.f},
      0.f,
      S::Sphere,
      0.4f}},
    {"ExplosionDarkSmokes",
     addKind<ExplosionDarkSmokes>,
     {8, 12, {1.f, 1.8f}, {1.f, 3.f}, {1.f, 2.f}, SMOKE_DARK, SMOKE_GREY, -0.05f, S::Sphere, 0.6f}},
    {"LeafEmiter",
     addKind<LeafEmiter>,
     {8,
      12,
      {1.2f, 2.f},
      {1.f, 3.f},
      {0.12f, 0.22f},
      {0.25f, 0.6f, 0.25f, 1.f},
      {0.4f, 0.75f, 0.3f, 1.f},
      0.25f,
      S::Cone,
      0.4f}},
    {"PaperEmiterSingleton",
     addKind<PaperEmiterSingleton>,
     {8,
      14,
      {1.5f, 2.5f},
      {2.f, 4.f},
      {0.15f, 0.25f},
      {0.97f, 0.97f, 0.94f, 1.f},
      {0.85f, 0.87f, 0.9f, 1.f},
      0.2f,
      S::Cone,
      0.3f}},
    {"PlainWhiteMeshParticles",
     addKind<PlainWhiteMeshParticles>,
     {6,
      10,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.12f, 0.25f},
      {0.95f, 0.95f, 0.92f, 1.f},
      {0.8f, 0.8f, 0.8f, 1.f},
      1.5f,
      S::Cone,
      0.3f}},
    {"RedMeshParticlesSingleton",
     addKind<RedMeshParticlesSingleton>,
     {6,
      10,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.12f, 0.25f},
      {0.85f, 0.12f, 0.1f, 1.f},
      {0.6f, 0.1f, 0.08f, 1.f},
      1.5f,
      S::Cone,
      0.3f}},
    {"SchockWaveLarge",
     addKind<SchockWaveLarge>,
     {24, 32, {0.35f, 0.5f}, {12.f, 16.f}, {0.8f, 1.4f}, WAVE, SMOKE_GREY, 0.f, S::Sphere, 0.5f}},
    {"ServerMeshParticles",
     addKind<ServerMeshParticles>,
     {8,
      12,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.12f, 0.28f},
      {0.16f, 0.16f, 0.18f, 1.f},
      {0.3f, 0.95f, 0.4f, 1.f},
      1.5f,
      S::Sphere,
      0.5f}},
    {"ShockWave",
     addKind<ShockWave>,
     {16, 22, {0.3f, 0.4f}, {8.f, 11.f}, {0.5f, 0.9f}, WAVE, SMOKE_GREY, 0.f, S::Sphere, 0.3f}},
    {"ShockWaveMini",
     addKind<ShockWaveMini>,
     {10, 14, {0.2f, 0.3f}, {5.f, 7.f}, {0.3f, 0.5f}, WAVE, SMOKE_GREY, 0.f, S::Sphere, 0.2f}},
    {"ShockWaveNuke",
     addKind<ShockWaveNuke>,
     {32, 40, {0.4f, 0.6f}, {16.f, 22.f}, {1.f, 1.8f}, FLASH, WAVE, 0.f, S::Sphere, 0.6f}},
    {"Smoke2Emiter",
     addKind<Smoke2Emiter>,
     {6,
      10,
      {1.f, 1.8f},
      {0.6f, 1.6f},
      {0.7f, 1.4f},
      SMOKE_GREY,
      {0.75f, 0.75f, 0.75f, 0.45f},
      -0.04f,
      S::Sphere,
      0.4f}},
    {"TableMeshParticleSingleton",
     addKind<TableMeshParticleSingleton>,
     {8,
      12,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.15f, 0.3f},
      {0.6f, 0.4f, 0.22f, 1.f},
      {0.42f, 0.27f, 0.15f, 1.f},
      1.5f,
      S::Sphere,
      0.8f}},
    {"TableSmallMeshParticleSingleton",
     addKind<TableSmallMeshParticleSingleton>,
     {5,
      8,
      {0.8f, 1.4f},
      {2.f, 5.f},
      {0.12f, 0.22f},
      {0.6f, 0.4f, 0.22f, 1.f},
      {0.42f, 0.27f, 0.15f, 1.f},
      1.5f,
      S::Sphere,
      0.5f}},
    {"WheelParticlesSingleton",
     addKind<WheelParticlesSingleton>,
     {3,
      5,
      {0.6f, 1.f},
      {2.f, 4.f},
      {0.1f, 0.16f},
      {0.12f, 0.12f, 0.13f, 1.f},
      {0.25f, 0.25f, 0.27f, 1.f},
      1.5f,
      S::Sphere,
      0.2f}},
    {"WhiteMeshPartilcesSingleton",
     addKind<WhiteMeshPartilcesSingleton>,
     {6,
      10,
      {0.8f, 1.4f},
      {3.f, 6.f},
      {0.12f, 0.25f},
      {0.95f, 0.95f, 0.92f, 1.f},
      {0.8f, 0.8f, 0.82f, 1.f},
      1.5f,
      S::Sphere,
      0.4f}},
};

// The row's function has to run before the lookup below, since it adds the very component that is
// looked up.
void buildEmitter(const EmitterRow& row, eng::GameObject& root) {
    root.addComponent<eng::ParticleSystem>(settingsOf(row.burst, false));
    addBillboards(root);
    row.addKind(root);
    // Found through the base type, so each kind named in EMITTERS must derive from
    // StaticParticleEffect. The spawn range lives on this component, not in the particle settings,
    // because the amount is chosen per request: {6, 10} gives 6 to 9 particles.
    auto* kind = root.getComponent<StaticParticleEffect>();
    kind->minParticleSpawnCount = row.burst.minCount;
    kind->maxParticleSpawnCount = row.burst.maxCount;
}

// A library effect: layers of one-off bursts under one object that removes itself after the longest.
struct Layer {
    // The two counts inside stay 0 in the tables; a layer takes its amount from count instead.
    Burst burst;
    int count;
};

// Expects at least one layer, as the root itself carries the first and only the later ones get a
// child object. HAMMER therefore becomes a root with smoke and two children, one with fire and one
// with sparks.
void buildLibraryEffect(eng::GameObject& root, const Layer* layers, int n) {
    for (int i = 0; i < n; ++i) {
        eng::GameObject* g = i == 0 ? &root : root.createChild("layer");
        eng::ParticleSettings s = settingsOf(layers[i].burst, false);
        // These lines undo the silent state from settingsOf, so the effect starts by itself as
        // soon as it wakes.
        s.playOnAwake = true;
        s.emissionEnabled = true;
        s.bursts = {{0.f, layers[i].count}};
        // Replaces the cap of 0 that follows from the layer's empty maxCount. One burst is all a
        // layer emits, so its count is exactly enough.
        s.maxParticles = layers[i].count;
        g->addComponent<eng::ParticleSystem>(s);
        addBillboards(*g);
    }
    // Sits on the root alone; the layers below it are its children and go with it.
    root.addComponent<DestroyAfterDuration>();
}

// The hammer's blast: a fire ball, sparks and a puff of smoke; the light version keeps the fire ball.
const Layer HAMMER[] = {
    {{0, 0, {0.9f, 1.2f}, {1.f, 3.f}, {0.8f, 1.6f}, SMOKE_DARK, SMOKE_GREY, -0.05f, S::Sphere, 0.6f}, 10},
    {{0, 0, {0.25f, 0.45f}, {4.f, 8.f}, {0.5f, 1.f}, FIRE, FLASH, 0.f, S::Sphere, 0.4f}, 18},
    {{0, 0, {0.3f, 0.6f}, {8.f, 14.f}, {0.08f, 0.15f}, FLASH, FIRE, 1.f, S::Sphere, 0.2f}, 24},
};
// Copies the fire ball by index, so reordering HAMMER would change what the light version shows.
const Layer HAMMER_LOW[] = {HAMMER[1]};
// The nuke: a white flash, a pale ring rolling outwards along the floor and a dark cloud that lingers.
const Layer NUKE[] = {
    {{0, 0, {2.5f, 3.f}, {1.5f, 4.f}, {2.f, 4.f}, SMOKE_DARK, SMOKE_GREY, -0.04f, S::Sphere, 2.f}, 24},
    {{0, 0, {0.2f, 0.3f}, {0.f, 1.f}, {6.f, 9.f}, FLASH, FLASH, 0.f, S::Point, 0.f}, 4},
    {{0, 0, {0.6f, 0.9f}, {14.f, 20.f}, {1.2f, 2.f}, WAVE, FIRE, 0.f, S::Sphere, 0.5f}, 48},
};
// The flash is shared with the full version, the ring drops from 48 particles to 16 and the dark
// cloud is left out. That makes 20 particles in place of 76.
const Layer NUKE_LOW[] = {NUKE[1],
                          {{0, 0, {0.6f, 0.9f}, {14.f, 20.f}, {1.2f, 2.f}, WAVE, FIRE, 0.f, S::Sphere, 0.5f}, 16}};

// `extra` adds what an effect does beyond its look, to both versions.
void registerLibraryEffect(eng::ResourceRegistry& registry, const char* name, const Layer* full, int fullCount,
                           const Layer* low, int lowCount, void (*extra)(eng::GameObject&) = nullptr) {
    // Both versions carry the same name and differ only in their folder, so switching quality
    // needs no second list of names.
    std::string path = std::string(EffectLibrary::EFFECTS_FOLDER) + "/" + name;
    // The lambda outlives this call but holds only the pointer and the count, so the layer array
    // must be static and the count must match its length.
    registry.registerTemplate(path, [full, fullCount, extra](eng::GameObject& root) {
        buildLibraryEffect(root, full, fullCount);
        if (extra) extra(root);
    });
    path = std::string(EffectLibrary::LOW_EFFECTS_FOLDER) + "/" + name;
    registry.registerTemplate(path, [low, lowCount, extra](eng::GameObject& root) {
        buildLibraryEffect(root, low, lowCount);
        if (extra) extra(root);
    });
}

}  // namespace

// Names must be unique within their folder, as the path built from folder and name is what
// identifies a template.
void registerEffectContent(eng::ResourceRegistry& registry) {
    // The reference captured here points at the table element, not at something local to the loop,
    // so it stays good after the loop ends.
    for (const EmitterRow& row : EMITTERS)
        registry.registerTemplate(std::string(EffectLibrary::EMITTERS_FOLDER) + "/" + row.name,
                                  [&row](eng::GameObject& root) { buildEmitter(row, root); });
    // The counts are written by hand and must follow the arrays: too high a number would read past
    // the end, too low a one would drop layers.
    registerLibraryEffect(registry, "HammerExplosion", HAMMER, 3, HAMMER_LOW, 1);
    registerLibraryEffect(registry, "Nuke2", NUKE, 3, NUKE_LOW, 2, &addNukeImpact);
    // The name is joined straight onto poolsPath, with no slash added as there is for the
    // library's folders.
    for (const SparkRow& row : SPARKS)
        registry.registerTemplate(std::string(DamageParticlePool::poolsPath) + row.name,
                                  [&row](eng::GameObject& root) { buildSpark(row, root); });
}

}  // namespace ruckmill::content
