// The world's few colours, by material family.
#pragma once

#include <memory>

#include "platform/math/Vector.h"
#include "platform/render/Material.h"

namespace ruckmill::content {

// Red, green, blue and alpha from 0 to 1, with alpha 1 throughout. The mesh builders write these
// into the vertices, which lets parts of different colours sit in one mesh and share the material
// from lit().
struct Palette {
    static constexpr eng::Color FLOOR{0.72f, 0.55f, 0.38f, 1.f};
    static constexpr eng::Color WALL{0.88f, 0.87f, 0.82f, 1.f};
    static constexpr eng::Color WALL_TRIM{0.62f, 0.62f, 0.6f, 1.f};
    static constexpr eng::Color WOOD{0.6f, 0.4f, 0.22f, 1.f};
    static constexpr eng::Color WOOD_DARK{0.42f, 0.27f, 0.15f, 1.f};
    static constexpr eng::Color METAL{0.62f, 0.64f, 0.68f, 1.f};
    static constexpr eng::Color METAL_DARK{0.3f, 0.31f, 0.34f, 1.f};
    static constexpr eng::Color PLASTIC{0.86f, 0.84f, 0.78f, 1.f};
    static constexpr eng::Color PLASTIC_DARK{0.16f, 0.16f, 0.18f, 1.f};
    static constexpr eng::Color FABRIC{0.32f, 0.42f, 0.58f, 1.f};
    static constexpr eng::Color SCREEN_ON{0.35f, 0.75f, 0.95f, 1.f};
    static constexpr eng::Color SCREEN_OFF{0.08f, 0.1f, 0.12f, 1.f};
    // Replaces the colour of a monitor's last part in its cracked mesh. The alpha must stay above
    // 0, because the prop code reads an alpha of 0 as no cracked look at all.
    static constexpr eng::Color SCREEN_CRACKED{0.55f, 0.6f, 0.65f, 1.f};
    static constexpr eng::Color GLASS{0.65f, 0.85f, 0.95f, 1.f};
    static constexpr eng::Color WATER{0.45f, 0.7f, 0.95f, 1.f};
    static constexpr eng::Color RED{0.85f, 0.12f, 0.1f, 1.f};
    static constexpr eng::Color GREEN{0.25f, 0.6f, 0.25f, 1.f};
    static constexpr eng::Color LED{0.3f, 0.95f, 0.4f, 1.f};
    static constexpr eng::Color SKIN{0.93f, 0.76f, 0.6f, 1.f};
    static constexpr eng::Color SHIRT{0.95f, 0.6f, 0.15f, 1.f};
    static constexpr eng::Color TROUSERS{0.2f, 0.25f, 0.4f, 1.f};

    // White, lit: the vertex colours carry the colour.
    static std::shared_ptr<eng::Material> lit();
};

}  // namespace ruckmill::content
