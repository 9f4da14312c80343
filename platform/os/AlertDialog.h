// Two-button alerts drawn by the engine over the game (the desktop's stand-in for a phone's native alert):
// title, message, a positive and a negative caption. The answer, the chosen caption or a cancel, arrives
// exactly once (none for an alert withdrawn), on a later frame than the call that opened it. While open the alert takes
// the touches, clicks and keys it answers to (tap or click a button, Enter for the positive one, Escape to cancel).
// Headless runs script the answers.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/math/Math.h"
#include "platform/scene/Event.h"

namespace eng {

class Mesh;
class Material;

struct AlertLayout {
    Rect panel, positiveButton, negativeButton;
    Vector2 titleTopLeft;
    Vector2 messageTopLeft;
    std::vector<std::string> messageLines;
};

class AlertDialog : public EngineSystem {
public:
    AlertDialog();
    ~AlertDialog() override;

    static AlertDialog& get();

    // False, with a warning, when an alert is open already (its answer still comes).
    bool show(std::string title, std::string message, std::string positive, std::string negative);
    bool isOpen() const { return open_; }
    // Closes the open alert with no answer at all (its opener asks again later, or never).
    void withdraw();

    Event<const std::string&> onButton;  // the chosen button's caption
    Event<> onCancel;

    // Headless answers, used in order by the alerts that open: a caption of the alert, or a cancel.
    void scriptAnswer(std::string caption);
    void scriptCancel();

    const AlertLayout& layout() const { return layout_; }
    const std::string& title() const { return title_; }

    void pollInput() override;

    // Pixels of text at the alert's text scales (for the layout and its tests).
    static float textWidth(const std::string& text, float scale);

private:
    struct Scripted {
        bool cancel;
        std::string caption;
    };
    void answer(bool cancel, const std::string& caption);
    void buildLayout();
    void buildOverlay();

    bool open_ = false;
    int64_t polls_ = 0;
    int64_t openedPoll_ = 0;
    std::string title_, message_, positive_, negative_;
    std::deque<Scripted> scripted_;
    AlertLayout layout_;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace eng
