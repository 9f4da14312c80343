/*
 * Keeps the stats and looks of twelve weapons as constant data and hands out one shared table by
 * reference. A row joins the colours and sizes of a weapon's handle and head with its speed
 * factors and up to three attacks, in which SHAPE_ constants name the hit shapes. The accessor at
 * the end is the only function, so tuning a weapon means editing its row.
 */
#include "content/combat/WeaponTable.h"

#include "content/combat/DamageShapeContent.h"

namespace ruckmill::content {

namespace {

using F = FallofType;
using K = WeaponKind;
// Colours that several rows share, as red, green, blue and alpha from 0 to 1. A change here
// recolours each weapon that uses the name; one-off colours are written inside their row.
constexpr eng::Color WOOD{0.62f, 0.42f, 0.24f, 1.f};
constexpr eng::Color GRIP{0.15f, 0.15f, 0.17f, 1.f};
constexpr eng::Color STEEL{0.72f, 0.75f, 0.8f, 1.f};

// Values are positional, in the order of WeaponRow's fields, so reordering the struct changes what
// the numbers mean. attackCount has to equal the number of filled attack rows: the Shotgun says 2
// and leaves its third as {}, whose clip is a null pointer. Hit frames count at 60 per second, so
// the GolfClub's frame 10 lands 10 / 60 = 0.17 s into the clip.
constexpr std::array<WeaponRow, 12> TABLE = {{
    {"GolfClub", K::Melee, GRIP, STEEL, 1.1f, {0.12f, 0.12f, 0.3f}, 1.15f, 1.f, "", 3,
     {{{"Swing1", 10, SHAPE_SWING, 22, F::Linear50, true},
       {"Swing2", 10, SHAPE_SWING, 22, F::Linear50, true},
       {"Swing3", 13, SHAPE_SWEEP, 30, F::Linear50, true}}}},
    {"Hammer", K::Melee, WOOD, {0.45f, 0.45f, 0.5f, 1.f}, 0.8f, {0.45f, 0.3f, 0.3f}, 0.95f, 1.f, "", 3,
     {{{"Hammer1", 16, SHAPE_OVERHEAD, 35, F::Linear50, true},
       {"Hammer2", 16, SHAPE_OVERHEAD, 35, F::Linear50, true},
       {"Hammer3", 20, SHAPE_SLAM, 50, F::Linear30, false}}}},
    {"Bat", K::Melee, WOOD, {0.75f, 0.55f, 0.33f, 1.f}, 0.9f, {0.2f, 0.2f, 0.45f}, 1.f, 1.f, "", 3,
     {{{"Baseball1", 12, SHAPE_SWING, 25, F::Linear50, true},
       {"Baseball2", 12, SHAPE_SWING, 25, F::Linear50, true},
       {"Baseball3", 14, SHAPE_WIDE, 35, F::Linear50, true}}}},
    {"HammerLarge", K::Melee, WOOD, {0.3f, 0.3f, 0.35f, 1.f}, 1.3f, {0.8f, 0.5f, 0.5f}, 0.75f, 0.9f, "", 3,
     {{{"Hammer1", 16, SHAPE_OVERHEAD, 60, F::Linear50, false},
       {"Hammer2", 16, SHAPE_SLAM, 60, F::Linear30, false},
       {"Hammer3", 20, SHAPE_SLAM, 90, F::Linear30, false}}}},
    {"InflatableBat", K::Melee, {0.95f, 0.85f, 0.2f, 1.f}, {0.95f, 0.3f, 0.55f, 1.f}, 1.f, {0.35f, 0.35f, 0.6f}, 1.3f, 1.05f, "", 3,
     {{{"Baseball1", 12, SHAPE_SHOVE, 12, F::Linear30, true},
       {"Baseball2", 12, SHAPE_SHOVE, 12, F::Linear30, true},
       {"Baseball3", 14, SHAPE_WIDE, 18, F::Linear30, true}}}},
    {"FireAxe", K::Melee, {0.75f, 0.12f, 0.1f, 1.f}, STEEL, 1.f, {0.1f, 0.45f, 0.35f}, 0.9f, 1.f, "", 3,
     {{{"Axe1", 13, SHAPE_SWING, 40, F::Linear50, true},
       {"Axe2", 13, SHAPE_SWEEP, 40, F::Linear50, true},
       {"Axe3", 16, SHAPE_OVERHEAD, 60, F::Linear50, false}}}},
    {"BastardSword", K::Melee, GRIP, {0.82f, 0.84f, 0.9f, 1.f}, 0.4f, {0.08f, 0.2f, 1.4f}, 0.9f, 1.f, "", 3,
     {{{"Swing1", 10, SHAPE_WIDE, 40, F::Linear50, true},
       {"Swing2", 10, SHAPE_WIDE, 40, F::Linear50, true},
       {"Swing3", 13, SHAPE_SWEEP, 55, F::Linear50, true}}}},
    {"Katana", K::Melee, {0.2f, 0.1f, 0.3f, 1.f}, {0.9f, 0.92f, 0.95f, 1.f}, 0.35f, {0.05f, 0.12f, 1.3f}, 1.25f, 1.05f, "", 3,
     {{{"Lightblade1", 8, SHAPE_SWEEP, 32, F::Linear50, true},
       {"Lightblade2", 8, SHAPE_SWEEP, 32, F::Linear50, true},
       {"Lightblade3", 11, SHAPE_CONE, 45, F::Linear50, true}}}},
    {"LightBlade", K::Melee, {0.3f, 0.3f, 0.35f, 1.f}, {0.3f, 0.95f, 1.f, 1.f}, 0.35f, {0.07f, 0.07f, 1.4f}, 1.35f, 1.1f, "", 3,
     {{{"Lightblade1", 8, SHAPE_WIDE, 45, F::Linear75, true},
       {"Lightblade2", 8, SHAPE_WIDE, 45, F::Linear75, true},
       {"Lightblade3", 11, SHAPE_WIDE, 60, F::Linear75, true}}}},
    {"ChainSaw", K::ChainSaw, {0.95f, 0.55f, 0.1f, 1.f}, STEEL, 0.5f, {0.1f, 0.22f, 0.9f}, 1.f, 1.f, "", 1,
     {{{"chainsaw1", 0, "", 0, F::Constant, true}, {}, {}}}},
    {"MiniGun", K::Minigun, {0.25f, 0.27f, 0.3f, 1.f}, {0.55f, 0.6f, 0.65f, 1.f}, 0.6f, {0.3f, 0.3f, 0.9f}, 1.f, 1.f, "", 1,
     {{{"MiniGun1", 0, SHAPE_MINIGUN, 6, F::Linear50, true}, {}, {}}}},
    {"Shotgun", K::Melee, WOOD, {0.2f, 0.2f, 0.22f, 1.f}, 0.5f, {0.12f, 0.14f, 0.8f}, 1.f, 1.f, "", 2,
     {{{"ShotgunAttack1", 9, SHAPE_CONE, 45, F::Linear30, true},
       {"ShotgunAttack2", 9, SHAPE_CONE, 45, F::Linear30, true}, {}}}},
}};

}  // namespace

// The table has static storage, so references and pointers to its rows stay valid for the whole
// run. The size 12 is part of the type and must change here, in the header and on the table
// together.
const std::array<WeaponRow, 12>& weaponTable() { return TABLE; }

}  // namespace ruckmill::content
