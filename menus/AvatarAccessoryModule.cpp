/*
 * Hangs accessory objects on the menu character's head and jaw bones and swaps them as bus events
 * arrive. Everything goes on through setAccessory and comes off through removeAccessory by
 * category, which keep the map in step with what is worn. The hat's name is read from the save
 * data whenever it is needed, so the hat can be put back after an event has stripped the
 * character. The names of the glasses, the moustache and the fanfare hats are fixed in the event
 * handler.
 */
#include "menus/AvatarAccessoryModule.h"

#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/AvatarModule.h"
#include "platform/os/Log.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

namespace {

// The layer belongs to each object separately, so an accessory built from several parts needs it
// set on all its descendants as well.
void setLayerInTree(eng::GameObject& object, int layer) {
    object.setLayer(layer);
    for (eng::Transform* child : object.transform().children()) setLayerInTree(child->gameObject(), layer);
}

}  // namespace

void AvatarAccessoryModule::start() { findBones(); }

// A bone that is not found leaves its handle as it was, so setAccessory can repeat the search
// later.
void AvatarAccessoryModule::findBones() {
    if (eng::Transform* head = AvatarModule::findBone(AvatarModule::HEAD_PATH)) headTransform = &head->gameObject();
    if (eng::Transform* jaw = AvatarModule::findBone(AvatarModule::JAW_PATH)) jawTransform = &jaw->gameObject();
}

void AvatarAccessoryModule::handleEvent(const PEventPtr& thisEvent) {
    switch (thisEvent->m_event) {
        case PEvent::EnterMenu:
            // This also takes off a fanfare's moustache, which neither of the next two steps would
            // replace.
            removeAllAccessories();
            restoreHeadAccessory();
            setAccessory(AccessoryCategory::Glasses, "Defaultshades");
            break;
        case PEvent::ExitMenu:
            removeAllAccessories();
            setAccessory(AccessoryCategory::Glasses, "Defaultshades");
            restoreHeadAccessory();
            break;
        case PEvent::EnterTutorial:
            setAccessory(AccessoryCategory::Glasses, "Geekglasses");
            break;
        case PEvent::ExitTutorial:
            // The hat comes back with the next menu entry or exit.
            removeAllAccessories();
            setAccessory(AccessoryCategory::Glasses, "Defaultshades");
            break;
        case PEvent::Fanfare: {
            // The number picks the outfit, 5 or 3, and other values change nothing.
            // AvatarModule::fanfare chooses its clip by the same numbers, so the two have to
            // change together.
            auto p = payloadAs<IntPEventObject>(thisEvent);
            if (!p) break;
            if (p->m_int == 5) {
                // A hat already worn is kept; the party hat goes only on a bare head.
                if (!getCurrentAccessory(AccessoryCategory::Hat)) setAccessory(AccessoryCategory::Hat, "Partyhat");
                setAccessory(AccessoryCategory::Glasses, "Tollenglasses");
            } else if (p->m_int == 3) {
                setAccessory(AccessoryCategory::Glasses, "Monocle");
                if (!getCurrentAccessory(AccessoryCategory::Hat)) setAccessory(AccessoryCategory::Hat, "Tophat");
                setAccessory(AccessoryCategory::Moustache, "Gentlemanstache");
            }
            break;
        }
        case PEvent::AcessorySelected: {
            // The old hat comes off before the name is read, so an empty saved name leaves the
            // head bare.
            removeAccessory(AccessoryCategory::Hat);
            std::string name = SaveManager::loadValueString(DataKeys::ACESSORY_NAME);
            if (!name.empty()) setAccessory(AccessoryCategory::Hat, name);
            break;
        }
        default:
            break;
    }
}

eng::GameObject* AvatarAccessoryModule::setAccessory(AccessoryCategory category, const std::string& templateName) {
    if (category == AccessoryCategory::None) return nullptr;
    // The character is made by another module and may not have existed when start looked for the
    // bones.
    if (!headTransform.get() || !jawTransform.get()) findBones();
    // The moustache follows the jaw's movement, the other categories the head's.
    eng::GameObject* bone = (category == AccessoryCategory::Moustache ? jawTransform : headTransform).get();
    if (!bone) {
        eng::Log::warning("accessory '", templateName, "': the menu character has no bone to wear it on");
        return nullptr;
    }
    eng::GameObject* made = Q3D::instantiate(templateName);
    if (!made) {
        eng::Log::warning("accessory '", templateName, "' could not be made; the character keeps what it wears");
        return nullptr;
    }
    eng::Transform& t = made->transform();
    // The template's own placement is read before the parent changes and written back afterwards,
    // so it ends up relative to the bone: a local position of (0, 1, 0) lies one unit along the
    // bone's own y axis, wherever the character stands.
    eng::Vector3 scale = t.localScale(), position = t.localPosition();
    eng::Quaternion rotation = t.localRotation();
    // The worn piece comes off only once its replacement exists. Any earlier, and a template that
    // cannot be made would leave the category empty.
    removeAccessory(category);
    accessoryObjects[category] = made;
    t.setParent(&bone->transform(), false);
    t.setLocalScale(scale);
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    // Drawn by whatever draws the character.
    setLayerInTree(*made, bone->layer());
    return made;
}

void AvatarAccessoryModule::removeAccessory(AccessoryCategory category) {
    if (category == AccessoryCategory::None) return;
    auto it = accessoryObjects.find(category);
    if (it == accessoryObjects.end()) return;
    if (eng::GameObject* g = it->second.get()) eng::GameObject::destroy(g);
    // The entry goes even when its object has already been destroyed, so no dead handle keeps the
    // category occupied.
    accessoryObjects.erase(it);
}

void AvatarAccessoryModule::removeAllAccessories() {
    removeAccessory(AccessoryCategory::Hat);
    removeAccessory(AccessoryCategory::Moustache);
    removeAccessory(AccessoryCategory::Glasses);
}

void AvatarAccessoryModule::restoreHeadAccessory() {
    std::string name = SaveManager::loadValueString(DataKeys::ACESSORY_NAME);
    removeAccessory(AccessoryCategory::Hat);
    if (!name.empty()) setAccessory(AccessoryCategory::Hat, name);
}

eng::GameObject* AvatarAccessoryModule::getCurrentAccessory(AccessoryCategory category) const {
    auto it = accessoryObjects.find(category);
    return it == accessoryObjects.end() ? nullptr : it->second.get();
}

// Looks at the entry alone. If the object was destroyed elsewhere, the category still counts as
// taken here, while getCurrentAccessory returns null.
bool AvatarAccessoryModule::isCategoryFree(AccessoryCategory category) const {
    return accessoryObjects.find(category) == accessoryObjects.end();
}

// Matches by the object's current name. If several categories match, the last in enum order wins,
// so a moustache comes before glasses and glasses before a hat.
void AvatarAccessoryModule::removeAccessory(const std::string& templateName) {
    AccessoryCategory found = AccessoryCategory::None;
    for (const auto& [category, object] : accessoryObjects)
        if (eng::GameObject* g = object.get(); g && g->name() == templateName) found = category;
    // Removal waits until after the loop because it erases from the map being walked. Without a
    // match the category is still None, which the other overload ignores.
    removeAccessory(found);
}

}  // namespace ruckmill
