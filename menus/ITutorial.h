// A lesson task: it raises its completion news once, when the player has done what it asks.
#pragma once

#include "platform/scene/Event.h"

namespace ruckmill {

class ITutorial {
public:
    virtual ~ITutorial() = default;

    template <typename T>
    void addTaskCompletedListener(T* owner, void (T::*member)()) {
        taskCompleted().add(owner, member);
    }
    template <typename T>
    void removeTaskCompletedListener(T* owner, void (T::*member)()) {
        taskCompleted().remove(owner, member);
    }

protected:
    virtual eng::Event<>& taskCompleted() = 0;
};

}  // namespace ruckmill
