// Every prop's death reactions: which pieces it bursts into and from where, and which particles fly.
#include <string_view>

#include "content/world/WorldContent.h"
#include "props/props.h"

namespace ruckmill::content {
namespace {
using V = eng::Vector3;
using B = Break;

// Adds a fresh effect on every call, so calling it twice on one prop gives two independent bursts,
// each with its own piece kind and its own pair of amounts.
PropBreakEffect* burst(eng::GameObject& root, Break kind, int min, int max) {
    auto* e = root.addComponent<PropBreakEffect>();
    e->target = kind;
    e->m_minPieceAmount = min;
    e->m_maxPieceAmount = max;
    return e;
}

// A single piece thrown from a spot inside the prop, a frame after the death.
void pieceAt(eng::GameObject& root, Break kind, V at) {
    // The spot is a child of the prop, so its offset is in the prop's own space and follows the
    // way the prop is turned in the room.
    eng::GameObject* spot = root.createChild("piece spot");
    spot->transform().setLocalPosition(at);
    spot->addComponent<PropBreakItem>()->_target = kind;
}

// Unlike pieceAt, this throws nothing by itself. It returns a handle that the caller must put in a
// RandomItemDeath's targets, as the wooden chair does for its legs and the copier for its trays.
eng::Handle<PropBreakEffectTarget> marker(eng::GameObject& root, Break kind, V at) {
    eng::GameObject* spot = root.createChild("piece marker");
    spot->transform().setLocalPosition(at);
    auto* t = spot->addComponent<PropBreakEffectTarget>();
    t->target = kind;
    return t;
}

// The spawn point is stored on the component in the prop's local space, so no child object is
// needed here.
void colour(eng::GameObject& root, particleType type, V at) {
    auto* d = root.addComponent<SingleColorMeshParticleDeath>();
    d->m_type = type;
    d->localSpawnPoint = at;
}

}  // namespace

// The path is tested before the type. Any path containing "ob_window" gets the glass burst and
// returns, so the type given for a window has no effect on its death.
void addPropDeaths(std::string_view path, PropType type, eng::GameObject& root) {
    if (path.find("ob_window") != std::string_view::npos) {
        burst(root, B::breakGlass, 3, 6);
        return;
    }
    // A type without a case falls to the default and gets no reaction here. A new prop type needs
    // its own case to burst.
    switch (type) {
        case PropType::Table:
            burst(root, B::breakTable, 1, 3);
            for (float x : {-1.35f, 1.35f}) pieceAt(root, B::breakTableDefaultLeg, {x, 0.65f, 0.68f});
            root.addComponent<TableMeshDeath>();
            break;
        case PropType::Officechair: {
            burst(root, B::break_chair_2_sit, 1, 2);
            pieceAt(root, B::break_chair_2_back, {0, 1.5f, -0.45f});
            pieceAt(root, B::break_leg_small, {0, 0.4f, 0});
            root.addComponent<ChairDeath>();
            // The wheels use plain offset and rotation pairs instead of child objects. The four
            // points form a cross 0.45 from the chair's centre, just above the floor.
            auto* wheels = root.addComponent<ChairWheelDeath>();
            for (V at : {V{0.45f, 0.05f, 0}, V{-0.45f, 0.05f, 0}, V{0, 0.05f, 0.45f}, V{0, 0.05f, -0.45f}})
                wheels->randomEffectTargets.push_back({at, eng::Quaternion::identity()});
            break;
        }
        case PropType::WoodChair: {
            burst(root, B::break_chair_sitting, 1, 2);
            pieceAt(root, B::breakWoodChairBack, {0, 1.35f, -0.4f});
            auto* legs = root.addComponent<RandomItemDeath>();
            for (V at :
                 {V{0.38f, 0.4f, 0.38f}, V{-0.38f, 0.4f, 0.38f}, V{0.38f, 0.4f, -0.38f}, V{-0.38f, 0.4f, -0.38f}})
                legs->targets.push_back(marker(root, B::breakWoodChairLeg, at));
            // These limits go with the four leg markers filled in above: at least half of them, at
            // most all. Change them together with the marker list, so the maximum doesn't exceed
            // the number of markers.
            legs->min = 2;
            legs->max = 4;
            // The same component as the full table uses, with its flag set for the smaller piece
            // of furniture.
            root.addComponent<TableMeshDeath>()->smallTable = true;
            break;
        }
        case PropType::Monitor:
            burst(root, B::break_monitor_frame, 2, 4);
            pieceAt(root, B::break_monitor_black_frame, {0, 0.78f, -0.06f});
            pieceAt(root, B::break_monitor_stand_white, {0, 0.25f, 0});
            root.addComponent<MonitorDeath>();
            break;
        case PropType::Computer:
            burst(root, B::breakCopier, 1, 2);
            root.addComponent<WhiteMeshParticleDeath>()->localPosition = {0, 0.6f, 0};
            break;
        case PropType::Copier: {
            pieceAt(root, B::break_copier_top, {0, 1.3f, 0});
            auto* trays = root.addComponent<RandomItemDeath>();
            for (V at : {V{0.85f, 0.8f, 0.2f}, V{0.85f, 0.8f, -0.2f}, V{-0.5f, 0.5f, 0}})
                trays->targets.push_back(marker(root, B::break_copier_tray, at));
            // Three trays are marked, two on the right and one on the left, so the range runs from
            // one tray to all three.
            trays->min = 1;
            trays->max = 3;
            burst(root, B::breakWhite, 2, 5);
            root.addComponent<PaperDeath>();
            break;
        }
        case PropType::Server:
            burst(root, B::breakServer, 2, 4);
            root.addComponent<ServerParticlesDeath>();
            root.addComponent<ExlposiveDeathSmall>()->offset = {0, 1.3f, 0};
            break;
        case PropType::Watercooler: {
            // WaterCoolerTopDeath takes an object as its spawn target, not an offset, so a child
            // is made at the height of the bottle to give it a place.
            eng::GameObject* top = root.createChild("cooler top");
            top->transform().setLocalPosition({0, 1.55f, 0});
            root.addComponent<WaterCoolerTopDeath>()->spawnTarget = top;
            burst(root, B::breakWhite, 1, 3);
            colour(root, particleType::white, {0, 0.8f, 0});
            break;
        }
        case PropType::FileCabinet: {
            // burst() can only create a plain PropBreakEffect, so the cabinet's own effect is
            // filled in by hand with the same three fields. The burst below then adds the cabin
            // pieces as a separate effect.
            auto* cabinet = root.addComponent<CustomFileCabinetBreakEffect>();
            cabinet->target = B::break_drawer_box;
            cabinet->m_minPieceAmount = 2;
            cabinet->m_maxPieceAmount = 4;
            burst(root, B::breakCabin, 1, 2);
            root.addComponent<PaperDeath>();
            break;
        }
        case PropType::Cubiclewall:
            burst(root, B::breakWall, 2, 4);
            break;
        case PropType::FireExtinguisher: {
            eng::GameObject* valve = root.createChild("valve");
            valve->transform().setLocalPosition({0, 0.8f, 0});
            auto* shards = root.addComponent<ExtinguisherDeat>();
            // The extinguisher needs both kinds of position: the valve object for the explosion,
            // and local offsets at rising heights (0.2, 0.4, 0.6) for the shards.
            shards->explosionPosition = valve;
            for (V at : {V{0.1f, 0.2f, 0}, V{-0.1f, 0.4f, 0.05f}, V{0, 0.6f, -0.1f}})
                shards->randomEffectTargets.push_back({at, eng::Quaternion::identity()});
            colour(root, particleType::red, {0, 0.4f, 0});
            break;
        }
        case PropType::Plant:
            root.addComponent<PlantDeath>();
            break;
        case PropType::Phone:
            colour(root, particleType::black, {0, 0.1f, 0});
            break;
        case PropType::DestroyableWall:
            // Two effects sit side by side on one wall, one for each material, so up to two sets
            // of pieces come from a single death.
            burst(root, B::breakDarkWood, 3, 6);
            burst(root, B::breakWall, 2, 4);
            root.addComponent<DarkWoodDeath>();
            break;
        default:
            break;
    }
}

}  // namespace ruckmill::content
