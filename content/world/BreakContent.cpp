// The loose pieces wrecks throw, one template per kind under "Breaks/": small shapes in the colour of the
// prop they come from, each with a box body, so the pool can lend them out ready to tumble.
#include <string>
#include <vector>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/WorldContent.h"
#include "core/GameLayers.h"
#include "core/lifetime/DestroyThisTimed.h"
#include "pickups/Break.h"
#include "pickups/PropBreakPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/PieceDeaths.h"

namespace ruckmill::content {
namespace {
using V = eng::Vector3;
using C = eng::Color;
using P = Palette;

// Multiplies the mass of every row but the coin's. A table leg listed at 2 weighs 24, so an
// impulse of 120 gives it 5 metres a second.
constexpr float PIECE_WEIGHT = 12.f;
constexpr C GOLD{0.98f, 0.78f, 0.18f, 1.f};
constexpr C GLASS_SHARD{0.8f, 0.93f, 1.f, 1.f};
constexpr C PAPER{0.97f, 0.97f, 0.94f, 1.f};
constexpr C SOFA{0.55f, 0.2f, 0.16f, 1.f};

// How a kind comes back: round-robin pieces are taken back wherever they lie, timed ones after 15 s.
enum class Reuse { Seen, RoundRobin, Timed };

// One primitive of a piece, placed relative to the piece's own origin. The flag decides how the
// two vectors are read, so the helpers below are the easy way to fill it in.
struct PieceShape {
    bool cylinder;
    V at;    // box centre, or cylinder base
    V size;  // box size, or (radius, height, -)
    C colour;
};
PieceShape box(V at, V size, C c) { return {false, at, size, c}; }
// The base is the lower end, so a cylinder centred on the origin needs a base at minus half its
// height: the cooler's top, 0.7 high, starts at -0.35.
PieceShape cyl(V base, float r, float h, C c) { return {true, base, {r, h, 0.f}, c}; }

// One kind of piece: the shapes merged into its single mesh, its mass before weighting and the way
// it is reused.
struct PieceRow {
    Break kind;
    std::vector<PieceShape> shapes;
    float mass;
    Reuse reuse;
};

// The table is built on first use and then stays fixed for the life of the process. Other code
// here relies on that: meshOf turns a row's address into an index and the registered builders keep
// references to rows, so callers must pass these rows themselves and never copies.
const std::vector<PieceRow>& rows() {
    using B = Break;
    static const std::vector<PieceRow> table = {
        {B::breakTableDefaultLeg, {box({0, 0, 0}, {0.12f, 1.3f, 0.12f}, P::WOOD_DARK)}, 2.f, Reuse::Seen},
        {B::breakWoodChairLeg, {box({0, 0, 0}, {0.1f, 0.75f, 0.1f}, P::WOOD_DARK)}, 1.f, Reuse::Seen},
        {B::breakWoodChairBack,
         {box({0, 0, 0}, {0.9f, 0.1f, 0.1f}, P::WOOD), box({0, -0.45f, 0}, {0.9f, 0.1f, 0.1f}, P::WOOD),
          box({-0.4f, -0.22f, 0}, {0.1f, 0.55f, 0.1f}, P::WOOD_DARK),
          box({0.4f, -0.22f, 0}, {0.1f, 0.55f, 0.1f}, P::WOOD_DARK)},
         3.f,
         Reuse::Seen},
        {B::break_cooler_top, {cyl({0, -0.35f, 0}, 0.27f, 0.7f, P::WATER)}, 3.f, Reuse::Timed},
        {B::breakExtinguisher, {box({0, 0, 0}, {0.26f, 0.12f, 0.2f}, P::RED)}, 1.f, Reuse::Timed},
        {B::break_chair_2_back, {box({0, 0, 0}, {1.0f, 1.1f, 0.14f}, P::FABRIC)}, 3.f, Reuse::Seen},
        {B::break_chair_2_sit, {box({0, 0, 0}, {1.0f, 0.18f, 1.0f}, P::FABRIC)}, 3.f, Reuse::Seen},
        {B::break_drawer_box,
         {box({0, 0, 0}, {0.7f, 0.36f, 0.9f}, P::METAL), box({0, 0, -0.46f}, {0.4f, 0.06f, 0.02f}, P::METAL_DARK)},
         5.f,
         Reuse::Seen},
        {B::break_chair_sitting, {box({0, 0, 0}, {0.9f, 0.15f, 0.9f}, P::FABRIC)}, 3.f, Reuse::Seen},
        {B::break_copier_top, {box({0, 0, 0}, {1.3f, 0.1f, 0.9f}, P::METAL_DARK)}, 5.f, Reuse::Seen},
        {B::break_copier_tray, {box({0, 0, 0}, {0.5f, 0.04f, 0.6f}, P::PLASTIC)}, 1.f, Reuse::Seen},
        {B::break_monitor_frame, {box({0, 0, 0}, {0.65f, 0.08f, 0.06f}, P::PLASTIC_DARK)}, 1.f, Reuse::RoundRobin},
        {B::break_monitor_black_frame,
         {box({0, 0, 0}, {0.5f, 0.32f, 0.04f}, P::PLASTIC_DARK),
          box({0, 0, -0.025f}, {0.42f, 0.24f, 0.01f}, GLASS_SHARD)},
         1.f,
         Reuse::RoundRobin},
        {B::break_monitor_stand_white,
         {box({0, 0.1f, 0}, {0.1f, 0.4f, 0.1f}, P::PLASTIC), box({0, -0.12f, 0}, {0.5f, 0.05f, 0.35f}, P::PLASTIC)},
         1.5f,
         Reuse::Seen},
        {B::breakCabin, {box({0, 0, 0}, {0.9f, 0.3f, 0.6f}, P::METAL)}, 4.f, Reuse::Seen},
        {B::breakServer,
         {box({0, 0, 0}, {0.5f, 0.25f, 0.5f}, P::PLASTIC_DARK),
          box({-0.15f, 0, -0.255f}, {0.06f, 0.06f, 0.01f}, P::LED)},
         3.f,
         Reuse::Seen},
        {B::breakTable, {box({0, 0, 0}, {1.0f, 0.12f, 0.6f}, P::WOOD)}, 3.f, Reuse::Seen},
        {B::breakWall, {box({0, 0, 0}, {0.6f, 0.5f, 0.15f}, P::FABRIC)}, 2.f, Reuse::RoundRobin},
        {B::breakCopier, {box({0, 0, 0}, {0.6f, 0.4f, 0.5f}, P::PLASTIC)}, 4.f, Reuse::Seen},
        {B::breakDarkWood, {box({0, 0, 0}, {0.5f, 0.08f, 0.12f}, P::WOOD_DARK)}, 1.f, Reuse::RoundRobin},
        {B::breakSofa, {box({0, 0, 0}, {0.8f, 0.3f, 0.6f}, SOFA)}, 3.f, Reuse::Seen},
        {B::breakSofaBlack, {box({0, 0, 0}, {0.8f, 0.3f, 0.6f}, P::PLASTIC_DARK)}, 3.f, Reuse::Seen},
        {B::breakCoin, {cyl({0, -0.03f, 0}, 0.22f, 0.06f, GOLD)}, 1.f, Reuse::Timed},
        {B::breakTableLeg, {box({0, 0, 0}, {0.12f, 1.3f, 0.12f}, P::WOOD)}, 2.f, Reuse::Seen},
        {B::break_cornertable_leg, {box({0, 0, 0}, {0.12f, 1.0f, 0.12f}, P::WOOD)}, 1.5f, Reuse::Seen},
        {B::break_fancy_chair_leg, {box({0, 0, 0}, {0.08f, 0.7f, 0.08f}, P::WOOD_DARK)}, 1.f, Reuse::Seen},
        {B::break_leg_small, {box({0, 0, 0}, {0.06f, 0.4f, 0.06f}, P::METAL)}, 0.5f, Reuse::Seen},
        {B::break_round_table_leg, {cyl({0, -0.65f, 0}, 0.08f, 1.3f, P::METAL)}, 2.f, Reuse::Seen},
        {B::break_round_table_piece, {box({0, 0, 0}, {0.8f, 0.1f, 0.8f}, P::WOOD)}, 2.f, Reuse::Seen},
        {B::breakWhite, {box({0, 0, 0}, {0.3f, 0.02f, 0.4f}, PAPER)}, 0.3f, Reuse::RoundRobin},
        {B::breakGlass, {box({0, 0, 0}, {0.4f, 0.4f, 0.03f}, GLASS_SHARD)}, 0.5f, Reuse::RoundRobin},
    };
    return table;
}

struct BuiltPiece {
    std::shared_ptr<eng::Mesh> mesh;
    V min, max;
};

// Made once a process, shared by every copy and engine.
const BuiltPiece& meshOf(const PieceRow& row) {
    // Sized once to match the table and never resized, so the references returned from here stay
    // valid.
    static std::vector<BuiltPiece> made(rows().size());
    // The row's distance from the start of the table is its slot: the third row gives 2. A row
    // from anywhere else would give a meaningless index.
    BuiltPiece& b = made[static_cast<size_t>(&row - rows().data())];
    // An empty mesh pointer means this kind has not been built yet; later calls skip straight to
    // the stored result.
    if (!b.mesh) {
        PartMesh m;
        for (const PieceShape& s : row.shapes) {
            if (s.cylinder)
                m.cylinder(s.at, s.size.x, s.size.y, s.colour, 8);
            else
                m.box(s.at, s.size, s.colour);
        }
        b.mesh = m.build(PropBreakPool::breakToName(row.kind).data());
        // The bounds are kept beside the mesh because the part builder is gone after this block,
        // while each new copy still needs them for its collider.
        b.min = m.boundsMin();
        b.max = m.boundsMax();
    }
    return b;
}

// Puts the mesh, collider and body all on the root with no children, so the piece moves as one
// rigid object. Reuse decides the extras: a tag for round-robin pieces, a timer for timed ones and
// neither for Seen.
void buildPiece(const PieceRow& row, eng::GameObject& root) {
    const BuiltPiece& m = meshOf(row);
    root.setLayer(layerNumber(GameLayer::Debris));
    // The shapes' colours went into the mesh, so no kind needs a material of its own.
    root.addComponent<eng::MeshRenderer>(m.mesh, Palette::lit());
    auto* box = root.addComponent<eng::BoxCollider>();
    // One box spans all the shapes, gaps included, so the space between the bars of a chair back
    // is solid to physics.
    box->setSize(m.max - m.min);
    // The centre has to follow the bounds because not every piece is symmetric about its origin.
    // The drawer's handle stretches z from -0.45 to -0.47 on one side only, which gives a depth of
    // 0.92 and a centre at -0.01.
    box->setCenter((m.max + m.min) * 0.5f);
    auto* body = root.addComponent<eng::Rigidbody>();
    // The wrecks' blasts are impulses of 100 to 200: this weight throws pieces a few metres a second. Coins
    // keep their own, light enough for their small kick.
    body->setMass(row.kind == Break::breakCoin ? row.mass : row.mass * PIECE_WEIGHT);
    body->setDrag(0.05f);
    body->setAngularDrag(0.1f);
    // The tag is the pool's own constant, and it is the only mark on the object that tells a
    // round-robin piece from a Seen one.
    if (row.reuse == Reuse::RoundRobin) root.setTag(std::string(PropBreakPool::cirularBufferString));
    if (row.reuse == Reuse::Timed) root.addComponent<DestroyThisTimed>()->destroyTime = 15.f;
    // The cooler's top shoots up like a cork.
    if (row.kind == Break::break_cooler_top) root.addComponent<CoolerTopEffect>();
    // Comes last, when the coin already has its collider, body and timer.
    if (row.kind == Break::breakCoin) makeBouncyCoin(root);
}

}  // namespace

// Registers one builder per table row, under the pool's path followed by the kind's name. Both
// parts come from PropBreakPool, so a renamed kind or moved folder changes here as well.
void registerBreakContent(eng::ResourceRegistry& registry) {
    for (const PieceRow& row : rows()) {
        std::string path = std::string(PropBreakPool::poolsPath) + std::string(PropBreakPool::breakToName(row.kind));
        // Capturing the row by reference is sound because it refers to an element of the static
        // table and not to a loop copy; iterating by value would leave the builder with a dangling
        // reference.
        registry.registerTemplate(path, [&row](eng::GameObject& root) { buildPiece(row, root); });
    }
}

}  // namespace ruckmill::content
