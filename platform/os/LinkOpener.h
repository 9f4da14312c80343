// Opens a web address in the desktop's browser through its opener program, for the few hosts the game links
// to. The opener is started without a shell, on an argument list, so no address can become a command. Tests
// and headless runs record the addresses instead; the window switches to the desktop opener.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EngineSystem.h"

namespace eng {

class LinkOpener : public EngineSystem {
public:
    static constexpr const char* DESKTOP_OPENER = "xdg-open";
    static constexpr size_t MAX_LENGTH = 2048;

    enum class Mode { Recording, Desktop };

    static LinkOpener& get();

    // Empty when the address may be opened, otherwise why not.
    static std::string refusal(std::string_view url, const std::vector<std::string>& allowedHosts);

    // True when the opener started (or, recording, when the address was recorded).
    bool open(std::string_view url);

    void setAllowedHosts(std::vector<std::string> hosts) { allowedHosts_ = std::move(hosts); }
    const std::vector<std::string>& allowedHosts() const { return allowedHosts_; }
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    void setOpenerProgram(std::string program) { program_ = std::move(program); }
    const std::vector<std::string>& recorded() const { return recorded_; }

    // The argument list is handed to the program as it is; false, with a line, when it could not start.
    bool spawn(const std::vector<std::string>& argv);
    // Children that have ended are reaped; ones still running are left for a later frame.
    void reapFinished();
    size_t runningChildren() const { return children_.size(); }

    void lateFrame() override { reapFinished(); }
    ~LinkOpener() override;

private:
    Mode mode_ = Mode::Recording;
    std::string program_ = DESKTOP_OPENER;
    std::vector<std::string> allowedHosts_;
    std::vector<std::string> recorded_;
    std::vector<pid_t> children_;
};

}  // namespace eng
