/*
 * Carries a button from its entry clip to its removal. awake caches the renderer, texture and
 * animation, and start plays the entry; from then on messages arrive through messageTable and lead
 * to handleTouch, setMaterial or destroy. Three flags, isExiting, isCoolingDown and
 * disabledByDrag, decide whether a touch is heard. A completed tap runs the subclass's
 * onButtonRelease first and starts the cooldown after it.
 */
#include "ui/q3d/Q3DButton.h"

#include <vector>

#include "platform/scene/GameObject.h"

namespace ruckmill {

void Q3DButton::awake() {
    isCoolingDown = false;
    eng::Renderer* r = getComponent<eng::Renderer>();
    // The object's own renderer comes first; a child's is used only when it has none.
    if (!r) r = gameObject().getComponentInChildren<eng::Renderer>(true);
    originalRenderer = r;
    // Remembered from creation, so a later setMaterial doesn't change it.
    originalTexture = r && r->material ? r->material->mainTexture : nullptr;
    animationComponent = getComponent<eng::Animation>();
    if (eng::Animation* anim = animation())
        if (eng::AnimationState* idle = anim->state(IDLE)) idle->setWrapMode(eng::WrapMode::Loop);
}

eng::Animation* Q3DButton::animation() const {
    if (eng::Animation* own = animationComponent.get()) return own;
    return outsideAnimationComponent.get();
}

void Q3DButton::start() {
    // Set again after awake because outsideAnimationComponent may have been assigned in between,
    // and its idle clip has to loop too.
    if (eng::Animation* anim = animation())
        if (eng::AnimationState* idle = anim->state(IDLE)) idle->setWrapMode(eng::WrapMode::Loop);
    playAnimation(TWEEN_IN, {}, IDLE);
}

const eng::MessageTable* Q3DButton::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("handleTouch", &Q3DButton::onTouchMessage)
                                               .on("destroy", &Q3DButton::destroy)
                                               .on("setMaterial", &Q3DButton::onMaterialMessage);
    return &table;
}

void Q3DButton::onTouchMessage(std::shared_ptr<TouchDataObject> t) {
    if (t) handleTouch(*t);
}

void Q3DButton::onMaterialMessage(std::shared_ptr<MaterialMessage> m) {
    if (m) setMaterial(m->material);
}

float Q3DButton::playAnimation(std::string_view animation, std::string_view fallbackAnimation,
                               std::string_view queueToAnimation) {
    eng::Animation* anim = Q3DButton::animation();
    if (!anim) return 0.f;
    std::string_view played = animation;
    // With ROLL_IN and the fallback PRESS, an object that lacks "ButtonRollIn" plays "ButtonPress"
    // and the length of that clip is returned. If neither exists, whatever is playing goes on
    // undisturbed.
    if (!anim->hasClip(played)) {
        if (fallbackAnimation.empty() || !anim->hasClip(fallbackAnimation)) return 0.f;
        played = fallbackAnimation;
    }
    anim->play(played);
    if (!queueToAnimation.empty() && anim->hasClip(queueToAnimation)) anim->playQueued(queueToAnimation);
    // The queued clip isn't counted, so a caller that waits for this long waits for the first clip
    // alone.
    return anim->clipLength(played);
}

void Q3DButton::stopAnimation() {
    if (eng::Animation* anim = animation()) anim->stop();
}

void Q3DButton::setMaterial(std::shared_ptr<eng::Material> material) {
    if (eng::Renderer* r = originalRenderer.get()) r->material = std::move(material);
}

eng::RoutineHandle Q3DButton::activateCooldown() { return activateCooldown(cooldownTime); }

eng::RoutineHandle Q3DButton::activateCooldown(float cooldownDuration) {
    return startRoutine(cooldownRoutine(cooldownDuration), "cooldown");
}

eng::Routine Q3DButton::cooldownRoutine(float seconds) {
    // Until the wait ends, handleTouch drops touches outright; they aren't kept for later.
    isCoolingDown = true;
    co_await eng::WaitSeconds(seconds);
    isCoolingDown = false;
}

void Q3DButton::destroy() {
    // A repeated "destroy" is ignored, so the exit clip doesn't start over.
    if (isExiting || isRemoved()) return;
    // Deaf from here on: a second tap on a leaving card must not act twice.
    isExiting = true;
    // An object that is inactive in the hierarchy goes at once, without an exit clip or a routine.
    if (!gameObject().activeInHierarchy()) {
        eng::GameObject::destroy(&gameObject());
        return;
    }
    startRoutine(destroyRoutine(), "destroy");
}

eng::Routine Q3DButton::destroyRoutine() {
    // Without an exit clip the length is 0, and the removal follows a wait of zero seconds.
    float length = playAnimation(TWEEN_OUT);
    co_await eng::WaitSeconds(length);
    eng::GameObject::destroy(&gameObject());
}

void Q3DButton::handleTouch(const TouchDataObject& t) {
    if (isExiting || isCoolingDown || disabledByDrag) return;
    switch (t.touchEventType) {
        case TouchEventType::press:
            playAnimation(PRESS);
            break;
        case TouchEventType::release:
            // A finger that went down elsewhere and was lifted here is not a tap.
            if (!t.startedInside) break;
            playAnimation(RELEASE, {}, IDLE);
            onButtonRelease();
            activateCooldown();
            break;
        case TouchEventType::releaseOutside:
            if (t.startedInside) playAnimation(RELEASE_OUTSIDE, {}, IDLE);
            break;
        case TouchEventType::rollIn:
            // A finger coming back to the button it pressed shows the pressed look again; one that
            // only slides across animates nothing.
            if (t.startedInside) playAnimation(ROLL_IN, PRESS);
            break;
        case TouchEventType::rollOut:
            if (t.startedInside) playAnimation(ROLL_OUT, RELEASE, IDLE);
            break;
        default:
            break;  // move, and anything unknown
    }
}

}  // namespace ruckmill
