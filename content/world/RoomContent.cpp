// The rooms: one frame (floor, walls, doorway and door) and furniture layouts from small tables, placed
// through the staged loaders' placeholders.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/PropContent.h"
#include "content/world/WorldContent.h"
#include "core/GameLayers.h"
#include "pickups/CoinSpawnPoint.h"
#include "pickups/PowerupSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "props/props.h"
#include "round/round.h"

namespace ruckmill::content {
namespace {
using V = eng::Vector3;

// The room's root is its door; the room reaches back 24 units along -z.
constexpr float HALF_WIDTH = 10.f;
// Depth runs towards negative z, so centres along the room use -LENGTH * 0.5, which is -12, and
// the back wall stands at -24.
constexpr float LENGTH = 24.f;
// Shared by the side walls, the door wall and the raised back wall, so their tops line up. It must
// stay above DOOR_HEIGHT, or the lintel would get a negative height.
constexpr float WALL_HEIGHT = 6.f;
constexpr float LOW_WALL_HEIGHT = 1.f;
// The thickness of every wall piece, and of the lintel over the door.
constexpr float WALL_THICK = 0.3f;
// Sets the opening in both the door wall and the back wall. Each side piece is 10 - 1.7 = 8.3 wide
// and centred 1.7 + 4.15 = 5.85 from the middle.
constexpr float DOOR_WIDTH = 3.4f;
constexpr float DOOR_HEIGHT = 4.4f;
// The height of the items put on a desk. It has to match the desk prop's top, or they would float
// above it or sink into it.
constexpr float DESK_TOP = 1.42f;
// At the height of the character's centre, so it stands on the floor where it is placed.
constexpr V SPAWN{0.f, 1.f, -19.f};
// Used in every layout but the printer arena, which gets no power-up spawner.
constexpr V POWERUP_SPOT{0.f, 0.f, -11.f};

// Pickups some layouts place on their own (beside the power-up spot's), on the run from the spawn to the
// door or off to a side; and layouts with a third coin point, which the door coin never uses.
struct RoomPickup {
    // Must match a Layout's path character for character. A row whose path matches no layout is
    // passed over without any error.
    const char* layout;
    const char* pickup;
    float x, z;
};
// A layout may have several rows, and each matching row gives one pickup: the Cubicles room gets
// three.
const RoomPickup ROOM_PICKUPS[] = {
    {"NewRoomLoaderFolder/Level1/RoomLoader_Rows", DOUBLE_POINTS_PATH, 0.f, -16.5f},
    {"NewRoomLoaderFolder/Level1/RoomLoader_Open", DOUBLE_POINTS_PATH, 0.f, -16.5f},
    {"NewRoomLoaderFolder/Level1/RoomLoader_Open", DIAMOND_PATH, 7.f, -14.f},
    {"NewRoomLoaderFolder/Level1/RoomLoader_Cubicles", DOUBLE_POINTS_PATH, 0.f, -16.5f},
    {"NewRoomLoaderFolder/Level1/RoomLoader_Cubicles", DIAMOND_PATH, 0.f, -12.5f},
    {"NewRoomLoaderFolder/Level1/RoomLoader_Cubicles", COIN_BURST_PATH, -7.f, -21.f},
    {"NewRoomLoaderFolder/Level2/RoomLoader_Pairs", COIN_BURST_PATH, 0.f, -8.f},
    {"NewRoomLoaderFolder/Level2/RoomLoader_Bullpen", DIAMOND_PATH, 0.f, -16.f},
    {"NewRoomLoaderFolder/Level2/RoomLoader_Corner", DOUBLE_POINTS_PATH, 2.f, -9.f},
    {"NewRoomLoaderFolder/Level3/RoomLoader_Tech", DOUBLE_POINTS_PATH, 0.f, -16.f},
    {"NewRoomLoaderFolder/Level3/RoomLoader_Tech", COIN_BURST_PATH, 0.f, -10.5f},
};
// Serves both as the layout's key in the table and as the test in buildRoom that adds the car and
// the vending machine, so the two can't drift apart.
constexpr const char* CAR_MODE_LAYOUT = "NewRoomLoaderFolder/Modes/RoomLoader_CarMode";
// Layouts listed here get a third coin point at (0, 0.5, -4), after the two that every room has.
const char* const THIRD_COIN_POINT[] = {"NewRoomLoaderFolder/Level1/RoomLoader_Rows",
                                        "NewRoomLoaderFolder/Level2/RoomLoader_Bullpen"};

// An item is a unit of layout, not a single prop: furnish turns one Workstation into eight props
// spread over three loaders.
enum class Item { Workstation, Copier, Server, Cabinet, Cooler, Cubicle, Plant, Extinguisher, Window, WoodChair };

// Position on the floor in room space, with yaw in degrees. Height is not given here: furnish puts
// items on the floor, windows at 1.2 and desktop items at DESK_TOP.
struct Placed {
    Item item;
    float x, z, yaw;
};

// The path is both the name the room is registered under and the key that the pickup and coin
// tables are matched against. It is a bare pointer, so it must point to text that outlives the
// table, such as a literal.
struct Layout {
    const char* path;
    std::vector<Placed> items;
};

// x across the room (-10 to 10), z from the back wall (-24) to the door (0); the spawn (0, -19) and the
// path to the door stay clear.
const std::vector<Layout>& layouts() {
    using I = Item;
    // Built once, on the first call, and never changed after that. The registered room builders
    // keep references to its elements, so it must stay static and must not be copied into a
    // temporary or resized.
    static const std::vector<Layout> table = {
        {"NewRoomLoaderFolder/Level1/RoomLoader_Rows",
         {{I::Workstation, -5.5f, -12, 0},
          {I::Workstation, 5.5f, -12, 0},
          {I::Workstation, -5.5f, -6, 0},
          {I::Workstation, 5.5f, -6, 0},
          {I::Cooler, 8.6f, -18, 270},
          {I::Cabinet, -9.1f, -3, 90},
          {I::Cabinet, -9.1f, -4.2f, 90},
          {I::Plant, 8.6f, -2, 0},
          {I::Window, -9.8f, -16, 90},
          {I::Window, -9.8f, -9, 90}}},
        {"NewRoomLoaderFolder/Level1/RoomLoader_Open",
         {{I::Workstation, -4, -9, 0},
          {I::Workstation, 4, -9, 0},
          {I::Workstation, -6, -4, 180},
          {I::Copier, -8, -16, 90},
          {I::Cooler, 8.6f, -10, 270},
          {I::Plant, -8.6f, -2, 0},
          {I::Plant, 8.6f, -2, 0},
          {I::Extinguisher, 9.4f, -21, 0},
          {I::Window, 9.8f, -16, 270},
          {I::Window, 9.8f, -5, 270}}},
        {"NewRoomLoaderFolder/Level1/RoomLoader_Cubicles",
         {{I::Cubicle, -5, -10.2f, 0},
          {I::Cubicle, 5, -10.2f, 0},
          {I::Workstation, -5, -12, 0},
          {I::Workstation, 5, -12, 0},
          {I::Workstation, -5, -7, 180},
          {I::Workstation, 5, -7, 180},
          {I::Cabinet, 9.1f, -3, 270},
          {I::Cooler, -8.6f, -18, 90}}},
        {"NewRoomLoaderFolder/Level2/RoomLoader_Pairs",
         {{I::Workstation, -6, -14, 0},
          {I::Workstation, -6, -10.5f, 180},
          {I::Workstation, 6, -14, 0},
          {I::Workstation, 6, -10.5f, 180},
          {I::Workstation, -6, -5, 0},
          {I::Workstation, 6, -5, 0},
          {I::Copier, 0, -3, 180},
          {I::Cooler, -9, -20, 90},
          {I::Window, 9.8f, -19, 270}}},
        {"NewRoomLoaderFolder/Level2/RoomLoader_Bullpen",
         {{I::Workstation, -3, -13, 0},
          {I::Workstation, 3, -13, 0},
          {I::Workstation, -7, -8, 90},
          {I::Workstation, 7, -8, 270},
          {I::Workstation, -3, -4, 180},
          {I::Workstation, 3, -4, 180},
          {I::Cabinet, -9.1f, -20, 90},
          {I::Cabinet, -9.1f, -18.8f, 90},
          {I::Cooler, 8.6f, -20, 270},
          {I::Plant, 0, -8.5f, 0}}},
        {"NewRoomLoaderFolder/Level2/RoomLoader_Corner",
         {{I::Cubicle, -6, -9, 0},
          {I::Workstation, -6, -11, 0},
          {I::Workstation, -6, -6.8f, 180},
          {I::Workstation, 5, -14, 0},
          {I::Workstation, 5, -6, 0},
          {I::Server, 8.8f, -10, 270},
          {I::Copier, -8, -18, 90},
          {I::Extinguisher, -9.4f, -1.5f, 0},
          {I::Window, -9.8f, -3, 90}}},
        {"NewRoomLoaderFolder/Level3/RoomLoader_Tech",
         {{I::Workstation, -5, -13, 0},
          {I::Workstation, 5, -13, 0},
          {I::Workstation, -5, -8, 0},
          {I::Workstation, 5, -8, 0},
          {I::Server, -8.8f, -3, 90},
          {I::Server, 8.8f, -3, 270},
          {I::Copier, 0, -3, 180},
          {I::Cooler, 8.6f, -20, 270}}},
        {"NewRoomLoaderFolder/Level3/RoomLoader_Floor",
         {{I::Workstation, -6.5f, -14, 0},
          {I::Workstation, -2.2f, -14, 0},
          {I::Workstation, 2.2f, -14, 0},
          {I::Workstation, 6.5f, -14, 0},
          {I::Workstation, -6.5f, -7, 180},
          {I::Workstation, 6.5f, -7, 180},
          {I::Copier, -2.5f, -3, 180},
          {I::Copier, 2.5f, -3, 180},
          {I::Cabinet, -9.1f, -20, 90},
          {I::Cooler, 8.6f, -20, 270}}},
        {"NewRoomLoaderFolder/Level3/RoomLoader_Hub",
         {{I::Cubicle, 0, -10, 90},
          {I::Workstation, -3, -12, 0},
          {I::Workstation, 3, -12, 0},
          {I::Workstation, -3, -7, 180},
          {I::Workstation, 3, -7, 180},
          {I::Server, -8.8f, -16, 90},
          {I::Server, -8.8f, -14.8f, 90},
          {I::Cabinet, 9.1f, -16, 270},
          {I::Cabinet, 9.1f, -14.8f, 270},
          {I::Window, 9.8f, -5, 270}}},
        {"NewRoomLoaderFolder/Specials/RoomLoader_ServerRoom",
         {{I::Server, -6, -14, 0},
          {I::Server, -4.8f, -14, 0},
          {I::Server, 4.8f, -14, 0},
          {I::Server, 6, -14, 0},
          {I::Server, -6, -7, 180},
          {I::Server, -4.8f, -7, 180},
          {I::Server, 4.8f, -7, 180},
          {I::Server, 6, -7, 180},
          {I::Cabinet, 9.1f, -20, 270},
          {I::Extinguisher, -9.4f, -21, 0}}},
        {"NewRoomLoaderFolder/Specials/RoomLoader_CopyRoom",
         {{I::Copier, -6, -13, 90},
          {I::Copier, -6, -8, 90},
          {I::Copier, 6, -13, 270},
          {I::Copier, 6, -8, 270},
          {I::Cooler, 8.6f, -20, 270},
          {I::Cabinet, -9.1f, -3, 90},
          {I::Plant, 8.6f, -2, 0}}},
        {"NewRoomLoaderFolder/Specials/RoomLoader_BreakRoom",
         {{I::Cooler, -8.6f, -16, 90},
          {I::Cooler, -8.6f, -12, 90},
          {I::Cooler, 8.6f, -14, 270},
          {I::WoodChair, -3, -9, 0},
          {I::WoodChair, 3, -9, 0},
          {I::WoodChair, -3, -6, 180},
          {I::WoodChair, 3, -6, 180},
          {I::Plant, -8.6f, -2, 0},
          {I::Plant, 8.6f, -2, 0},
          {I::Window, 9.8f, -6, 270}}},
        // The printer arena stands empty: its printers fall from above.
        {PRINTER_ARENA_PATH, {}},
        {CAR_MODE_LAYOUT, {{I::Extinguisher, -9.4f, -21, 0}, {I::Plant, 8.6f, -2, 0}}},
        // The lesson's workspace: a desk with its monitor on the left and a file cabinet on the right of the
        // way from the spawn to the door, a few steps ahead, so the way itself stays open.
        {"TutorialLoaders/TutorialLoader01",
         {{I::Workstation, -4, -11, 0}, {I::Cabinet, 3.5f, -10, 0}, {I::Cooler, -8.6f, -20, 90}}},
    };
    return table;
}

// The box is centred on its own origin, so whoever uses it sets the place through the object's
// transform.
std::shared_ptr<eng::Mesh> boxMesh(V size, eng::Color c, const char* name) {
    return PartMesh().box({0, 0, 0}, size, c).build(name);
}

// A static piece of the room's structure, centred at `at`.
eng::GameObject* structure(eng::GameObject& parent, const char* name, V at, V size, eng::Color colour) {
    // The mesh and the collider get the same size and the same centre, so what is seen is also
    // what blocks. Change the size for both or they come apart.
    eng::GameObject* g = parent.createChild(name);
    g->setLayer(layerNumber(GameLayer::Structure));
    g->transform().setLocalPosition(at);
    g->addComponent<eng::MeshRenderer>(boxMesh(size, colour, name), Palette::lit());
    g->addComponent<eng::BoxCollider>()->setSize(size);
    return g;
}

// The back wall with its doorway, in its raised or lowered height.
eng::GameObject* backWall(eng::GameObject& room, const char* name, float height) {
    // The two side pieces hang under one parent, so switching that parent on or off shows or hides
    // the whole wall with its colliders.
    eng::GameObject* wall = room.createChild(name);
    float side = HALF_WIDTH - DOOR_WIDTH * 0.5f;
    // Moved in by half the thickness, to -23.85, so the outer face lies exactly at -24 and the
    // wall doesn't reach past the room's length.
    float z = -LENGTH + WALL_THICK * 0.5f;
    // Spans x from -10 to -1.7, and the right piece mirrors it. No lintel is built here, so the
    // gap between them is open to the top at either height.
    structure(*wall, "left", {-(DOOR_WIDTH * 0.5f + side * 0.5f), height * 0.5f, z}, {side, height, WALL_THICK},
              Palette::WALL);
    structure(*wall, "right", {DOOR_WIDTH * 0.5f + side * 0.5f, height * 0.5f, z}, {side, height, WALL_THICK},
              Palette::WALL);
    return wall;
}

// Gathers the loaders and their placeholders while the layout is read. Loaders are named by index,
// since adding another may move the vector's entries and would break a reference into it.
struct Loaders {
    eng::GameObject* room;
    std::vector<std::pair<TemplateLoader*, std::vector<eng::Handle<TemplateTransform>>>> list;

