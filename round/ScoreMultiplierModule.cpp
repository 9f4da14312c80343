/*
 * Bus events drive the label: a change event carries a new multiplier, pause and exit fade the
 * label, and resume builds it again from the stored value. createMultiplier compares values after
 * the cut to one decimal, so the label is rebuilt only when the visible number differs.
 */
#include "round/ScoreMultiplierModule.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {
constexpr float HIDE_SECONDS = 0.25f;
constexpr float TOP_MARGIN = 60.f;
}  // namespace

void ScoreMultiplierModule::onDestroy() {
    Q2DString* text = multiplierUIText.get();
    Q2D::safeDestroy(text);
    multiplierUIText.reset();
    AbstractModule::onDestroy();
}

void ScoreMultiplierModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterGame:
            multiplier = 1.f;
            break;
        case PEvent::ExitGame:
        case PEvent::Pause:
            stopAllRoutines();
            // A text shown again meanwhile is a new one and stays.
            if (Q2DString* text = multiplierUIText.get()) text->fadeOutAndRemove(HIDE_SECONDS);
            // The fading text removes itself. Dropping the handle now keeps a following
            // createMultiplier from destroying it halfway through the fade.
            multiplierUIText.reset();
            break;
        case PEvent::Resume: {
            // The same value again, so it is shown (and slammed) although it did not change.
            float stored = multiplier;
            multiplier = 0.f;
            createMultiplier(stored);
            break;
        }
        case PEvent::ScoreMultiplierChange:
            if (auto p = payloadAs<FloatPEventObject>(e)) createMultiplier(p->m_float);
            break;
        default:
            break;
    }
}

float ScoreMultiplierModule::cutToOneDecimal(float m) {
    // The shortest text that reads back as m: 1.3f is "1.3" here, though its binary value is a little less.
    char buffer[64];
    // Fixed notation keeps exponents out of the text, so the first decimal always follows the
    // point. The buffer has room for the largest float, 39 digits.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, m, std::chars_format::fixed);
    if (ec != std::errc()) return m;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    size_t dot = text.find('.');
    // A whole number is written without a point, so 3 is returned as it is.
    if (dot == std::string_view::npos || dot + 1 >= text.size()) return m;
    float cut = m;
    // The range ends one digit past the point: for "1.25" it covers "1.2".
    std::from_chars(buffer, buffer + dot + 2, cut);
    return cut;
}

void ScoreMultiplierModule::createMultiplier(float m) {
    // NaN equals nothing, so it would pass the check for change below and replace the label.
    if (!std::isfinite(m)) {
        eng::Log::warning("score multiplier ", m, " is not a number; the shown multiplier stays ", multiplier);
        return;
    }
    float cut = cutToOneDecimal(m);
    // A change from 1.3 to 1.34 is not visible after the cut, so the label is not slammed again.
    if (cut == multiplier) return;
    Q2DString* old = multiplierUIText.get();
    Q2D::safeDestroy(old);
    multiplierUIText.reset();
    multiplier = cut;
    // At 1 the old label is already gone and none replaces it.
    if (multiplier == 1.f) return;
    char label[64];
    std::snprintf(label, sizeof label, "%.1fx", static_cast<double>(multiplier));
    eng::Camera* cam = eng::Camera::main();
    Q2DString* text =
        Q2DString::createString<Q2DString>(label, {0.f, (cam ? cam->orthographicSize : 0.f) - TOP_MARGIN, 0.f}, 0.8f,
                                           FAlign::CENTER, FAlign::TOP, FontColor::Epic);
    multiplierUIText = text;
    if (text) text->slamInScreenSmall();
}

}  // namespace ruckmill
