/*
 * Watches a running game from engine hooks and prints text lines about its touchable widgets, the
 * round character's outfit and the cost of menu frames. Three engine systems do the watching; each
 * stays silent until one of the functions at the end gives it a stream. The widget and outfit
 * systems compare what they see late in a frame with what they last printed, and write only on a
 * difference. The menu system pairs two hooks: the input poll closes one measured frame and opens
 * the next, and the late hook in between notes whether that frame belonged to the menu. The widget
 * scans keep no state, so findWidgets can run them directly without a trace being on.
 */
#include "DevTraces.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/Hubward.h"
#include "core/HubwardState.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/app/Screen.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/AllocationCounter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeName.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "round/PlayerCharacter.h"
#include "round/Weapon.h"
#include "services/RewardedBreak.h"
#include "ui/entity/FEntityEngine.h"
#include "ui/entity/IEntityLogic.h"
#include "ui/q2d/Q2D.h"
#include "ui/q3d/Q3D.h"
#include "ui/q3d/TouchManager3D.h"

namespace ruckmill {
namespace {

// Grid step of the trace's scan. Samples sit at 4, 12, 20 and so on, so a box's edges are accurate
// only to the step, and a widget that falls between samples is not listed.
constexpr int SAMPLE_PIXELS = 8;
// A widget that comes and goes between two listings, say in frames 11 to 19, is never printed.
constexpr int64_t EVERY_FRAMES = 10;

// One widget's touch area in whole pixels. Both corners are inclusive.
struct Box {
    std::string name;
    int x0, y0, x1, y1;
    // A sampled point that hits the widget, the nearest to the box's middle (a slanted item's box has corners
    // that miss it).
    int hx = 0, hy = 0;
    // Compares the name, corners and hit point alike, so a moved hit point alone is enough for a
    // new listing.
    bool operator==(const Box&) const = default;
};

// Lists the touchable widgets of both UIs, plus the alert and break buttons, whenever the listing
// differs from the one printed before.
class WidgetTrace : public eng::EngineSystem {
public:
    std::ostream* out = nullptr;

    void lateFrame() override {
        int64_t frame = eng::Time::frameCount();
        if (!out || frame % EVERY_FRAMES != 0) return;
        std::vector<Box> boxes = scan(SAMPLE_PIXELS);
        std::vector<Box> flat = scan2D();
        boxes.insert(boxes.end(), flat.begin(), flat.end());
        alertButtons(boxes);
        breakClose(boxes);
        // The last listing starts empty, so nothing is printed until a first widget shows. When
        // all widgets go, one line with count=0 is still written.
        if (boxes == last_) return;
        last_ = boxes;
        *out << "widgets frame=" << frame << " count=" << boxes.size() << "\n";
        for (const Box& b : boxes)
            *out << "widget frame=" << frame << " name=" << b.name << " x=" << b.x0 << ".." << b.x1 << " y=" << b.y0
                 << ".." << b.y1 << " hit=" << b.hx << "," << b.hy << "\n";
    }

