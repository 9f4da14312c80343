// Plays a local video file on the game's window, letterboxed over the whole screen, to look at the player:
// play_video FILE [--size WxH] [--frames N] [--screenshot FILE.png] [--bench] [--headless]. The file goes
// through the same check as a downloaded one; on the virtual clock (--headless, --bench) every frame waits
// for its picture (the video facility's default there), so a screenshot shows the same frame on every run.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/math/Math.h"
#include "platform/render/RenderSystem.h"
#include "platform/video/video.h"

namespace {

// Lays the view out after the players have stepped, before drawing.
class Viewer : public eng::EngineSystem {
public:
    explicit Viewer(const std::string& path) : view_(player_) {
        player_.play(path);
        eng::RenderSystem::get().setOverlay(view_.mesh(), view_.material());
    }
    void lateFrame() override {
        const eng::VideoState before = state_;
        state_ = player_.state();
        view_.update({0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())});
        if (state_ != before && state_ != eng::VideoState::Preparing)
            std::cout << "play_video: " << stateName() << " at frame " << eng::Time::frameCount() << ", "
                      << player_.info().width << "x" << player_.info().height << ", " << player_.length()
                      << " s, time left " << player_.timeLeft() << "\n";
    }

private:
    const char* stateName() const {
        switch (state_) {
            case eng::VideoState::Playing:
                return "prepared";
            case eng::VideoState::Ended:
                return player_.endedByError() ? "ended by an error" : "ended";
            case eng::VideoState::Failed:
                return "refused";
            default:
                return "idle";
        }
    }
    eng::VideoPlayer player_;
    eng::VideoView view_;
    eng::VideoState state_ = eng::VideoState::Idle;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::HeadlessOptions options;
    std::string error;
    if (args.empty() || !eng::parseHeadlessOptions({args.begin() + 1, args.end()}, options, error) ||
        !options.passThrough.empty()) {
        std::cerr << "usage: play_video FILE [runner options]\n" << error << "\n" << eng::headlessUsage() << "\n";
        return 2;
    }
    std::unique_ptr<Viewer> viewer;
    auto setup = [&](eng::Engine& engine) {
        viewer = std::make_unique<Viewer>(args[0]);
        engine.addSystem(viewer.get());
    };
    const int rc = options.headless ? eng::runHeadless(options, setup, std::cout, std::cerr)
                                    : eng::runWindow(options, setup, std::cout, std::cerr);
    return rc;
}
