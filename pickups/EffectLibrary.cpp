#include "pickups/EffectLibrary.h"

#include "core/boot/TheDevice.h"
#include "core/util/ResourcesHelper.h"
#include "pickups/ParticleKinds.h"
#include "pickups/Powerups.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace ruckmill {

EffectLibrary* EffectLibrary::Instance() {
    if (EffectLibrary* lib = m_instance.get()) return lib;
    eng::GameObject* holder = eng::GameObject::create("EffectLibrary");
    holder->dontDestroyOnLoad();
    return holder->addComponent<EffectLibrary>();
}

void EffectLibrary::awake() {
    m_instance = this;
    // A new run: the limits and counts of an earlier engine mean nothing here.
    effectCount = 0;
    maxCount = 0;
    minTime = 0.f;
    previousTime = 0.f;
    effects_.clear();
    for (eng::Template* t : eng::Resources::loadAll(EFFECTS_FOLDER)) effects_[t->name()] = t;
    if (TheDevice::performanceTier == 1) {
        // Only names the full library has are swapped; a light-only template is never handed out.
        for (eng::Template* t : eng::Resources::loadAll(LOW_EFFECTS_FOLDER))
            if (auto it = effects_.find(t->name()); it != effects_.end()) it->second = t;
        maxCount = 10;
        minTime = 0.3f;
    }
    PowerupFreeze::InitPlane();
    // The emitters stay with the library for the whole run; each records itself as its kind's one emitter.
    for (eng::GameObject* emitter : ResourcesHelper::LoadAndInstantiateAll(EMITTERS_FOLDER))
        emitter->transform().setParent(&transform());
}

void EffectLibrary::onDestroy() {
    if (m_instance.get() == this) m_instance.reset();
}

bool EffectLibrary::isLimitedBytime() { return minTime != 0.f && !(eng::Time::time() > previousTime + minTime); }

bool EffectLibrary::isLimited() { return isLimitedBytime() || (maxCount > 0 && effectCount > maxCount); }

eng::GameObject* EffectLibrary::handOut(std::string_view name, eng::Vector3 position, const eng::Quaternion* rotation,
                                        bool overrideLimits) {
    EffectLibrary* lib = Instance();
    if (!overrideLimits && isLimited()) return nullptr;
    auto it = lib->effects_.find(name);
    if (it == lib->effects_.end() || !it->second) return nullptr;
    eng::Template* t = it->second;
    eng::GameObject* effect =
        eng::Resources::instantiate(t, position, rotation ? *rotation : t->prototype().transform().rotation());
    if (!effect) return nullptr;
    if (!overrideLimits) effect->addComponent<EffectLimiter>();
    // An unlimited effect still restarts the spacing.
    previousTime = eng::Time::time();
    return effect;
}

eng::GameObject* EffectLibrary::getObject(std::string_view name, eng::Vector3 position, eng::Quaternion rotation,
                                          bool overrideLimits) {
    return handOut(name, position, &rotation, overrideLimits);
}

eng::GameObject* EffectLibrary::getObject(std::string_view name, eng::Vector3 position, bool overrideLimits) {
    return handOut(name, position, nullptr, overrideLimits);
}

void EffectLibrary::CreateSmoke(eng::Vector3 point) { Smoke2Emiter::emitParticle(point, eng::Quaternion::identity()); }

void EffectLibrary::CreateExplosion(eng::Vector3 point) {
    if (TheDevice::performanceTier > 1)
        ExplosionDarkSmokes::emitParticle(point + eng::Vector3::up() * 0.15f, eng::Quaternion::identity());
    ShockWave::emitParticle(point, eng::Quaternion::identity());
}

void EffectLimiter::awake() {
    counted_ = true;
    ++EffectLibrary::effectCount;
}

void EffectLimiter::onDestroy() {
    // Once only, and never below what a new run started from.
    if (!counted_) return;
    counted_ = false;
    if (EffectLibrary::effectCount > 0) --EffectLibrary::effectCount;
}

}  // namespace ruckmill
