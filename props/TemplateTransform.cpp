/*
 * Makes one prop at a placeholder's pose under the same parent, and later shows it and retires the
 * placeholder. load() keeps the made prop in spawnedObject for activate(), which calls load()
 * itself when that is empty.
 */
#include "props/TemplateTransform.h"

#include "platform/app/Engine.h"
#include "platform/resources/Resources.h"
#include "props/PropLayeringObject.h"
#include "props/PropTutorialTargetable.h"
#include "props/TemplateReplacer.h"

namespace ruckmill {

void TemplateTransform::load(bool isFirstRoom) {
    if (!templateLink) return;
    if (TemplateReplacer* replacer = templateLink->getComponent<TemplateReplacer>()) {
        // The choice replaces the link, so after a null one later calls have nothing to make.
        templateLink = replacer->getTemplate();
        if (!templateLink) return;
    }
    eng::GameObject* made = nullptr;
    {
        // One scope, so the prop's creation hooks run once it already hangs in its room.
        eng::World::BuildScope scope(eng::Engine::current().world());
        made = eng::Resources::instantiate(templateLink, transform().position(), transform().rotation());
        if (made && transform().parent()) made->transform().setParent(transform().parent(), true);
    }
    spawnedObject = made;
    if (!made) return;
    if (isFirstRoom)
        if (auto* layering = made->getComponent<PropLayeringObject>()) layering->activate();
    if (isTutorialTargetable) made->addComponent<PropTutorialTargetable>();
}

void TemplateTransform::activate() {
    if (!spawnedObject) {
        load(true);
    } else if (auto* layering = spawnedObject->getComponent<PropLayeringObject>()) {
        layering->activate();
    }
    // With link and handle cleared, a repeated activate() makes no second prop while the
    // placeholder lingers.
    templateLink = nullptr;
    spawnedObject.reset();
    eng::GameObject::destroy(&gameObject(), PLACEHOLDER_LINGER);
}

}  // namespace ruckmill
