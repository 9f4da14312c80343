/*
 * Loads one effect object per type in awake and replays it through static calls. The camera handle
 * and the effect map are static, so the calls need no instance and use what the latest awake
 * stored. A type without an effect makes the Create calls do nothing.
 */
#include "pickups/VisualEffects.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

std::string_view VisualEffects::nameOf(OneShotEffectType type) {
    switch (type) {
        case OneShotEffectType::xploTransition:
            return "xploTransition";
        case OneShotEffectType::weaponStars:
            return "weaponStars";
    }
    // Only a value outside the enum gets here.
    return {};
}

void VisualEffects::awake() {
    eng::GameObject* holder = eng::GameObject::find(SCREEN_EFFECT_CAMERA);
    // Assigned in either case, so a scene without the holder object clears the camera of an
    // earlier scene.
    screenEffectCamera_ = holder ? holder->getComponent<eng::Camera>() : nullptr;
    // A new scene: effects an earlier one loaded are gone with it.
    oneShots_.clear();
    for (OneShotEffectType type : ALL_TYPES) {
        // A missing template is logged by the resources and leaves the type without an effect.
        eng::Template* t = eng::Resources::load(std::string(path) + std::string(nameOf(type)));
        if (!t) continue;
        eng::GameObject* made = eng::Resources::instantiate(t, &transform());
        if (!made) continue;
        // An instance without a VisualEffect component is not recorded, so its type counts as
        // having no effect.
        if (auto* effect = made->getComponent<VisualEffect>()) oneShots_[type] = effect;
    }
}

VisualEffect* VisualEffects::effectOf(OneShotEffectType type) {
    auto it = oneShots_.find(type);
    // find is used rather than the index operator, which would add an empty entry for an unknown
    // type.
    return it == oneShots_.end() ? nullptr : it->second.get();
}

void VisualEffects::CreateEffect(OneShotEffectType type, eng::Vector3 position) {
    if (VisualEffect* effect = effectOf(type)) effect->Activate(position);
}

void VisualEffects::CreateEffect(OneShotEffectType type, eng::Vector3 position, float delay) {
    if (VisualEffect* effect = effectOf(type)) effect->Activate(position, delay);
}

void VisualEffects::CreateQ2DEffect(OneShotEffectType type, eng::Vector2 viewport) {
    eng::Camera* camera = screenEffectCamera();
    if (!camera) {
        eng::Log::warning("no camera on a scene object \"", SCREEN_EFFECT_CAMERA, "\"; the screen effect is skipped");
        return;
    }
    // The viewport point becomes a world position here, so the effect itself needs no screen-space
    // form.
    CreateEffect(type, camera->viewportToWorldPoint({viewport.x, viewport.y, 0.f}));
}

}  // namespace ruckmill
