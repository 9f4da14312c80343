// The damage shape templates the weapons' attacks use, by resource path under "DamageShapes/".
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

inline constexpr const char* SHAPE_SWING = "DamageShapes/Swing";
inline constexpr const char* SHAPE_WIDE = "DamageShapes/Wide";
inline constexpr const char* SHAPE_OVERHEAD = "DamageShapes/Overhead";
inline constexpr const char* SHAPE_SWEEP = "DamageShapes/Sweep";
inline constexpr const char* SHAPE_CONE = "DamageShapes/Cone";
inline constexpr const char* SHAPE_SLAM = "DamageShapes/Slam";
inline constexpr const char* SHAPE_SHOVE = "DamageShapes/Shove";
inline constexpr const char* SHAPE_MINIGUN = "DamageShapes/MinigunCast";

void registerDamageShapes(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
