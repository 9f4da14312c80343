// The game's layers by role. One numbering serves drawing and physics; the engine knows only 32 numbered
// layers, and its hidden one is the game's Hidden. Layers not named here are free for content.
#pragma once

#include <concepts>
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Layers.h"

namespace ruckmill {

// Content and the collision matrix rely on these numbers: never renumber one.
enum class GameLayer : int {
    Default = 0,
    Ui2D = 8,
    Ui3D = 9,
    PrinterDrop = 10,  // what the printer mode's drop test looks for
    Structure = 12,    // the room's fixed walls, pillars and floors
    Props = 13,        // scoring props: the layer damage is meant for
    DeskItems = 14,    // small things on desks, pushed a tenth as hard
    Debris = 15,       // break pieces and coins: they land on the room, not on the props or the character
    Pickups = 16,      // pickups' triggers: only the collector finds them, not each other or the pieces about
    Collector = 17,    // the character's coin collector
    Heavy = 20,        // pushes capped, lifted by capsule sweeps
    BootSplash = 30,   // only the boot camera draws it
    Hidden = eng::HIDDEN_LAYER,
    // The screen effects far above the rooms; only their own camera draws it.
    ScreenEffects = 11,
};

// The number the engine takes, for setLayer and comparisons with layer().
constexpr int layerNumber(GameLayer layer) { return static_cast<int>(layer); }

// The mask of one or more layers, for queries and camera culling.
template <std::same_as<GameLayer>... More>
constexpr uint32_t layerMask(GameLayer first, More... more) {
    return (eng::layerBit(layerNumber(first)) | ... | eng::layerBit(layerNumber(more)));
}

// What every damage shape queries.
inline constexpr uint32_t IMPACT_LAYERS = layerMask(GameLayer::Props, GameLayer::DeskItems, GameLayer::Heavy);
// The layer damage is meant for; kept beside the query mask, nothing reads it.
inline constexpr uint32_t DAMAGE_LAYERS = layerMask(GameLayer::Props);
// What break pieces collide with.
inline constexpr uint32_t DEBRIS_TOUCHES = layerMask(GameLayer::Structure, GameLayer::Debris);
// Layers that touch nothing in the simulation: the UI is only ray cast, hidden things wait out of play.
inline constexpr uint32_t NON_COLLIDING_LAYERS = layerMask(GameLayer::Ui2D, GameLayer::Ui3D, GameLayer::Hidden);
// The world camera draws everything but the UI, which its own cameras draw, and the hidden layer.
inline constexpr uint32_t WORLD_CAMERA_LAYERS = ~layerMask(GameLayer::Ui2D, GameLayer::Ui3D, GameLayer::Hidden);

}  // namespace ruckmill
