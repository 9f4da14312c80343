/*
 * Holds one constant row of settings for each prop type, in the order of the enum, so a lookup is
 * a plain array index. That order is checked at compile time, and a type out of range falls back
 * to the first row. The ten rows from Phone on differ only in their type: they keep the template's
 * layer, score nothing and have zero hit points and mass.
 */
#include "props/PropArchetypes.h"

#include "core/GameLayers.h"

namespace ruckmill {
namespace {
using P = PropType;
using D = DeathKind;
using S = ParticleType;
constexpr bool Y = true;
constexpr bool N = false;
// The layer numbers feed a constexpr table, so layerNumber has to stay usable at compile time.
constexpr int PROP = layerNumber(GameLayer::Props);
constexpr int DESK = layerNumber(GameLayer::DeskItems);
constexpr int FIXED = layerNumber(GameLayer::Structure);
// A marker rather than a layer number: code that applies a row must test for it before setting a
// layer.
constexpr int OWN = -1;  // the template keeps its own layer

// type, layer, scores, hp, death, box, body, drag, angular drag, mass, kinematic, static, value, sparks
constexpr std::array<PropArchetype, PROP_TYPE_COUNT> TABLE = {{
    {P::Computer, PROP, Y, 50, D::Explosive, Y, Y, 0.1f, 0.2f, 50, N, N, 0, Y, S::White, N},
    {P::Monitor, PROP, Y, 50, D::Explosive, Y, Y, 0.1f, 0.2f, 80, N, N, 300, Y, S::White, N},
    {P::Copier, PROP, Y, 100, D::Explosive, Y, Y, 0.1f, 0.2f, 300, N, N, 5000, Y, S::White, N},
    {P::Server, PROP, Y, 250, D::Explosive, Y, Y, 0.1f, 0.2f, 300, N, N, 2000, Y, S::LightGrey, N},
    {P::Keyboard, DESK, N, 0, D::Smoky, Y, Y, 1.2f, 0.4f, 10, N, N, 0, N, S::White, N},
    {P::Mouse, DESK, N, 0, D::Smoky, Y, Y, 2.2f, 1.5f, 5, N, N, 0, N, S::White, N},
    {P::Mousemat, DESK, N, 0, D::Smoky, Y, Y, 2.2f, 1.5f, 3, N, N, 0, N, S::White, N},
    {P::Table, PROP, Y, 30, D::Smoky, N, Y, 0.1f, 0.2f, 50, N, N, 0, Y, S::Wood, N},
    {P::Cubiclewall, PROP, Y, 20, D::Smoky, Y, Y, 0.5f, 0.1f, 50, N, N, 0, Y, S::Wall, N},
    {P::Officechair, PROP, Y, 70, D::Smoky, N, Y, 0.1f, 0.2f, 15, N, N, 0, Y, S::Grey, N},
    {P::PermanentWall, FIXED, N, 0, D::None, Y, N, 0, 0, 0, N, Y, 0, N, S::White, N},
    {P::PermanentPillar, FIXED, N, 0, D::None, Y, N, 0, 0, 0, N, Y, 0, N, S::White, N},
    {P::PermanentFloor, FIXED, N, 0, D::None, N, N, 0, 0, 0, N, Y, 0, N, S::White, N},
    {P::FireExtinguisher, PROP, Y, 20, D::Nuke, Y, Y, 0.1f, 0.2f, 5, Y, Y, 0, N, S::White, N},
    {P::DestroyableWall, PROP, Y, 200, D::Smoky, Y, Y, 0.1f, 0.2f, 200, Y, N, 0, Y, S::Wood, Y},
    {P::WoodChair, PROP, Y, 70, D::Smoky, N, Y, 0.1f, 0.2f, 15, N, N, 0, Y, S::Wood, N},
    {P::Watercooler, PROP, Y, 70, D::Smoky, Y, Y, 0.1f, 0.2f, 100, N, N, 400, Y, S::White, N},
    {P::FileCabinet, PROP, Y, 100, D::Smoky, Y, Y, 0.1f, 0.2f, 400, N, N, 250, Y, S::Grey, N},
    {P::Phone, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::LeatherChair, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::Sofa, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::SnookerTable, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::FancyChair, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::FancyTable, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::Plant, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::Shredder, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::BlackComputer, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::BlackMonitor, OWN, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
}};

// Compares each row's type with its index. If the Monitor and Copier rows changed places, index 1
// would hold Copier and the result would be false.
constexpr bool rowsInTypeOrder() {
    for (int i = 0; i < PROP_TYPE_COUNT; ++i)
        if (static_cast<int>(TABLE[static_cast<size_t>(i)].type) != i) return false;
    return true;
}
// Without this check a misplaced row would still compile and quietly give one prop type the
// settings of another. A new type therefore needs its row at the matching place.
static_assert(rowsInTypeOrder(), "the archetype rows are indexed by prop type");
}  // namespace

const PropArchetype& PropArchetypes::of(PropType type) {
    int i = static_cast<int>(type);
    // A type of -1, or one equal to PROP_TYPE_COUNT, yields the Computer row, so the reference is
    // valid for any input. A caller can notice the fallback only by comparing the row's type with
    // the one it asked for.
    return TABLE[static_cast<size_t>(i >= 0 && i < PROP_TYPE_COUNT ? i : 0)];
}

// The table is a constant that lives as long as the program, so the reference may be kept.
const std::array<PropArchetype, PROP_TYPE_COUNT>& PropArchetypes::table() { return TABLE; }

}  // namespace ruckmill
