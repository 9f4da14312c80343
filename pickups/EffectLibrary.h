// The library of heavy effects (explosions, the nuke), instantiated per use by name; on the weakest devices it
// swaps in lighter templates and limits how many may live at once and how closely they may follow each other.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

class EffectLibrary : public eng::Component {
public:
    static constexpr std::string_view EFFECTS_FOLDER = "Effects";
    static constexpr std::string_view LOW_EFFECTS_FOLDER = "EffectsLow";
    static constexpr std::string_view EMITTERS_FOLDER = "EffectsStatic";

    // Created on first use, with its own object kept across scene loads.
    static EffectLibrary* Instance();

    static eng::GameObject* getObject(std::string_view name, eng::Vector3 position, eng::Quaternion rotation,
                                      bool overrideLimits);
    // With the template's own rotation.
    static eng::GameObject* getObject(std::string_view name, eng::Vector3 position, bool overrideLimits);
    static bool isLimited();
    static bool isLimitedBytime();
    static void CreateSmoke(eng::Vector3 point);
    static void CreateExplosion(eng::Vector3 point);

    // Live limited effects, and the limits: 0 means none.
    static inline int effectCount = 0;
    static inline int maxCount = 0;
    static inline float minTime = 0.f;
    static inline float previousTime = 0.f;

    void awake() override;
    void onDestroy() override;

    const std::map<std::string, eng::Template*, std::less<>>& effects() const { return effects_; }

private:
    static eng::GameObject* handOut(std::string_view name, eng::Vector3 position, const eng::Quaternion* rotation,
                                    bool overrideLimits);

    static inline eng::Handle<EffectLibrary> m_instance;
    std::map<std::string, eng::Template*, std::less<>> effects_;
};

// Put on every limited effect: it counts itself into the library's live effects while it exists.
class EffectLimiter : public eng::Component {
public:
    void awake() override;
    void onDestroy() override;

private:
    bool counted_ = false;
};

}  // namespace ruckmill
