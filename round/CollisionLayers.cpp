#include "round/CollisionLayers.h"

#include "core/GameLayers.h"
#include "platform/physics/Physics.h"

namespace ruckmill {

void CollisionLayers::apply() {
    for (int a = 0; a < eng::LAYER_COUNT; ++a)
        for (int b = a; b < eng::LAYER_COUNT; ++b) eng::Physics::ignoreLayerCollision(a, b, false);
    // Wrecks throw hundreds of pieces: they must not shove the props still standing or trip the character.
    const int debris = layerNumber(GameLayer::Debris);
    for (int other = 0; other < eng::LAYER_COUNT; ++other)
        if ((DEBRIS_TOUCHES & eng::layerBit(other)) == 0) eng::Physics::ignoreLayerCollision(debris, other, true);
    // Pickups are found by the collector alone: never by the hundreds of pieces about, nor by a pile of
    // coins among themselves.
    const int pickups = layerNumber(GameLayer::Pickups), collector = layerNumber(GameLayer::Collector);
    for (int other = 0; other < eng::LAYER_COUNT; ++other) {
        if (other != collector) eng::Physics::ignoreLayerCollision(pickups, other, true);
        if (other != pickups) eng::Physics::ignoreLayerCollision(collector, other, true);
    }
    for (int quiet = 0; quiet < eng::LAYER_COUNT; ++quiet) {
        if ((NON_COLLIDING_LAYERS & eng::layerBit(quiet)) == 0) continue;
        for (int other = 0; other < eng::LAYER_COUNT; ++other) eng::Physics::ignoreLayerCollision(quiet, other, true);
    }
}

}  // namespace ruckmill
