/*
 * Builds the office props from a table in which a row gives a prop's path, type, health class and
 * coloured parts. A build takes the row's mesh from a cache, adds a renderer, gives colliders to
 * types that bring none, and lets PropBuilder add components fitted to the mesh's bounds. Special
 * cases for windows, monitors and the water cooler follow, and the death components are collected
 * last. The same rows serve direct builds by path and the registered templates, both through
 * buildFromRow, so the two give the same prop. The cache and the templates refer to rows by
 * address, so the table must not change once made.
 */
#include "content/world/PropContent.h"

#include <string>
#include <vector>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/WorldContent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/props.h"

namespace ruckmill::content {
namespace {
using V = eng::Vector3;
using C = eng::Color;
using P = Palette;

// One coloured shape of a prop, in the prop's own space. `size` means different things for boxes
// and cylinders, so make parts through box() and cyl().
struct Part {
    bool cylinder;
    V at;    // box centre, or cylinder base
    V size;  // box size, or (radius, height, -)
    C colour;
    // Read only for types that have a body but no box collider; for others the flag has no effect.
    bool collider;  // a collider of its own, for props whose type brings none
};
Part box(V at, V size, C c, bool col = true) { return {false, at, size, c, col}; }
// The radius goes in size.x and the height in size.y, where meshOf and the collider code look for
// them.
Part cyl(V base, float r, float h, C c, bool col = true) { return {true, base, {r, h, 0.f}, c, col}; }

enum class Replacer { None, Keyboard, Mouse, MousePad, Monitor, Window };

// Rows are filled by position, so a new field belongs at the end with a default, or the existing
// rows would shift.
struct PropRow {
    const char* path;
    PropType type;
    HealthClass health;
    std::vector<Part> parts;
    bool kinematic = false;       // stands in its wall
    bool waterTime = false;       // the cooler's time bonus
    // An alpha of 0 means there is no cracked look, and no second mesh is made.
    C crackedScreen{0, 0, 0, 0};  // the monitor's cracked look, where it has one
};

// The screen must stay last, because the cracked mesh is made by recolouring the last part. Its
// face at z -0.066 stands in front of the casing's at -0.05, so the front of a monitor is -z.
std::vector<Part> monitorParts(C screen) {
    return {box({0, 0.03f, 0}, {0.5f, 0.06f, 0.35f}, P::PLASTIC_DARK),
            box({0, 0.25f, 0}, {0.1f, 0.4f, 0.1f}, P::PLASTIC_DARK),
            box({0, 0.78f, 0}, {1.3f, 0.8f, 0.1f}, P::PLASTIC_DARK),
            box({0, 0.78f, -0.056f}, {1.18f, 0.68f, 0.02f}, screen)};
}

// The detail levels add up: 0 is the bare pane, 1 adds the four frame bars, and 2 adds the cross
// in the middle.
std::vector<Part> windowParts(int detail) {
    std::vector<Part> p{box({0, 1.2f, 0}, {2.9f, 2.3f, 0.06f}, P::GLASS)};
    if (detail >= 1) {
        p.push_back(box({0, 0.04f, 0}, {3.0f, 0.08f, 0.14f}, P::WALL_TRIM));
        p.push_back(box({0, 2.36f, 0}, {3.0f, 0.08f, 0.14f}, P::WALL_TRIM));
        p.push_back(box({-1.46f, 1.2f, 0}, {0.08f, 2.4f, 0.14f}, P::WALL_TRIM));
        p.push_back(box({1.46f, 1.2f, 0}, {0.08f, 2.4f, 0.14f}, P::WALL_TRIM));
    }
    if (detail >= 2) {
        p.push_back(box({0, 1.2f, 0}, {0.06f, 2.3f, 0.1f}, P::WALL_TRIM));
        p.push_back(box({0, 1.2f, 0}, {2.9f, 0.06f, 0.1f}, P::WALL_TRIM));
    }
    return p;
}

// Four legs mirrored about the origin. Centred at half their height, they stand on y 0 and end at
// `height`: the desk's reach 1.3, where its top begins (1.36 - 0.06).
std::vector<Part> legs(float halfX, float halfZ, float height, float thick, C c) {
    std::vector<Part> p;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            p.push_back(box({sx * halfX, height * 0.5f, sz * halfZ}, {thick, height, thick}, c));
    return p;
}
// Takes `a` by value, so the caller's list is unchanged. The parts of `b` come last, which matters
// for any prop with a cracked look.
std::vector<Part> join(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sizes in world units with the origin at the prop's foot; the character stands about 3.2 units tall.
const std::vector<PropRow>& rows() {
    // Built once and then constant, so references to its rows stay valid for the rest of the
    // program.
    static const std::vector<PropRow> table = {
        {"OfficeProps/ob_desk", PropType::Table, HealthClass::Prop,
         join({box({0, 1.36f, 0}, {3.0f, 0.12f, 1.6f}, P::WOOD)}, legs(1.35f, 0.68f, 1.3f, 0.12f, P::WOOD_DARK))},
        {"OfficeProps/ob_officechair",
         PropType::Officechair,
         HealthClass::Prop,
         {box({0, 0.85f, 0}, {1.0f, 0.18f, 1.0f}, P::FABRIC), box({0, 1.5f, -0.45f}, {1.0f, 1.1f, 0.14f}, P::FABRIC),
          cyl({0, 0.12f, 0}, 0.08f, 0.66f, P::METAL_DARK, false), cyl({0, 0, 0}, 0.5f, 0.12f, P::METAL_DARK)}},
        {"OfficeProps/ob_woodchair", PropType::WoodChair, HealthClass::Prop,
         join({box({0, 0.8f, 0}, {0.9f, 0.1f, 0.9f}, P::WOOD), box({0, 1.35f, -0.4f}, {0.9f, 1.0f, 0.1f}, P::WOOD)},
              legs(0.38f, 0.38f, 0.75f, 0.1f, P::WOOD_DARK))},
        {"OfficeProps/ob_monitor_on", PropType::Monitor, HealthClass::Monitor, monitorParts(P::SCREEN_ON), false, false,
         P::SCREEN_CRACKED},
        {"OfficeProps/ob_monitor_off", PropType::Monitor, HealthClass::Monitor, monitorParts(P::SCREEN_OFF), false,
         false, P::SCREEN_CRACKED},
        {"OfficeProps/ob_keyboard",
         PropType::Keyboard,
         HealthClass::Prop,
         {box({0, 0.03f, 0}, {0.9f, 0.06f, 0.3f}, P::PLASTIC_DARK),
          box({0, 0.07f, 0}, {0.8f, 0.02f, 0.22f}, P::PLASTIC)}},
        {"OfficeProps/ob_mouse_highquality",
         PropType::Mouse,
         HealthClass::Prop,
         {box({0, 0.03f, 0}, {0.12f, 0.06f, 0.2f}, P::PLASTIC)}},
        {"OfficeProps/ob_mousemat_highquality",
         PropType::Mousemat,
         HealthClass::Prop,
         {box({0, 0.01f, 0}, {0.36f, 0.02f, 0.3f}, P::FABRIC)}},
        {"OfficeProps/ob_computer",
         PropType::Computer,
         HealthClass::Prop,
         {box({0, 0.45f, 0}, {0.4f, 0.9f, 0.9f}, P::PLASTIC),
          box({0, 0.7f, -0.455f}, {0.3f, 0.05f, 0.01f}, P::PLASTIC_DARK),
          box({0.12f, 0.2f, -0.455f}, {0.05f, 0.05f, 0.01f}, P::LED)}},
        {"OfficeProps/ob_copier",
         PropType::Copier,
         HealthClass::Prop,
         {box({0, 0.6f, 0}, {1.4f, 1.2f, 1.0f}, P::PLASTIC), box({0, 1.25f, 0}, {1.3f, 0.1f, 0.9f}, P::METAL_DARK),
          box({0.85f, 0.8f, 0}, {0.3f, 0.05f, 0.7f}, P::PLASTIC_DARK)}},
        {"OfficeProps/ob_server",
         PropType::Server,
         HealthClass::Prop,
         {box({0, 1.3f, 0}, {1.0f, 2.6f, 1.0f}, P::PLASTIC_DARK),
          box({-0.3f, 2.2f, -0.505f}, {0.08f, 0.08f, 0.01f}, P::LED),
          box({-0.3f, 1.6f, -0.505f}, {0.08f, 0.08f, 0.01f}, P::LED),
          box({-0.3f, 1.0f, -0.505f}, {0.08f, 0.08f, 0.01f}, P::LED),
          box({0.1f, 1.9f, -0.505f}, {0.5f, 0.04f, 0.01f}, P::METAL),
          box({0.1f, 1.3f, -0.505f}, {0.5f, 0.04f, 0.01f}, P::METAL)}},
        {"OfficeProps/ob_watercooler",
         PropType::Watercooler,
         HealthClass::Prop,
         {box({0, 0.6f, 0}, {0.6f, 1.2f, 0.6f}, P::PLASTIC), cyl({0, 1.2f, 0}, 0.27f, 0.7f, P::WATER)},
         false,
         true},
        {"OfficeProps/ob_filecabinet",
         PropType::FileCabinet,
         HealthClass::Prop,
         {box({0, 0.9f, 0}, {0.9f, 1.8f, 1.0f}, P::METAL), box({0, 0.4f, -0.505f}, {0.7f, 0.06f, 0.01f}, P::METAL_DARK),
          box({0, 0.95f, -0.505f}, {0.7f, 0.06f, 0.01f}, P::METAL_DARK),
          box({0, 1.5f, -0.505f}, {0.7f, 0.06f, 0.01f}, P::METAL_DARK)}},
        {"OfficeProps/ob_cubiclewall",
         PropType::Cubiclewall,
         HealthClass::Prop,
         {box({0, 0.9f, 0}, {3.0f, 1.8f, 0.15f}, P::FABRIC), box({0, 1.83f, 0}, {3.0f, 0.06f, 0.2f}, P::WALL_TRIM)}},
        {"OfficeProps/ob_fireextinguisher",
         PropType::FireExtinguisher,
         HealthClass::Prop,
         {cyl({0, 0, 0}, 0.17f, 0.75f, P::RED), box({0, 0.81f, 0}, {0.12f, 0.12f, 0.12f}, P::PLASTIC_DARK)}},
        {"OfficeProps/ob_plant",
         PropType::Plant,
         HealthClass::Prop,
         {cyl({0, 0, 0}, 0.35f, 0.6f, P::WOOD_DARK), box({0, 1.1f, 0}, {0.8f, 0.9f, 0.8f}, P::GREEN)}},
        {"OfficeProps/ob_phone",
         PropType::Phone,
         HealthClass::Prop,
         {box({0, 0.06f, 0}, {0.4f, 0.12f, 0.3f}, P::PLASTIC_DARK)}},
        {"OfficeProps/ob_door",
         PropType::DestroyableWall,
         HealthClass::Prop,
         {box({0, 2.2f, 0}, {3.4f, 4.4f, 0.3f}, P::WOOD), box({1.3f, 2.1f, -0.2f}, {0.2f, 0.1f, 0.1f}, P::METAL)}},
        {"OfficeProps/ob_window_highquality", PropType::Cubiclewall, HealthClass::Window, windowParts(2), true},
        {"OfficeProps/ob_window_lowquality", PropType::Cubiclewall, HealthClass::Window, windowParts(1), true},
        {"OfficeProps/ob_window_super_lowquality", PropType::Cubiclewall, HealthClass::Window, windowParts(0), true},
    };
    return table;
}

// Joins the parts into one mesh. If `out` is given it receives a copy of the builder, from which
// the caller can read the bounds.
std::shared_ptr<eng::Mesh> meshOf(const std::vector<Part>& parts, const char* name, PartMesh* out,
                                  C screenOverride = C{0.f, 0.f, 0.f, 0.f}) {
    PartMesh m;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // The monitor's screen face is its last part.
        C colour = screenOverride.a > 0.f && i + 1 == parts.size() ? screenOverride : p.colour;
        if (p.cylinder)
            m.cylinder(p.at, p.size.x, p.size.y, colour);
        else
            m.box(p.at, p.size, colour);
    }
    if (out) *out = m;
    return m.build(name);
}

// `cracked` stays null for rows without a cracked look. `min` and `max` are the corners of the box
// around the parts.
struct BuiltMeshes {
    std::shared_ptr<eng::Mesh> mesh, cracked;
    V min, max;
};

// Meshes are made once a process and shared by every copy and engine.
const BuiltMeshes& meshesOf(const PropRow& row) {
    // Given its full size at once and not resized, so the references handed out stay valid.
    static std::vector<BuiltMeshes> made(rows().size());
    // The slot is the row's position in the table, for example 1 for the office chair. `row` must
    // therefore be an element of rows() itself, as a copy would give a meaningless index.
    BuiltMeshes& b = made[static_cast<size_t>(&row - rows().data())];
    if (!b.mesh) {
        PartMesh shape;
        b.mesh = meshOf(row.parts, row.path, &shape);
        b.min = shape.boundsMin();
        b.max = shape.boundsMax();
        // The cracked mesh has the same shape in another colour, so its bounds are not asked for.
        if (row.crackedScreen.a > 0.f) b.cracked = meshOf(row.parts, row.path, nullptr, row.crackedScreen);
    }
    return b;
}

// The order matters: the later steps look up the body, monitor and health that PropBuilder adds,
// and the death components must be in place before they are collected.
void buildFromRow(const PropRow& row, eng::GameObject& root) {
    const BuiltMeshes& m = meshesOf(row);
    auto* renderer = root.addComponent<eng::MeshRenderer>(m.mesh, Palette::lit());
    const PropArchetype& a = PropArchetypes::of(row.type);
    if (!a.boxCollider && a.body) {
        // Types that bring no collider of their own get one per solid part, as a compound body.
        for (const Part& p : row.parts) {
            // Skips thin or hidden parts, such as the office chair's post between its seat and
            // foot.
            if (!p.collider) continue;
            eng::GameObject* part = root.createChild("collider");
            // A cylinder gets a box twice its radius wide. Its position is its base, so the centre
            // is raised by half the height: the cooler's bottle, radius 0.27 and height 0.7 from y
            // 1.2, becomes a 0.54 by 0.7 by 0.54 box centred at 1.55.
            V size = p.cylinder ? V{p.size.x * 2.f, p.size.y, p.size.x * 2.f} : p.size;
            V centre = p.cylinder ? p.at + V{0, p.size.y * 0.5f, 0} : p.at;
            part->transform().setLocalPosition(centre);
            part->addComponent<eng::BoxCollider>()->setSize(size);
        }
    }
    // Passes the size and the centre of the bounds. The desk spans y 0 to 1.42 and is 3.0 by 1.6
    // across, which gives a size of (3.0, 1.42, 1.6) and a centre of (0, 0.71, 0).
    PropBuilder::addComponents(root, row.type, m.max - m.min, (m.max + m.min) * 0.5f, row.health);
    if (row.kinematic)
        if (auto* body = root.getComponent<eng::Rigidbody>()) {
            body->setUseGravity(false);
            // A kinematic body is not moved by forces or hits, so a window stays in its wall.
            body->setKinematic(true);
        }
    // The monitor is handed both the cracked mesh and the renderer that shows the whole one, so it
    // has what it needs to exchange them.
    if (auto* monitor = root.getComponent<MonitoriHEalth>()) {
        monitor->alternativeMesh = m.cracked;
        monitor->filter = renderer;
    }
    addPropDeaths(row.path, row.type, root);
    if (row.waterTime) root.addComponent<PropWaterCoolerTimeAddition>();
    // Comes after the steps above that add components. Code that adds more to a finished prop has
    // to call it again, as buildPrinter does after its jam item.
    if (auto* h = root.getComponent<AbstractHealth>()) h->collectDeathComponents();
}

// The linked templates that only choose a variant.
template <typename R>
void registerReplacer(eng::ResourceRegistry& registry, const char* path) {
    // The template holds nothing but the component R, with no mesh or collider of its own.
    registry.registerTemplate(path, [](eng::GameObject& root) { root.addComponent<R>(); });
}

}  // namespace

// Builds a prop onto an existing object, which lets a caller add to it afterwards, as the printer
// does with the copier. An unknown path returns false and leaves the root as it was.
bool buildProp(std::string_view path, eng::GameObject& root) {
    for (const PropRow& row : rows())
        if (path == row.path) {
            buildFromRow(row, root);
            return true;
        }
    return false;
}

// The paths in table order, without the loader templates. The views point at string literals, so
// they stay valid as long as the program runs.
const std::vector<std::string_view>& propPaths() {
    static const std::vector<std::string_view> paths = [] {
        std::vector<std::string_view> p;
        for (const PropRow& row : rows()) p.push_back(row.path);
        return p;
    }();
    return paths;
}

void registerPropContent(eng::ResourceRegistry& registry) {
    // Capturing the row by reference is sound because the table is static; a copy of the row would
    // break the index in meshesOf.
    for (const PropRow& row : rows())
        registry.registerTemplate(row.path, [&row](eng::GameObject& root) { buildFromRow(row, root); });
    // The loaders have paths of their own outside the table, so buildProp and propPaths do not
    // know them.
    registerReplacer<KeyboardLoader>(registry, "OfficeProps/ob_keyboard_loader");
    registerReplacer<MouseLoader>(registry, "OfficeProps/ob_mouse_loader");
    registerReplacer<MousePadLoader>(registry, "OfficeProps/ob_mousemat_loader");
    registerReplacer<MonitorLoader>(registry, "OfficeProps/ob_monitor_loader");
    registerReplacer<WindowLoader>(registry, "OfficeProps/ob_window_loader");
}

}  // namespace ruckmill::content
