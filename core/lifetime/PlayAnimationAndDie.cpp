#include "core/lifetime/PlayAnimationAndDie.h"

#include "platform/anim/anim.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

const eng::MessageTable* PlayAnimationAndDie::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("OnPauseGame", &PlayAnimationAndDie::OnPauseGame)
                                               .on("OnResumeGame", &PlayAnimationAndDie::OnResumeGame);
    return &table;
}

void PlayAnimationAndDie::start() {
    // Content leaves both unset where the effect has no clip: then nothing happens at all.
    eng::GameObject* target = m_sceneObject.get();
    if (!target || m_animation.empty()) return;
    auto* anim = target->getComponent<eng::Animation>();
    if (!anim) {
        eng::Log::warning("PlayAnimationAndDie on '", gameObject().name(), "': '", target->name(),
                          "' has no animation");
        return;
    }
    // An unknown clip is logged by the animation; the object is kept rather than removed at once.
    if (!anim->play(m_animation)) return;
    deadline_ = eng::Time::timeAsDouble() + anim->clipLength(m_animation);
    armed_ = true;
    // Paused before the clip began: only the rest of the pause moves the deadline.
    if (paused_) pausedAt_ = eng::Time::timeAsDouble();
}

void PlayAnimationAndDie::update() {
    if (!armed_ || paused_) return;
    if (eng::Time::timeAsDouble() > deadline_) {
        armed_ = false;
        eng::GameObject::destroy(&gameObject());
    }
}

void PlayAnimationAndDie::OnPauseGame() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = eng::Time::timeAsDouble();
}

void PlayAnimationAndDie::OnResumeGame() {
    if (!paused_) return;
    paused_ = false;
    deadline_ += eng::Time::timeAsDouble() - pausedAt_;
}

}  // namespace ruckmill
