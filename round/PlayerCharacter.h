// Stand-in until the character is built: the steering and attack calls the on-screen controller makes, and
// what the round module gives it (its weapon by name, the head that carries the hat) and hears from it.
#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class PlayerCharacter : public eng::Component {
public:
    virtual void Move(eng::Vector3 /*direction*/) {}
    virtual void Look(eng::Vector3 /*rotation*/) {}
    virtual void MoveFps(eng::Vector2 /*joystick*/) {}
    virtual void Stop() {}
    virtual void Attack() { attackEvent.raise(); }
    virtual void release() {}

    std::string weaponName;
    eng::Event<> attackEvent;
    eng::Handle<eng::GameObject> headObject;
    void SetWeapon(const std::string& name) { weaponName = name; }
};

}  // namespace ruckmill