    // Casts one ray per grid point and grows a box around the points that hit each object. An
    // object covered by a nearer one gets only its uncovered points. The step must be at least 1,
    // since a step of 0 would never leave the loops. Without a 3D camera the list is empty.
    static std::vector<Box> scan(int samplePixels) {
        std::vector<Box> boxes;
        eng::Camera* camera = Q3D::getCamera();
        if (!camera) return boxes;
        // Collected once for the whole grid, as the scene does not change during the scan.
        std::vector<eng::Collider*> colliders = uiColliders();
        // owners, boxes and hits run in parallel: the same index means the same object in each.
        // Objects are told apart by pointer, so two widgets of one name get a box each.
        std::vector<eng::GameObject*> owners;
        std::vector<std::vector<std::pair<int, int>>> hits;
        for (int y = samplePixels / 2; y < eng::Screen::height(); y += samplePixels) {
            for (int x = samplePixels / 2; x < eng::Screen::width(); x += samplePixels) {
                eng::Ray ray = camera->screenPointToRay({static_cast<float>(x), static_cast<float>(y), 0.f});
                eng::GameObject* g = nearestHit(colliders, ray);
                if (!g) continue;
                auto at = std::find(owners.begin(), owners.end(), g);
                if (at == owners.end()) {
                    owners.push_back(g);
                    boxes.push_back({g->name(), x, y, x, y});
                    hits.push_back({{x, y}});
                    continue;
                }
                hits[static_cast<size_t>(at - owners.begin())].emplace_back(x, y);
                Box& b = boxes[static_cast<size_t>(at - owners.begin())];
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
        }
        // Must come before the sort below, which reorders boxes but not hits.
        for (size_t i = 0; i < boxes.size(); ++i) {
            Box& b = boxes[i];
            int mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
            auto d = [&](const std::pair<int, int>& p) {
                return (p.first - mx) * (p.first - mx) + (p.second - my) * (p.second - my);
            };
            // On a tie the point scanned first wins: hits at x 4, 12, 20 and 28 in one row have
            // their middle at 16, and 12 is taken over 20.
            auto best = std::min_element(hits[i].begin(), hits[i].end(),
                                         [&](const auto& p, const auto& q) { return d(p) < d(q); });
            b.hx = best->first;
            b.hy = best->second;
        }
        // Listed left to right, then bottom to top, so a listing does not depend on the scan's first hits.
        std::sort(boxes.begin(), boxes.end(),
                  [](const Box& a, const Box& b) { return a.x0 != b.x0 ? a.x0 < b.x0 : a.y0 < b.y0; });
        return boxes;
    }

    // The colliders the 3D touch table's ray cast can hit. Cast here against their shapes, not through the
    // physics world: its queries bring the world up to date first, which would change the run being watched.
    static std::vector<eng::Collider*> uiColliders() {
        std::vector<eng::Collider*> out;
        std::vector<eng::Collider*> own;
        for (eng::GameObject* g : eng::Engine::current().world().objects()) {
            // The layer number selects one bit of the mask: layer 5 is tested with 1 << 5, which
            // is 32.
            if (!g || !g->activeInHierarchy() || !(TouchManager3D::uiLayerMask & (1u << g->layer()))) continue;
            own.clear();
            g->getComponents<eng::Collider>(own);
            for (eng::Collider* c : own)
                if (c->enabled() && (!c->isTrigger() || eng::Physics::queriesHitTriggers())) out.push_back(c);
        }
        return out;
    }

    // Distance along the ray to the shape, or a negative number for a miss.
    static float cast(const eng::ColliderGeometry& g, const eng::Ray& ray) {
        using eng::Vector3;
        if (g.shape == eng::ColliderShape::BOX) {
            // Turning the ray into the box's own frame makes the faces axis-aligned. A rotation
            // keeps lengths, so the distance found there is also the distance in the world.
            eng::Quaternion back = eng::Quaternion::inverse(g.rotation);
            Vector3 o = back * (ray.origin - g.center), d = back * ray.direction;
            // The stretch of the ray still inside every pair of faces so far. Starting at 0 makes
            // a ray that begins inside the box return 0 and not a negative number, which would
            // read as a miss.
            float lo = 0.f, hi = TouchManager3D::RAY_LENGTH;
            const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
            const float ha[3] = {g.halfExtents.x, g.halfExtents.y, g.halfExtents.z};
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this pair of faces would divide by nearly zero. It misses if
                // it starts outside them; otherwise the pair sets no limit.
                if (std::fabs(da[i]) < 1e-9f) {
                    if (std::fabs(oa[i]) > ha[i]) return -1.f;
                    continue;
                }
                // With a half extent of 1, an origin at -3 and a direction of 1 the faces are met
                // at 2 and 4. A negative direction swaps the two, hence the min and max below.
                float t0 = (-ha[i] - oa[i]) / da[i], t1 = (ha[i] - oa[i]) / da[i];
                lo = std::max(lo, std::min(t0, t1));
                hi = std::min(hi, std::max(t0, t1));
                if (lo > hi) return -1.f;
            }
            return lo;
        }
        // Spheres, and capsules as the sphere on their segment's point nearest the ray.
        Vector3 c = g.center;
        if (g.shape == eng::ColliderShape::CAPSULE) {
            Vector3 a = g.segmentEnd(-1.f), b = g.segmentEnd(1.f), ab = b - a;
            float len2 = Vector3::dot(ab, ab);
            // A negative bestDistance means that no point has been tried yet; real squared
            // distances are never below 0.
            float best = 0.f, bestDistance = -1.f;
            // Tries 17 evenly spaced points of the segment, ends included, and keeps the one with
            // the smallest squared distance to the ray's line. The result is therefore nearest to
            // within the spacing, not exact.
            for (int k = 0; k <= 16; ++k) {
                Vector3 p = a + ab * (static_cast<float>(k) / 16.f);
                Vector3 w = p - ray.origin;
                // Removing the part along the ray leaves the sideways offset. This holds only for
                // a direction of length 1, as does the sphere test below.
                Vector3 off = w - ray.direction * Vector3::dot(w, ray.direction);
                float dd = Vector3::dot(off, off);
                if (bestDistance < 0.f || dd < bestDistance) {
                    bestDistance = dd;
                    best = static_cast<float>(k) / 16.f;
                }
            }
            c = len2 > 0.f ? a + ab * best : a;
        }
        Vector3 w = c - ray.origin;
        float along = Vector3::dot(w, ray.direction);
        Vector3 off = w - ray.direction * along;
        // The squared half chord that the ray cuts through the sphere. A centre 10 ahead and 3 to
        // the side with radius 5 gives 25 - 9 = 16, so the ray enters at 10 - 4 = 6.
        float inside = g.radius * g.radius - Vector3::dot(off, off);
        if (inside < 0.f) return -1.f;
        float t = along - std::sqrt(inside);
        // A negative entry with the exit still ahead means the ray starts inside, which counts as
        // a hit at 0. With both behind the origin it is a miss.
        return t >= 0.f ? t : (along + std::sqrt(inside) >= 0.f ? 0.f : -1.f);
    }

