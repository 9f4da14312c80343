// The desktop window: an SDL2 window of fixed size with an OpenGL 3.3 core context, its drawing backend and its
// event source (touches, mouse, keys, focus, minimise and quit). SDL stays in the source file.
#pragma once

#include <memory>
#include <string>

namespace eng {

class RenderBackend;
class InputSource;

struct WindowSettings {
    std::string title = "Ruckmill";
    int width = 1280;
    int height = 720;
    // The desktop's own size; the game reads the screen size once, so the window never changes it afterwards.
    bool fullscreen = false;
};

class Window {
public:
    // None, with the reason in `error`, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const;
    int height() const;
    bool hasVsync() const;
    void swap();

    std::unique_ptr<RenderBackend> makeRenderBackend();
    std::unique_ptr<InputSource> makeInputSource();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
