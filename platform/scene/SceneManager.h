// Scenes built by index; loading one replaces the scene, except objects kept across loads.
#pragma once

#include <functional>
#include <map>

namespace eng {

class SceneManager {
public:
    using Builder = std::function<void()>;

    void registerScene(int index, Builder builder);
    bool hasScene(int index) const { return scenes_.count(index) != 0; }
    // Takes effect at the end of the frame.
    static void loadScene(int index);
    void requestLoad(int index);
    // Replaces the scene now; the frame loop uses it for the requested load, and start-up for the first scene.
    void loadNow(int index);
    void processRequest();
    int activeSceneIndex() const { return active_; }

private:
    std::map<int, Builder> scenes_;
    int active_ = -1;
    int requested_ = -1;
};

}  // namespace eng
