#include "props/PropArchetypes.h"

namespace ruckmill {
namespace {
using P = PropType;
using D = DeathKind;
using S = ParticleType;
constexpr bool Y = true;
constexpr bool N = false;

// type, layer, scores, hp, death, box, body, drag, angular drag, mass, kinematic, static, value, sparks
constexpr std::array<PropArchetype, PROP_TYPE_COUNT> TABLE = {{
    {P::Computer, 13, Y, 50, D::Explosive, Y, Y, 0.1f, 0.2f, 50, N, N, 0, Y, S::White, N},
    {P::Monitor, 13, Y, 50, D::Explosive, Y, Y, 0.1f, 0.2f, 80, N, N, 300, Y, S::White, N},
    {P::Copier, 13, Y, 100, D::Explosive, Y, Y, 0.1f, 0.2f, 300, N, N, 5000, Y, S::White, N},
    {P::Server, 13, Y, 250, D::Explosive, Y, Y, 0.1f, 0.2f, 300, N, N, 2000, Y, S::LightGrey, N},
    {P::Keyboard, 14, N, 0, D::Smoky, Y, Y, 1.2f, 0.4f, 10, N, N, 0, N, S::White, N},
    {P::Mouse, 14, N, 0, D::Smoky, Y, Y, 2.2f, 1.5f, 5, N, N, 0, N, S::White, N},
    {P::Mousemat, 14, N, 0, D::Smoky, Y, Y, 2.2f, 1.5f, 3, N, N, 0, N, S::White, N},
    {P::Table, 13, Y, 30, D::Smoky, N, Y, 0.1f, 0.2f, 50, N, N, 0, Y, S::Wood, N},
    {P::Cubiclewall, 13, Y, 20, D::Smoky, Y, Y, 0.5f, 0.1f, 50, N, N, 0, Y, S::Wall, N},
    {P::Officechair, 13, Y, 70, D::Smoky, N, Y, 0.1f, 0.2f, 15, N, N, 0, Y, S::Grey, N},
    {P::PermanentWall, 12, N, 0, D::None, Y, N, 0, 0, 0, N, Y, 0, N, S::White, N},
    {P::PermanentPillar, 12, N, 0, D::None, Y, N, 0, 0, 0, N, Y, 0, N, S::White, N},
    {P::PermanentFloor, 12, N, 0, D::None, N, N, 0, 0, 0, N, Y, 0, N, S::White, N},
    {P::FireExtinguisher, 13, Y, 20, D::Nuke, Y, Y, 0.1f, 0.2f, 5, Y, Y, 0, N, S::White, N},
    {P::DestroyableWall, 13, Y, 200, D::Smoky, Y, Y, 0.1f, 0.2f, 200, Y, N, 0, Y, S::Wood, Y},
    {P::WoodChair, 13, Y, 70, D::Smoky, N, Y, 0.1f, 0.2f, 15, N, N, 0, Y, S::Wood, N},
    {P::Watercooler, 13, Y, 70, D::Smoky, Y, Y, 0.1f, 0.2f, 100, N, N, 400, Y, S::White, N},
    {P::FileCabinet, 13, Y, 100, D::Smoky, Y, Y, 0.1f, 0.2f, 400, N, N, 250, Y, S::Grey, N},
    {P::Phone, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::LeatherChair, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::Sofa, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::SnookerTable, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::FancyChair, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::FancyTable, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::Plant, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::Shredder, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::BlackComputer, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
    {P::BlackMonitor, -1, N, 0, D::Smoky, Y, Y, 0.1f, 0.2f, 0, N, N, 0, N, S::White, N},
}};

constexpr bool rowsInTypeOrder() {
    for (int i = 0; i < PROP_TYPE_COUNT; ++i)
        if (static_cast<int>(TABLE[static_cast<size_t>(i)].type) != i) return false;
    return true;
}
static_assert(rowsInTypeOrder(), "the archetype rows are indexed by prop type");
}  // namespace

const PropArchetype& PropArchetypes::of(PropType type) {
    int i = static_cast<int>(type);
    return TABLE[static_cast<size_t>(i >= 0 && i < PROP_TYPE_COUNT ? i : 0)];
}

const std::array<PropArchetype, PROP_TYPE_COUNT>& PropArchetypes::table() { return TABLE; }

}  // namespace ruckmill
