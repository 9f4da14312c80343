/*
 * Decides on start whether a power-up appears in its room. start asks for the room number of the
 * parent, fills the bag shared by the spawners if that has not been done, and then lets dropItem
 * take the next template when the number fits.
 */
#include "pickups/PowerupSpawner.h"

#include "core/RoundLink.h"
#include "platform/os/Log.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

void PowerupSpawner::resetStatics() {
    powerupObjects = ShuffleBag<eng::Template*>(0);
    bagMade_ = false;
}

void PowerupSpawner::fillBag() {
    // Set before loading, so a template that fails to load is reported once and not tried again
    // until resetStatics.
    bagMade_ = true;
    powerupObjects = ShuffleBag<eng::Template*>(BAG_CAPACITY);
    for (const char* path : POWERUP_PATHS) {
        eng::Template* t = eng::Resources::load(path);
        if (t)
            powerupObjects.Add(t, 1);
        else
            eng::Log::warning("no power-up template \"", path, "\"; it never drops");
    }
}

void PowerupSpawner::start() {
    if (!powerupsEnabled) return;
    eng::Transform* parent = transform().parent();
    // Without a parent or a registered roomNumberOf the number is -1.
    int room = parent && RoundLink::roomNumberOf ? RoundLink::roomNumberOf(parent->gameObject()) : -1;
    if (room < 0) {
        eng::Log::warning("I hope you're designing a room, 'cause this must not happen during play.");
        return;
    }
    myRoomNumber = room;
    if (!bagMade_) fillBag();
    if (isPowerupRoom(myRoomNumber)) dropItem();
}

eng::GameObject* PowerupSpawner::dropItem() {
    if (powerupObjects.size() == 0) return nullptr;
    eng::Template* t = powerupObjects.getNext();
    if (!t) return nullptr;
    eng::GameObject* item = eng::Resources::instantiate(t, transform().position(), eng::Quaternion::identity());
    if (item && transform().parent()) item->transform().setParent(transform().parent(), true);
    return item;
}

}  // namespace ruckmill