    static eng::GameObject* nearestHit(const std::vector<eng::Collider*>& colliders, const eng::Ray& ray) {
        eng::GameObject* nearest = nullptr;
        float nearestT = 0.f;
        for (eng::Collider* c : colliders) {
            float t = cast(c->worldGeometry(), ray);
            // At equal distances the collider listed first keeps the hit.
            if (t < 0.f || (nearest && t >= nearestT)) continue;
            nearest = &c->gameObject();
            nearestT = t;
        }
        return nearest;
    }

    // The 2D widgets' touch areas as the entity engine tests them: a circle (its bounding box here) or a box
    // around the entity's point on the screen.
    static std::vector<Box> scan2D() {
        std::vector<Box> boxes;
        FEntityEngine* entities = Q2D::entityEngine();
        eng::Camera* camera = Hubward::uiCamera();
        if (!entities || !camera) return boxes;
        // Runs over every slot up to the capacity, as live entities may have free slots between
        // them.
        for (int id = 0; id < entities->capacity(); ++id) {
            if (!entities->isAlive(id)) continue;
            const FEntity& e = entities->entity(id);
            if (!e.hasTouchData || !e.hasLogicObject || !e.logicObject) continue;
            eng::Vector3 screen = camera->worldToScreenPoint(e.position);
            // Under a perspective camera the sizes are multiplied by the screen point's z; an
            // orthographic camera leaves them as they are.
            float k = camera->orthographic ? 1.f : screen.z;
            // A radius above 0 selects the circle. The radius is already a half width, while
            // dimensions are full widths and are halved: 80 wide at scale 1.5 and k = 1 gives 60
            // to each side.
            float hw = e.touchData.radius > 0.f ? e.touchData.radius * k * e.scale
                                                : e.touchData.dimensions.x * k * e.scale * 0.5f;
            float hh = e.touchData.radius > 0.f ? hw : e.touchData.dimensions.y * k * e.scale * 0.5f;
            boxes.push_back({"2d:" + eng::shortTypeName(typeid(*e.logicObject)), static_cast<int>(screen.x - hw),
                             static_cast<int>(screen.y - hh), static_cast<int>(screen.x + hw),
                             static_cast<int>(screen.y + hh), static_cast<int>(screen.x), static_cast<int>(screen.y)});
        }
        return boxes;
    }

    // An open alert's two buttons, which take the touches before any widget.
    static void alertButtons(std::vector<Box>& boxes) {
        eng::AlertDialog* alert = eng::Engine::current().findFacility<eng::AlertDialog>();
        if (!alert || !alert->isOpen()) return;
        auto add = [&boxes](const char* name, const eng::Rect& r) {
            int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
            // The last pixel is inclusive, hence the -1: x = 100 with width 50 becomes 100..149,
            // with its point at 124.
            int x1 = static_cast<int>(r.x + r.width) - 1, y1 = static_cast<int>(r.y + r.height) - 1;
            boxes.push_back({name, x0, y0, x1, y1, (x0 + x1) / 2, (y0 + y1) / 2});
        };
        add("alert:negative", alert->layout().negativeButton);
        add("alert:positive", alert->layout().positiveButton);
    }