    // L must derive from TemplateLoader, because the list holds each one through that base. The
    // index returned is what place() expects, and the order of the add calls becomes the order in
    // which the master loader receives them.
    template <typename L>
    int add(const char* name) {
        eng::GameObject* g = room->createChild(name);
        list.push_back({g->addComponent<L>(), {}});
        return static_cast<int>(list.size()) - 1;
    }
    // Records where a prop should go and which template it comes from, as a marker under the
    // loader's object. That object is given no offset, so the position and yaw are in the room's
    // space.
    void place(int loader, const char* path, V at, float yaw) {
        TemplateLoader* l = list[static_cast<size_t>(loader)].first;
        eng::GameObject* marker = l->gameObject().createChild(path);
        marker->transform().setLocalPosition(at);
        marker->transform().setLocalEulerAngles({0.f, yaw, 0.f});
        auto* t = marker->addComponent<TemplateTransform>();
        // The marker only gets a link to the template; no prop is built at this point.
        t->setTemplateLink(eng::Resources::load(path));
        list[static_cast<size_t>(loader)].second.emplace_back(t);
    }
};

// Turns an offset from an item's own space into the room's. With yaw 90 the chair's offset (0, 0,
// -1.5) becomes (-1.5, 0, 0), and with yaw 180 it becomes (0, 0, 1.5). Height is left alone.
V rotated(V local, float yawDeg) {
    float a = yawDeg * eng::DEG2RAD, c = std::cos(a), s = std::sin(a);
    // Left-handed, Y up: a positive yaw turns +z towards +x.
    return {local.x * c + local.z * s, local.y, -local.x * s + local.z * c};
}

// Works in two passes: first every item of the layout becomes one or more placeholders, then each
// loader gets its finished list and the master gets all the loaders. The lists are moved out at
// the end, so nothing may be placed after that.
void furnish(eng::GameObject& room, const Layout& layout, MasterLoader& master) {
    Loaders l{&room, {}};
    // The order of these six calls is kept in the list given to the master: desks come before the
    // things that lie on them, and chairs after both.
    int big = l.add<TemplateLoader>("Loader_Big");
    int desks = l.add<TemplateLoader>("Loader_Desks");
    int desktops = l.add<TemplateLoader>("Loader_Desktops");
    // Chairs go through a randomized loader, so a room need not show every chair its layout
    // places.
    int chairs = l.add<RandomizedTemplateLoader>("Loader_Chairs");
    int coolers = l.add<WaterCoolerTemplateLoader>("Loader_Coolers");
    int windows = l.add<TemplateLoader>("Loader_Windows");
    for (const Placed& p : layout.items) {
        V at{p.x, 0.f, p.z};
        // Places a part relative to its item, so a whole desk group turns as one. For the desk at
        // (-6, -4) with yaw 180, the computer's offset (1, 0, 0.2) lands at (-7, 0, -4.2).
        auto offset = [&](V local) { return at + rotated(local, p.yaw); };
        switch (p.item) {
            case Item::Workstation:
                l.place(desks, "OfficeProps/ob_desk", at, p.yaw);
                l.place(desks, "OfficeProps/ob_computer", offset({1.0f, 0.f, 0.2f}), p.yaw);
                // Desktop items use the same yaw as the desk and a height of DESK_TOP, but go to
                // their own loader, apart from the desk that carries them.
                l.place(desktops, "OfficeProps/ob_monitor_loader", offset({0.f, DESK_TOP, 0.4f}), p.yaw);
                l.place(desktops, "OfficeProps/ob_keyboard_loader", offset({0.f, DESK_TOP, -0.3f}), p.yaw);
                l.place(desktops, "OfficeProps/ob_mousemat_loader", offset({0.75f, DESK_TOP, -0.3f}), p.yaw);
                // Same spot as the mouse mat but 0.02 higher, so the mouse lies on the mat and not
                // inside it.
                l.place(desktops, "OfficeProps/ob_mouse_loader", offset({0.75f, DESK_TOP + 0.02f, -0.3f}), p.yaw);
                l.place(desktops, "OfficeProps/ob_phone", offset({-1.05f, DESK_TOP, 0.2f}), p.yaw);
                // The seat goes 1.5 behind the desk along its local z. A desk at z -12 with yaw 0
                // has its chair at -13.5, and turning the desk by 180 would put it at -10.5.
                l.place(chairs, "OfficeProps/ob_officechair", offset({0.f, 0.f, -1.5f}), p.yaw);
                break;
            case Item::Copier:
                l.place(big, "OfficeProps/ob_copier", at, p.yaw);
                break;
            case Item::Server:
                l.place(big, "OfficeProps/ob_server", at, p.yaw);
                break;
            case Item::Cabinet:
                l.place(big, "OfficeProps/ob_filecabinet", at, p.yaw);
                break;
            case Item::Cubicle:
                l.place(big, "OfficeProps/ob_cubiclewall", at, p.yaw);
                break;
            case Item::Plant:
                l.place(big, "OfficeProps/ob_plant", at, p.yaw);
                break;
            case Item::Extinguisher:
                l.place(big, "OfficeProps/ob_fireextinguisher", at, p.yaw);
                break;
            case Item::WoodChair:
                // Wooden chairs share the loader of the office chairs, so both kinds count
                // together in the random amount worked out below.
                l.place(chairs, "OfficeProps/ob_woodchair", at, p.yaw);
                break;
            case Item::Cooler:
                l.place(coolers, "OfficeProps/ob_watercooler", at, p.yaw);
                break;
            case Item::Window:
                // Only the height differs from the floor position, and a yaw doesn't change
                // height, so the offset helper isn't needed.
                l.place(windows, "OfficeProps/ob_window_loader", {p.x, 1.2f, p.z}, p.yaw);
                break;
        }
    }
    // Every loader is passed on, even one that got no placeholders; it simply receives an empty
    // array.
    std::vector<eng::Handle<TemplateLoader>> used;
    for (auto& [loader, data] : l.list) {
        // The count must be read before the list is moved away on the next line. For a randomized
        // loader it gives the limits: four chairs give 4 - 1 = 3 and 5, a single one gives 1 and
        // 2, and none gives 0 and 1. The division drops the remainder, so one or two items lower
        // nothing.
        int n = static_cast<int>(data.size());
        loader->setTemplateTransformArray(std::move(data));
        // Most chairs stand; a room keeps every cooler it has unless deep in the chain.
        if (auto* r = dynamic_cast<RandomizedTemplateLoader*>(loader)) r->setItemCounts(n - n / 3, n + 1);
        used.emplace_back(loader);
    }
    master.setLoaders(std::move(used));
}

// Builds everything fixed first, then the door, the spawn and coin points and the pickups, and
// leaves the furniture to the loaders at the end. The root's origin is the middle of the doorway
// at floor level, and all positions are relative to it.
void buildRoom(const Layout& layout, eng::GameObject& root) {
    // The slab is 0.2 thick and centred at -0.1, so its top is exactly at height 0, where the
    // props stand.
    structure(root, "Floor", {0.f, -0.1f, -LENGTH * 0.5f}, {HALF_WIDTH * 2.f, 0.2f, LENGTH}, Palette::FLOOR);
    // The side walls are centred on x = -10 and 10, so half their thickness stands inside the room
    // and the free width is 19.7.
    structure(root, "WallLeft", {-HALF_WIDTH, WALL_HEIGHT * 0.5f, -LENGTH * 0.5f}, {WALL_THICK, WALL_HEIGHT, LENGTH},
              Palette::WALL);
    structure(root, "WallRight", {HALF_WIDTH, WALL_HEIGHT * 0.5f, -LENGTH * 0.5f}, {WALL_THICK, WALL_HEIGHT, LENGTH},
              Palette::WALL);
    float side = HALF_WIDTH - DOOR_WIDTH * 0.5f;
    // The door wall is centred on z = 0, the root itself, with the same side widths as the back
    // wall so that both openings line up.
    structure(root, "DoorWallLeft", {-(DOOR_WIDTH * 0.5f + side * 0.5f), WALL_HEIGHT * 0.5f, 0.f},
              {side, WALL_HEIGHT, WALL_THICK}, Palette::WALL);
    structure(root, "DoorWallRight", {DOOR_WIDTH * 0.5f + side * 0.5f, WALL_HEIGHT * 0.5f, 0.f},
              {side, WALL_HEIGHT, WALL_THICK}, Palette::WALL);
    // Fills the space from the top of the door to the top of the wall: 6 - 4.4 = 1.6 high, centred
    // at 5.2.
    structure(root, "DoorLintel", {0.f, (WALL_HEIGHT + DOOR_HEIGHT) * 0.5f, 0.f},
              {DOOR_WIDTH, WALL_HEIGHT - DOOR_HEIGHT, WALL_THICK}, Palette::WALL_TRIM);

    // Added before the walls and the door, since their objects are stored in its fields and the
    // door needs a pointer back to it.
    auto* room = root.addComponent<Room>();
    // Both heights of the back wall exist from the start in the same place. The high one is
    // switched off below, so a new room begins with the low one; only one should be on at a time,
    // or they overlap.
    room->highWall = backWall(root, "HighWall", WALL_HEIGHT);
    eng::GameObject* low = backWall(root, "LowWall", LOW_WALL_HEIGHT);
    room->lowWall = low;
    room->highWall->setActive(false);

    // An area impact strikes the object of this name last.
    eng::GameObject* door = root.createChild(NukeImpact1::DOOR_NAME);
    // The order matters: the prop is built, then the door reaction is added, and only then does
    // the health component collect its death components, so that it looks at the complete object.
    // The check skips this when the prop has no health component.
    buildProp("OfficeProps/ob_door", *door);
    auto* doorReaction = door->addComponent<NextRoomDoor>();
    doorReaction->myRoom = room;
    if (auto* h = door->getComponent<AbstractHealth>()) h->collectDeathComponents();
    // The room and its door now point at each other.
    room->myDoor = doorReaction;

    root.createChild("PlayerSpawnPoint")->addComponent<PlayerSpawnPoint>()->transform().setLocalPosition(SPAWN);
    // The path is wrapped in a string_view so that the text is compared. Two plain char pointers
    // would be compared by address.
    if (std::string_view(layout.path) == PRINTER_ARENA_PATH)
        buildPrinterArena(root);
    else
        root.createChild("PowerupSpawner")->addComponent<PowerupSpawner>()->transform().setLocalPosition(POWERUP_SPOT);
    // Every room has these two points, on either side of the way at z -15. The extra one is
    // appended last, so the first two keep their places in the list.
    std::vector<V> coinPoints = {{-4.f, 0.5f, -15.f}, {4.f, 0.5f, -15.f}};
    for (const char* path : THIRD_COIN_POINT)
        if (std::string_view(path) == layout.path) coinPoints.push_back({0.f, 0.5f, -4.f});
    for (V at : coinPoints) {
        auto* coin = root.createChild("CoinSpawnPoint")->addComponent<CoinSpawnPoint>();
        coin->transform().setLocalPosition(at);
        // The room keeps the points in the order they are made here.
        room->coinLocations.emplace_back(coin);
    }
    for (const RoomPickup& p : ROOM_PICKUPS) {
        // Skips to the next row instead of stopping at a match, since one layout can have several
        // pickups.
        if (std::string_view(p.layout) != layout.path) continue;
        eng::GameObject* pickup = root.createChild("Pickup");
        buildPickup(p.pickup, *pickup);
        // Placed after it is built, so the row's position holds whatever the builder did to the
        // transform. Pickups are set at floor level.
        pickup->transform().setLocalPosition({p.x, 0.f, p.z});
    }
    if (std::string_view(layout.path) == CAR_MODE_LAYOUT) {
        // The car waits across the run from the spawn to the door, the vending machine by the right wall.
        eng::GameObject* car = root.createChild("Car");
        // Lies between the spawn at z -19 and the door at 0, five units ahead of the spawn.
        car->transform().setLocalPosition({0.f, 0.f, -14.f});
        buildCar(*car);
        eng::GameObject* machine = root.createChild("VendingMachine");
        machine->transform().setLocalPosition({8.6f, 0.f, -9.f});
        // A yaw of 270 turns the machine's +z towards -x, away from the right wall and into the
        // room.
        machine->transform().setLocalEulerAngles({0.f, 270.f, 0.f});
        buildVendingMachine(*machine);
    }
    // The master gets its loaders in furnish before the room is given a pointer to it, so the room
    // never holds one that is still unfilled.
    auto* master = root.addComponent<MasterLoader>();
    furnish(root, layout, *master);
    room->loader = master;
}

// Only meshes are added here, no collider, so the wreck's own parts block nothing.
void buildWreck(eng::GameObject& root) {
    PartMesh m;
    // The two lower boxes rest on the floor, and the flat plank starts at 0.5, exactly the top of
    // the first box, so it lies across it.
    m.box({-1.0f, 0.25f, -0.6f}, {1.4f, 0.5f, 0.9f}, Palette::WOOD_DARK)
        .box({0.8f, 0.2f, -0.9f}, {1.0f, 0.4f, 1.2f}, Palette::METAL_DARK)
        .box({0.1f, 0.6f, -0.4f}, {2.0f, 0.2f, 0.5f}, Palette::WOOD);
    // Made on the first call and shared by all later wrecks, as is the splinter mesh below.
    static const std::shared_ptr<eng::Mesh> mesh = m.build("Wreck");
    root.addComponent<eng::MeshRenderer>(mesh, Palette::lit());
    // Splinters that content can bring up later.
    eng::GameObject* hidden = root.createChild("Splinters");
    static const std::shared_ptr<eng::Mesh> splinters = boxMesh({0.2f, 0.2f, 1.6f}, Palette::WOOD, "Splinters");
    hidden->addComponent<eng::MeshRenderer>(splinters, Palette::lit());
    hidden->addComponent<WreckObjectActivator>();
}

void buildFirstWall(eng::GameObject& root) {
    // A closed wall across the full width, with no doorway. It spans z from -0.45 to -0.15, so it
    // touches the back face of a door wall at the same origin without overlapping it.
    structure(root, "FirstWall", {0.f, WALL_HEIGHT * 0.5f, -WALL_THICK}, {HALF_WIDTH * 2.f, WALL_HEIGHT, WALL_THICK},
              Palette::WALL);
}

// The tutorial's pointer: a gold arrow pointing down at its prop, its tip just over a monitor standing at
// the arrow's root; taller props lift it (the door turns it to point at the doorway).
void buildArrow(eng::GameObject& root) {
    constexpr eng::Color GOLD{1.f, 0.8f, 0.1f, 1.f};
    // A shaft with three plates below it, 0.7, 0.44 and 0.2 wide, that narrow to a tip at height
    // 1.24. Each part overlaps the next by 0.01 so that no gap shows; keep that when changing a
    // height. The mesh is shared by all arrows.
    static const std::shared_ptr<eng::Mesh> mesh = PartMesh()
                                                       .box({0.f, 2.2f, 0.f}, {0.24f, 1.1f, 0.24f}, GOLD)
                                                       .box({0.f, 1.58f, 0.f}, {0.7f, 0.16f, 0.7f}, GOLD)
                                                       .box({0.f, 1.44f, 0.f}, {0.44f, 0.14f, 0.44f}, GOLD)
                                                       .box({0.f, 1.31f, 0.f}, {0.2f, 0.14f, 0.2f}, GOLD)
                                                       .build("TutorialArrow");
    root.addComponent<eng::MeshRenderer>(mesh, Palette::lit());
}

}  // namespace

// Registering builds nothing; each room is built when its template's function is run. Each of
// those functions holds a reference to its row in the static layout table, so a layout added there
// is registered with no further change here.
void registerRoomContent(eng::ResourceRegistry& registry) {
    for (const Layout& layout : layouts())
        registry.registerTemplate(layout.path, [&layout](eng::GameObject& root) { buildRoom(layout, root); });
    registry.registerTemplate("--Wreck", &buildWreck);
    registry.registerTemplate("TutorialArrow/TutorialArrow", &buildArrow);
    registry.registerTemplate("OfficePermanent/ob_room_first", &buildFirstWall);
}

}  // namespace ruckmill::content
