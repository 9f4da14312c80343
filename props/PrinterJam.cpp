/*
 * Runs the printer arena as an endless chain of waves. awake builds the carousels and subscribes
 * to the shared destroyedItem event, and start launches the first wave. A wave drops printers at
 * the points of one random carousel and lists them in itemsToDestroy; their deaths come back
 * through onDestroyedItem, which shortens the list. The next wave starts from the routine's end if
 * the list is empty by then, otherwise from the last death, and dropping_ keeps the two from both
 * starting one.
 */
#include "props/PrinterJam.h"

#include <algorithm>
#include <array>

#include "core/GameLayers.h"
#include "core/util/Vector.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void PrinterJamItem::die() {
    if (destroyedItem.count() > 0) destroyedItem.raise(this);
}

void PrinterMachineItem::awake() {
    if (rotationAngleMode == 0) rotationAngleMode = 1;
}

void PrinterMachineItem::rotateToNext() {
    // Set after creation it may still be 0: a turn by whole degrees, as at creation.
    int step = rotationAngleMode == 0 ? 1 : rotationAngleMode;
    int a = eng::Random::range(0, 360);
    // Integer division rounds down to a whole step: with a step of 90, a draw of 200 gives 180.
    // The result is a new absolute angle, not added to the old one.
    setRotation(a / step * step);
}

void PrinterMachineItem::setRotation(int angle) {
    angle_ = angle;
    transform().setLocalEulerAngles({0.f, static_cast<float>(angle), 0.f});
}

void PrinterJamLoader::awake() {
    for (eng::Template* t : eng::Resources::loadAll(loadPath)) {
        eng::GameObject* copy = eng::Resources::instantiate(t);
        if (!copy) continue;
        auto* machine = copy->getComponent<PrinterMachineItem>();
        if (!machine) {
            eng::Log::warning("carousel template \"", t->path(), "\" has no PrinterMachineItem; it is left out");
            eng::GameObject::destroy(copy);
            continue;
        }
        copy->transform().setPosition(transform().position());
        copy->transform().setParent(&transform(), true);
        spawnTargetMachine.emplace_back(machine);
    }
    if (spawnTargetMachine.empty())
        eng::Log::warning("no carousels in \"", loadPath, "\"; the printer arena drops nothing");
    if (!printerTemplate) eng::Log::warning("the printer arena has no printer template; its waves drop nothing");
    PrinterJamItem::destroyedItem.removeThenAdd(this, &PrinterJamLoader::onDestroyedItem);
    itemsToDestroy.clear();
}

void PrinterJamLoader::start() { startWave(); }

// The event is static and outlives this loader, so the subscription has to be taken back here.
void PrinterJamLoader::onDestroy() { PrinterJamItem::destroyedItem.remove(this, &PrinterJamLoader::onDestroyedItem); }

void PrinterJamLoader::onGameEnd() {
    PrinterJamItem::destroyedItem.remove(this, &PrinterJamLoader::onDestroyedItem);
    itemsToDestroy.clear();
}

void PrinterJamLoader::startWave() {
    if (spawnTargetMachine.empty()) return;
    auto pick = static_cast<size_t>(eng::Random::range(0, static_cast<int>(spawnTargetMachine.size())));
    // Set before the routine runs, so a printer wrecked while others are still falling cannot
    // start a second wave.
    dropping_ = true;
    ++wavesStarted_;
    startRoutine(wave(spawnTargetMachine[pick]), "wave");
}

eng::Routine PrinterJamLoader::wave(eng::Handle<PrinterMachineItem> machine) {
    PrinterMachineItem* m = machine.get();
    if (!m) {
        dropping_ = false;
        co_return;
    }
    // Held as handles because a point can vanish during the waits; each is looked up again after
    // its wait.
    std::vector<eng::Handle<eng::GameObject>> points;
    for (eng::Transform* child : m->transform().children()) points.emplace_back(&child->gameObject());
    // With one or two points a printer falls even on an occupied place; from three on, occupied
    // points are skipped.
    bool skippingAllowed = points.size() > static_cast<size_t>(SKIP_ABOVE_POINTS);
    int dropped = 0;
    for (const eng::Handle<eng::GameObject>& point : points) {
        co_await eng::WaitSeconds(DROP_INTERVAL);
        if (eng::GameObject* p = point.get())
            if (dropPrinter(p->transform(), skippingAllowed)) ++dropped;
    }
    // Turned only after the last drop, so the points hold still while printers are being placed by
    // them.
    if (PrinterMachineItem* turned = machine.get()) turned->rotateToNext();
    // No wait lies between this and the check below. A death before it is seen here as a shorter
    // list, and a later one is handled by onDestroyedItem.
    dropping_ = false;
    if (!itemsToDestroy.empty()) co_return;
    // Every printer of the wave is already down (or none fell): no death is left to start the next one.
    if (dropped == 0) co_await eng::WaitSeconds(EMPTY_WAVE_PAUSE);
    startWave();
}

bool PrinterJamLoader::dropPrinter(const eng::Transform& point, bool skippingAllowed) {
    eng::Vector3 at = point.position();
    if (skippingAllowed) {
        std::array<eng::Collider*, 1> found{};
        // The probe's centre is at a fixed height of 3 with a radius of 3, so it covers y from 0
        // to 6 whatever the point's own height. One result slot is enough, since only whether
        // something is there matters.
        if (eng::Physics::overlapSphere({at.x, OCCUPIED_HEIGHT, at.z}, OCCUPIED_RADIUS, found,
                                        layerMask(GameLayer::PrinterDrop)) > 0)
            return false;
    }
    if (!printerTemplate) return false;
    eng::GameObject* printer = eng::Resources::instantiate(printerTemplate, at, point.rotation());
    if (!printer) return false;
    printer->transform().setParent(&transform(), true);
    // VelocityChange ignores mass, so light and heavy printers start down at the same speed.
    if (auto* body = printer->getComponent<eng::Rigidbody>())
        body->addForce(Vector::down * DROP_SPEED, eng::ForceMode::VelocityChange);
    auto* item = printer->getComponent<PrinterJamItem>();
    if (!item) {
        eng::Log::warning("the printer template has no PrinterJamItem; its printers never end a wave");
        // Not counted as dropped, because it can never report its death; a wave of nothing but
        // these goes on after the pause.
        return false;
    }
    itemsToDestroy.emplace_back(item);
    return true;
}

void PrinterJamLoader::onDestroyedItem(PrinterJamItem* item) {
    auto it = std::find_if(itemsToDestroy.begin(), itemsToDestroy.end(),
                           [item](const eng::Handle<PrinterJamItem>& h) { return h.get() == item; });
    // A printer not on the list, such as one reported twice, is ignored and cannot start an extra
    // wave.
    if (it == itemsToDestroy.end()) return;
    itemsToDestroy.erase(it);
    // A wave still dropping starts the next one itself when it is done.
    if (itemsToDestroy.empty() && !dropping_) startWave();
}

}  // namespace ruckmill
