// The house video's seconds left, in whole seconds: empty until the video is prepared, gone once it ends.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class CrossPromoVideoPlayer;
class Q2DString;

class UpdateTimeLeftLabel : public eng::Component {
public:
    eng::Handle<CrossPromoVideoPlayer> player;

    void start() override;
    void update() override;
    void onDestroy() override;
    void deactivate();

    // What the label shows now.
    const std::string& text() const { return text_; }
    bool shown() const { return shown_; }

private:
    void show(const std::string& text);

    eng::Handle<Q2DString> label_;
    std::string text_;
    bool shown_ = true;
};

}  // namespace ruckmill
