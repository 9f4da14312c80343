// The kinds of loose piece a wreck throws: each name is its template under "Breaks/" and its pool's name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ruckmill {

// The values are used as row numbers in BREAK_POOL_SIZES, so they run from 0 to 30 without gaps.
// none is -1 and has no row; it must be ruled out before a kind is used as an index. A new kind
// needs the next value, a higher BREAK_KIND_COUNT and a row at the matching place.
enum class Break : int32_t {
    none = -1,
    breakTableDefaultLeg = 0,
    breakWoodChairLeg = 1,
    breakWoodChairBack = 2,
    break_cooler_top = 3,
    breakExtinguisher = 4,
    break_chair_2_back = 5,
    break_chair_2_sit = 6,
    break_drawer_box = 7,
    break_chair_sitting = 8,
    break_copier_top = 9,
    break_copier_tray = 10,
    break_monitor_frame = 11,
    break_monitor_black_frame = 12,
    break_monitor_stand_white = 13,
    breakCabin = 14,
    breakServer = 15,
    breakTable = 16,
    breakWall = 17,
    breakCopier = 18,
    breakDarkWood = 19,
    breakSofa = 20,
    breakSofaBlack = 21,
    breakCoin = 22,
    breakTableLeg = 23,
    break_cornertable_leg = 24,
    break_fancy_chair_leg = 25,
    break_leg_small = 26,
    break_round_table_leg = 27,
    break_round_table_piece = 28,
    breakWhite = 29,
    breakGlass = 30,
};

// The highest value plus one, 30 + 1; none is not counted. Nothing derives it from the enum: a
// kind 31 added without raising it would still compile, yet lie past the end of the table.
inline constexpr int BREAK_KIND_COUNT = 31;

// One row of the table. The name repeats the enumerator's spelling as text, and no check compares
// the two.
struct BreakPoolSize {
    Break kind;
    std::string_view name;
    int count;  // parked copies made at load
};

// In value order; 565 parked pieces in all.
inline constexpr std::array<BreakPoolSize, BREAK_KIND_COUNT> BREAK_POOL_SIZES = {{
    {Break::breakTableDefaultLeg, "breakTableDefaultLeg", 10},
    {Break::breakWoodChairLeg, "breakWoodChairLeg", 10},
    {Break::breakWoodChairBack, "breakWoodChairBack", 5},
    {Break::break_cooler_top, "break_cooler_top", 5},
    {Break::breakExtinguisher, "breakExtinguisher", 14},
    {Break::break_chair_2_back, "break_chair_2_back", 10},
    {Break::break_chair_2_sit, "break_chair_2_sit", 10},
    {Break::break_drawer_box, "break_drawer_box", 10},
    {Break::break_chair_sitting, "break_chair_sitting", 5},
    {Break::break_copier_top, "break_copier_top", 5},
    {Break::break_copier_tray, "break_copier_tray", 15},
    {Break::break_monitor_frame, "break_monitor_frame", 20},
    {Break::break_monitor_black_frame, "break_monitor_black_frame", 20},
    {Break::break_monitor_stand_white, "break_monitor_stand_white", 20},
    {Break::breakCabin, "breakCabin", 10},
    {Break::breakServer, "breakServer", 15},
    {Break::breakTable, "breakTable", 20},
    {Break::breakWall, "breakWall", 25},
    {Break::breakCopier, "breakCopier", 5},
    {Break::breakDarkWood, "breakDarkWood", 15},
    {Break::breakSofa, "breakSofa", 15},
    {Break::breakSofaBlack, "breakSofaBlack", 15},
    {Break::breakCoin, "breakCoin", 200},
    {Break::breakTableLeg, "breakTableLeg", 5},
    {Break::break_cornertable_leg, "break_cornertable_leg", 10},
    {Break::break_fancy_chair_leg, "break_fancy_chair_leg", 10},
    {Break::break_leg_small, "break_leg_small", 8},
    {Break::break_round_table_leg, "break_round_table_leg", 3},
    {Break::break_round_table_piece, "break_round_table_piece", 10},
    {Break::breakWhite, "breakWhite", 10},
    {Break::breakGlass, "breakGlass", 30},
}};

// Compares each row's kind with its position at compile time. With rows 3 and 4 swapped, position
// 3 holds kind 4 and the answer is false. A forgotten last row is caught too: it is filled with
// zeros, so position 30 would hold kind 0.
constexpr bool breakRowsInValueOrder() {
    for (int i = 0; i < BREAK_KIND_COUNT; ++i)
        if (static_cast<int>(BREAK_POOL_SIZES[static_cast<size_t>(i)].kind) != i) return false;
    return true;
}
// Stops the build on a misplaced row, which would otherwise give a kind the name and count of
// another.
static_assert(breakRowsInValueOrder(), "the pool rows are indexed by kind");

}  // namespace ruckmill
