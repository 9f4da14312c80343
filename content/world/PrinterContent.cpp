// The printer arena: its carousels of drop points over the middle of the room, the printer they drop, a
// supply column the drops keep clear of, and the spot area of the arena's power-ups.
#include <cmath>
#include <vector>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/PropContent.h"
#include "content/world/WorldContent.h"
#include "core/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/props.h"

namespace ruckmill::content {
namespace {
using V = eng::Vector3;

// The carousels turn about the arena's middle; their points hang above the walls' tops.
constexpr V ARENA_MIDDLE{0.f, 0.f, -12.f};
constexpr float DROP_HEIGHT = 7.f;
// The column stands beside the middle: points swung over it are skipped.
constexpr V COLUMN_AT{5.f, 0.f, 0.f};
constexpr V COLUMN_SIZE{1.2f, 3.2f, 1.2f};
// The power-ups' spots run 0 to 8 on x and z from this corner.
constexpr V POWERUP_CORNER{-4.f, 0.f, -16.f};
constexpr int PRINTER_HEALTH = 20;

struct Carousel {
    const char* path;
    int angleStep;
    std::vector<V> points;  // x and z about the middle
};

std::vector<V> ring(int count, float radius) {
    std::vector<V> p;
    for (int i = 0; i < count; ++i) {
        float a = static_cast<float>(i) * 360.f * eng::DEG2RAD / static_cast<float>(count);
        p.push_back({radius * std::sin(a), 0.f, radius * std::cos(a)});
    }
    return p;
}

const std::vector<Carousel>& carousels() {
    static const std::vector<Carousel> table = {
        {"PrinterMachineTransforms/Pair", 90, {{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}}},
        {"PrinterMachineTransforms/Ring", 72, ring(5, 5.f)},
        {"PrinterMachineTransforms/Row", 90, {{-6.f, 0.f, 1.f}, {-2.f, 0.f, 1.f}, {2.f, 0.f, 1.f}, {6.f, 0.f, 1.f}}},
        // A tight three at the rim, turned by whole degrees: now and then all three swing over the column.
        {"PrinterMachineTransforms/Trio", 0, {{4.f, 0.f, -0.8f}, {5.4f, 0.f, 0.4f}, {4.f, 0.f, 1.2f}}},
    };
    return table;
}

void buildCarousel(const Carousel& c, eng::GameObject& root) {
    root.addComponent<PrinterMachineItem>()->rotationAngleMode = c.angleStep;
    for (V p : c.points) root.createChild("DropPoint")->transform().setLocalPosition({p.x, DROP_HEIGHT, p.z});
}

void buildPrinter(eng::GameObject& root) {
    buildProp("OfficeProps/ob_copier", root);
    // Printers fall into a room already shown, so they never wait hidden like the room's own props.
    if (auto* layering = root.getComponent<PropLayeringObject>()) layering->activate();
    root.addComponent<PrinterJamItem>();
    if (auto* h = root.getComponent<AbstractHealth>()) {
        // Lighter than the office's copiers: a wave falls every few seconds, and even the first weapon clears it.
        h->setHealth(PRINTER_HEALTH);
        h->collectDeathComponents();
    }
}

}  // namespace

void buildPrinterArena(eng::GameObject& room) {
    eng::GameObject* arena = room.createChild("PrinterJamLoader");
    arena->transform().setLocalPosition(ARENA_MIDDLE);
    arena->addComponent<PrinterJamLoader>()->printerTemplate = eng::Resources::load(PRINTER_PATH);

    eng::GameObject* column = arena->createChild("SupplyColumn");
    column->setLayer(layerNumber(GameLayer::PrinterDrop));
    column->transform().setLocalPosition(COLUMN_AT + V{0.f, COLUMN_SIZE.y * 0.5f, 0.f});
    static const std::shared_ptr<eng::Mesh> mesh =
        PartMesh()
            .box({0, 0, 0}, COLUMN_SIZE, Palette::METAL_DARK)
            .box({0, COLUMN_SIZE.y * 0.5f, 0}, {1.4f, 0.1f, 1.4f}, Palette::RED)
            .build("SupplyColumn");
    column->addComponent<eng::MeshRenderer>(mesh, Palette::lit());
    column->addComponent<eng::BoxCollider>()->setSize(COLUMN_SIZE);

    eng::GameObject* spots = room.createChild("PowerupSpots");
    spots->transform().setLocalPosition(POWERUP_CORNER);
    spots->createChild("PrinterJamPowerUpSpawner")->addComponent<PrinterJamPowerUpSpawner>();
}

void registerPrinterContent(eng::ResourceRegistry& registry) {
    for (const Carousel& c : carousels())
        registry.registerTemplate(c.path, [&c](eng::GameObject& root) { buildCarousel(c, root); });
    registry.registerTemplate(PRINTER_PATH, &buildPrinter);
}

}  // namespace ruckmill::content
