/*
 * Opens an SDL window with an OpenGL 3.3 core context and makes the drawing backend and event
 * source that go with it. Opening stops at the first step that fails, returning null with a
 * message, and the Impl destructor undoes what was done so far. Backend and event source both get
 * the drawable size read at the end of opening, so drawing and input agree on it.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include "platform/app/SdlEventSource.h"
#include "platform/os/Log.h"
#include "platform/render/gl/GlRenderBackend.h"

namespace eng {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0, height = 0;
    bool vsync = false;
    // Also runs for a half-finished open, hence the null checks. The context goes before its
    // window and the subsystems last; that quit balances the successful init in open, so an Impl
    // must not exist without one.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowSettings& s, std::string& error) {
    // The mouse is the pointer finger and screen fingers are their own: neither may pose as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int w = s.width, h = s.height;
    // No high-DPI drawable: window points and pixels stay one to one, as touches and the screen size assume.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (s.fullscreen) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            w = mode.w;
            h = mode.h;
        }
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl->window) {
        error = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The size is read back because the window may not have got the one asked for.
    SDL_GL_GetDrawableSize(impl->window, &impl->width, &impl->height);
    // Vsync counts as present only if the request succeeds and the interval also reads back as 1.
    impl->vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
bool Window::hasVsync() const { return impl_->vsync; }
void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

std::unique_ptr<RenderBackend> Window::makeRenderBackend() {
    return GlRenderBackend::create(impl_->width, impl_->height);
}

std::unique_ptr<InputSource> Window::makeInputSource() {
    return std::make_unique<SdlEventSource>(impl_->width, impl_->height);
}

}  // namespace eng