    // The rewarded break's close button, once its countdown is over: the card takes every other touch.
    static void breakClose(std::vector<Box>& boxes) {
        RewardedBreak* open = RewardedBreak::current();
        if (!open || !open->closable()) return;
        eng::Rect r = RewardedBreak::closeArea();
        int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        int x1 = static_cast<int>(r.x + r.width) - 1, y1 = static_cast<int>(r.y + r.height) - 1;
        boxes.push_back({"break:close", x0, y0, x1, y1, (x0 + x1) / 2, (y0 + y1) / 2});
    }

private:
    // The listing printed last, in printing order.
    std::vector<Box> last_;
};

// What the round's character has mounted: its weapon and the hat under its head's accessory holder.
class OutfitTrace : public eng::EngineSystem {
public:
    std::ostream* out = nullptr;

    // Reads the outfit afresh each frame. A missing character leaves the names empty, so leaving a
    // round also prints a line, with "none" for both, if something was mounted before.
    void lateFrame() override {
        if (!out) return;
        std::string weapon, hat;
        bool firstPerson = false;
        if (eng::GameObject* c = eng::GameObject::find(CHARACTER)) {
            if (auto* pc = c->getComponent<PlayerCharacter>()) {
                if (Weapon* w = pc->currentWeapon.get()) weapon = w->gameObject().name();
                // The view is taken from whether the character has its first-person helper
                // transform set.
                firstPerson = pc->fpsHelperTransform.get() != nullptr;
            }
            // With several children under the holder the last one gives the hat's name.
            if (const eng::Transform* holder = findBelow(c->transform(), HAT_HOLDER))
                for (const eng::Transform* h : holder->children()) hat = h->gameObject().name();
        }
        if (weapon == weapon_ && hat == hat_ && firstPerson == firstPerson_) return;
        weapon_ = weapon;
        hat_ = hat;
        firstPerson_ = firstPerson;
        *out << "outfit frame=" << eng::Time::frameCount() << " weapon=" << (weapon.empty() ? "none" : weapon)
             << " hat=" << (hat.empty() ? "none" : hat) << " view=" << (firstPerson ? "first-person" : "third-person")
             << "\n";
    }

private:
    static constexpr const char* CHARACTER = "Character0";
    static constexpr const char* HAT_HOLDER = "accessoryTransform";

    // Searches depth first below `t`, not `t` itself, and returns the first match or null.
    static const eng::Transform* findBelow(const eng::Transform& t, std::string_view name) {
        for (const eng::Transform* child : t.children()) {
            if (child->gameObject().name() == name) return child;
            if (const eng::Transform* found = findBelow(*child, name)) return found;
        }
        return nullptr;
    }

    // What was printed last. The starting values stand for no weapon, no hat and third person, so
    // that state prints nothing at first.
    std::string weapon_, hat_;
    bool firstPerson_ = false;
};

// The menu's frames, measured by visit: each frame from one input poll to the next, its heap allocations and
// whether the game's parts sent a message, changed a text or built something in it (not quiet). One line per
// visit when the menu is left, and for the visit still open at the end of the run.
class MenuBench : public eng::EngineSystem {
public:
    std::ostream* out = nullptr;

    // Reports a visit cut short by the end of the run. This writes to the stream, so the stream
    // must outlive this system.
    ~MenuBench() override {
        if (visit_.frames > 0) report();
    }

    // The clock is read before the finished frame is booked and the counters after it. The bench's
    // own allocations while booking or reporting thus fall into no frame, though the time they
    // take counts towards the next one.
    void pollInput() override {
        auto now = std::chrono::steady_clock::now();
        // The first poll has no earlier one to measure from.
        if (measuring_) finishFrame(std::chrono::duration<double, std::milli>(now - start_).count());
        measuring_ = true;
        start_ = now;
        allocs_ = eng::AllocationCounter::count();
        bulletAllocs_ = eng::AllocationCounter::bulletCount();
        notes_ = eng::FrameActivity::notes();
    }

    // Runs between two polls, so finishFrame sees the state and number of the frame that has just
    // ended, not of the one starting.
    void lateFrame() override {
        Hubward* hub = Hubward::instance();
        inMenu_ = hub && hub->state == HubwardState::Menu;
        frame_ = eng::Time::frameCount();
    }

private:
    // Totals of one stay in the menu. frames == 0 means that no visit is open.
    struct Visit {
        int64_t first = 0;
        int frames = 0, quietFrames = 0;
        uint64_t allocs = 0, quietAllocs = 0, quietBulletAllocs = 0;
        double slowestMs = 0.0, quietSlowestMs = 0.0;
        int64_t slowestFrame = 0, quietSlowestFrame = 0;
        // The first few quiet frames that allocated, as "frame:allocations".
        std::string quietAllocating;
        int quietAllocatingListed = 0;
    };
    static constexpr int LISTED_QUIET_ALLOCATING = 8;

