// The one-shot effects: one reusable effect object per kind, loaded once with the scene component and
// replayed wherever it is asked for (the room door's transition burst).
#pragma once

#include <map>
#include <string_view>

#include "pickups/VisualEffect.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class VisualEffects : public eng::Component {
public:
    enum class OneShotEffectType : int { xploTransition = 0, weaponStars = 1 };
    static constexpr OneShotEffectType ALL_TYPES[] = {OneShotEffectType::xploTransition,
                                                      OneShotEffectType::weaponStars};
    static constexpr std::string_view path = "VisualEffects/Prefabs/";
    static constexpr std::string_view SCREEN_EFFECT_CAMERA = "ScreenEffectCamera";

    static std::string_view nameOf(OneShotEffectType type);

    // Nothing when the type has no loaded effect.
    static void CreateEffect(OneShotEffectType type, eng::Vector3 position);
    static void CreateEffect(OneShotEffectType type, eng::Vector3 position, float delay);
    // A viewport point (depth 0) through the screen-effect camera; nothing without that camera.
    static void CreateQ2DEffect(OneShotEffectType type, eng::Vector2 viewport);

    static eng::Camera* screenEffectCamera() { return screenEffectCamera_.get(); }
    static VisualEffect* effectOf(OneShotEffectType type);

    void awake() override;

private:
    static inline eng::Handle<eng::Camera> screenEffectCamera_;
    static inline std::map<OneShotEffectType, eng::Handle<VisualEffect>> oneShots_;
};

}  // namespace ruckmill
