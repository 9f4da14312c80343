// The menu's animated character: placed for the menu and parked for the round, its clips played in answer to
// the bus (each clip change announced for the sound layer), idle clips while the player waits, and the result
// fanfare whose highlight and end the rest of the menu waits for.
#pragma once

#include <string>
#include <vector>

#include "core/bus/AbstractModule.h"
#include "platform/anim/Animation.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class AvatarModule : public AbstractModule {
public:
    static constexpr const char* TEMPLATE = "Avatar";
    static constexpr const char* HEAD_PATH = "Avatar/Armature/Bust/Head";
    static constexpr const char* JAW_PATH = "Avatar/Armature/Bust/Head/Upperjaw";
    // A fanfare whose clip is missing still lets the menu go on: its end is posted this long after it began.
    static constexpr float MISSING_FANFARE_LENGTH = 0.f;
    static constexpr float HIGHLIGHT_SHARE = 0.67f;

    // The bone at a path that starts with the character's own name; none when either is missing.
    static eng::Transform* findBone(const char* path);

    eng::Vector3 inGamePosition{0.f, 1.7f, 2.f};
    eng::Vector3 inMenuPosition{0.f, 0.9f, 2.f};
    eng::Handle<eng::GameObject> avatar;
    eng::Handle<eng::GameObject> avatarHead;
    eng::Vector3 originalScale{1.f, 1.f, 1.f};
    eng::Vector3 defaultLookPosition{0.f, 0.f, 300.f};
    eng::Quaternion prevRotation{0.f, 0.f, 0.f, 0.f};
    eng::Vector3 restLookPosition{};
    float lookSpeed = 10.f;
    bool prepareFanfare = false;
    bool idle = false;
    float nextIdleAnimationTime = 0.f;
    float nextIdleAnimationCrossfade = 0.4f;
    std::string currentIdleAnimation;
    int idleSpecialCounter = 0;
    std::vector<std::string> idleAnimations{"menuIdleLoop1"};
    std::vector<std::string> idleSpecialAnimations{"menuIdleSpecial1", "menuIdleSpecial2"};

    void awake() override;
    void update() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    // Each does nothing without the character, its animation or the clip; otherwise acts and announces the clip.
    void crossFadeAnimation(const std::string& name, float fadeLength);
    void playAnimation(const std::string& name);
    void crossFadeQueuedAnimation(const std::string& name, float fadeLength);
    eng::Routine playAnimation(std::string name, float delay);
    void showAvatar();
    void hideAvatar();

    // Turns the head a step toward a screen point.
    void lookAt(eng::Vector3 touchPosition);
    void fanfare(int parameter);
    // The length of a clip the character has, or 0.
    float clipLength(const std::string& name) const;
    eng::Animation* animation() const;

    // Dormant: a transition to the additional screens, and points brought to the character's plane.
    eng::Routine transitionToAdditionalScreens();
    eng::Vector3 convertTouchToWorld(eng::Vector3 position) const;
    eng::Vector3 convertHubwardToWorld(eng::Vector3 position) const;

private:
    bool hasClip(const std::string& name) const;
    void stepOn(bool on) { setEnabled(on); }
    eng::Routine menuTransition(bool withFanfare);
    eng::Routine roundTransition();
    eng::Routine splashTransition();
    eng::Routine countdown();
    void idleStep();
    eng::Vector3 convertToPlane(eng::Vector3 position, float screenShare) const;
    // The first look step starts from the head's own rotation, not from the zero value.
    bool looked_ = false;
};

}  // namespace ruckmill
