// A tappable 3D menu object: it animates itself with the object's named button clips, answers the
// "handleTouch" messages of the 3D touch table and, when a tap completes, lets its subclass act.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "ui/q3d/Q3DEntity.h"
#include "ui/q3d/Q3DMessages.h"
#include "ui/touch/TouchTypes.h"

namespace ruckmill {

class Q3DButton : public eng::Component, public Q3DEntity {
public:
    static constexpr const char* IDLE = "ButtonIdle";
    static constexpr const char* TWEEN_IN = "ButtonTweenIn";
    static constexpr const char* PRESS = "ButtonPress";
    static constexpr const char* RELEASE = "ButtonRelease";
    static constexpr const char* RELEASE_OUTSIDE = "ButtonReleaseOutside";
    static constexpr const char* ROLL_IN = "ButtonRollIn";
    static constexpr const char* ROLL_OUT = "ButtonRollOut";
    static constexpr const char* TWEEN_OUT = "ButtonTweenOut";

    void awake() override;
    void start() override;
    const eng::MessageTable* messageTable() const override;

    // Plays its exit clip, then removes the whole object; from the call on it answers no taps.
    void destroy() override;
    eng::RoutineHandle activateCooldown();
    eng::RoutineHandle activateCooldown(float cooldownDuration);
    virtual void setMaterial(std::shared_ptr<eng::Material> material);
    virtual void handleTouch(const TouchDataObject& t);
    // The played clip's length; 0 when nothing plays. Empty names mean none.
    float playAnimation(std::string_view animation, std::string_view fallbackAnimation = {},
                        std::string_view queueToAnimation = {});
    void stopAnimation();
    virtual void onButtonRelease() = 0;

    void onDragStart() { disabledByDrag = true; }
    void onDragEnd(int /*screen*/) { disabledByDrag = false; }

    bool isCoolingDown = false;
    bool isExiting = false;
    bool disabledByDrag = false;
    float cooldownTime = 0.f;
    eng::Handle<eng::Renderer> originalRenderer;
    std::shared_ptr<eng::Texture> originalTexture;
    eng::Handle<eng::Animation> animationComponent;
    eng::Handle<eng::Animation> outsideAnimationComponent;

protected:
    // Its own animation, else the one content pointed it at (which may be set after creation).
    eng::Animation* animation() const;
    void onTouchMessage(std::shared_ptr<TouchDataObject> t);
    void onMaterialMessage(std::shared_ptr<MaterialMessage> m);

private:
    eng::Routine cooldownRoutine(float seconds);
    eng::Routine destroyRoutine();
};

}  // namespace ruckmill