    // Books the frame into the open visit, or reports that visit at the first frame that ended
    // outside the menu.
    void finishFrame(double ms) {
        if (!inMenu_) {
            if (visit_.frames > 0) report();
            return;
        }
        Visit& v = visit_;
        if (v.frames == 0) v.first = frame_;
        uint64_t allocs = eng::AllocationCounter::count() - allocs_;
        ++v.frames;
        v.allocs += allocs;
        if (ms > v.slowestMs) {
            v.slowestMs = ms;
            v.slowestFrame = frame_;
        }
        // Any note made during the frame makes it not quiet. The totals over all frames are
        // already booked here; what follows is for quiet frames only.
        if (eng::FrameActivity::notes() != notes_) return;
        ++v.quietFrames;
        v.quietAllocs += allocs;
        v.quietBulletAllocs += eng::AllocationCounter::bulletCount() - bulletAllocs_;
        // Gives a list such as "812:3,815:1": frame 812 made 3 allocations, frame 815 one. Later
        // frames still count in the totals once the list is full.
        if (allocs > 0 && v.quietAllocatingListed < LISTED_QUIET_ALLOCATING) {
            ++v.quietAllocatingListed;
            v.quietAllocating +=
                (v.quietAllocating.empty() ? "" : ",") + std::to_string(frame_) + ":" + std::to_string(allocs);
        }
        if (ms > v.quietSlowestMs) {
            v.quietSlowestMs = ms;
            v.quietSlowestFrame = frame_;
        }
    }

    void report() {
        const Visit& v = visit_;
        // snprintf cuts a line that does not fit. The list of frames comes last, so it would lose
        // its tail before any figure is touched.
        char line[512];
        std::snprintf(
            line, sizeof line,
            "menu visit=%d first_frame=%lld frames=%d allocs=%llu slowest_ms=%.3f slowest_frame=%lld "
            "quiet_frames=%d quiet_allocs=%llu quiet_bullet_allocs=%llu quiet_slowest_ms=%.3f quiet_slowest_frame=%lld "
            "peak_rss_kb=%ld quiet_allocating=%s",
            ++visits_, static_cast<long long>(v.first), v.frames, static_cast<unsigned long long>(v.allocs),
            v.slowestMs, static_cast<long long>(v.slowestFrame), v.quietFrames,
            static_cast<unsigned long long>(v.quietAllocs), static_cast<unsigned long long>(v.quietBulletAllocs),
            v.quietSlowestMs, static_cast<long long>(v.quietSlowestFrame),
            eng::AllocationCounter::peakResidentKilobytes(),
            v.quietAllocating.empty() ? "none" : v.quietAllocating.c_str());
        if (out) *out << line << "\n";
        // Closes the visit even when there is no stream, so the next menu frame starts a new one.
        visit_ = Visit{};
    }

    // Means nothing until measuring_ is set.
    std::chrono::steady_clock::time_point start_;
    bool measuring_ = false, inMenu_ = false;
    // Counter readings at the start of the current frame; finishFrame uses their differences,
    // never the running totals.
    uint64_t allocs_ = 0, bulletAllocs_ = 0, notes_ = 0;
    int64_t frame_ = 0;
    int visits_ = 0;
    Visit visit_;
};

}  // namespace

// Gives the 3D widgets first, then the 2D ones. The buttons of an open alert and of the rewarded
// break are not among them, so a caller that wants those must look for them itself, as the random
// player does for alerts.
std::vector<WidgetSpot> findWidgets(int samplePixels) {
    std::vector<WidgetSpot> spots;
    for (const std::vector<Box>& list : {WidgetTrace::scan(samplePixels), WidgetTrace::scan2D()})
        for (const Box& b : list) spots.push_back({b.name, b.hx, b.hy});
    return spots;
}

// These three keep only the stream's address, so the stream must stay alive as long as the system
// may write to it.
void traceWidgets(eng::Engine& engine, std::ostream& out) { engine.facility<WidgetTrace>().out = &out; }
void traceOutfit(eng::Engine& engine, std::ostream& out) { engine.facility<OutfitTrace>().out = &out; }
void benchMenus(eng::Engine& engine, std::ostream& out) { engine.facility<MenuBench>().out = &out; }

}  // namespace ruckmill
