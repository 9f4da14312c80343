/*
 * The centre-of-mass parts and the spawner do their work once, in awake, while the two-look visual
 * switches whenever it is told to.
 */
#include "props/PropParts.h"

#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace ruckmill {

void PropCenterOfMass::awake() {
    if (auto* body = getComponent<eng::Rigidbody>()) body->setCenterOfMass(centerOfMass);
}

void PropRandomCenterOfMass::awake() {
    auto half = [](float v) { return eng::Random::range(-v * 0.5f, v * 0.5f); };
    if (auto* body = getComponent<eng::Rigidbody>())
        body->setCenterOfMass({half(maxVariationX), half(maxVariationY), half(maxVariationZ)});
}

void PropSpawner::awake() {
    if (templateLink) {
        eng::GameObject* made =
            eng::Resources::instantiate(templateLink, transform().position(), transform().rotation());
        if (made) made->transform().setParent(&transform(), true);
    }
    // Only this component goes, whether or not a prop was made; its object stays as the parent of
    // the new prop.
    eng::GameObject::destroy(this);
}

void DeactivateableObject::activate() {
    // Either look may be missing; the other is still switched.
    if (eng::GameObject* a = activeVisual.get()) a->setActive(true);
    if (eng::GameObject* d = deactivatedVisual.get()) d->setActive(false);
}

void DeactivateableObject::deactivate() {
    if (eng::GameObject* a = activeVisual.get()) a->setActive(false);
    if (eng::GameObject* d = deactivatedVisual.get()) d->setActive(true);
}

// World bounds follow the world axes, so this is the extent along world x and can change as the
// visual turns. It is zero without a visual or a renderer.
float DeactivateableObject::widthOf(eng::GameObject* visual) {
    eng::Renderer* r = visual ? visual->getComponent<eng::Renderer>() : nullptr;
    return r ? r->worldBounds().size().x : 0.f;
}

}  // namespace ruckmill
