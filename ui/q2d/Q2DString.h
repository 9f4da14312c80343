// One line (or block) of screen text: it owns a string of the font engine, rebuilds it when the text
// changes, and offers the fades, pops, slides, timed announcements and rolling counters the screens use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bus/PEvent.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "ui/font/FontEngine.h"
#include "ui/q2d/Q2D.h"
#include "ui/tween/TweenStyle.h"

namespace ruckmill {

class Q2DString : public eng::Component, public Q2DEntity {
public:
    static constexpr float ROLL_STEP_SECONDS = 0.025f;

    // A T on the core's object with its string built.
    template <typename T>
    static T* createString(std::string_view text, eng::Vector3 position, float size, FAlign xAlignment,
                           FAlign yAlignment, FontColor fontColor) {
        return Q2D::createString<T>(text, position, size, xAlignment, yAlignment, fontColor, -1.f);
    }

    void awake() override;
    void onDestroy() override;

    void createEntity(std::string_view text, eng::Vector3 position, float size, FAlign xAlignment, FAlign yAlignment,
                      FontColor fontColor);
    void renewEntity();
    void removeEntity();

    void setText(std::string text);
    void setPosition(eng::Vector3 p);
    void setColor(eng::Color c);
    void setTweenTimes(float inTime, float outTime);
    // The text's place among the screen's layers (see Q2D::cover); kept when the text changes.
    void setOrder(int order);
    const std::string& getText() const { return text; }
    eng::Vector3 getPosition() const { return position; }
    int getWidth() const;
    int getHeight() const;

    void destroy() override;
    virtual void scaleIn();
    virtual void scaleOut();
    virtual void tweenIn();

    void fadeIn(float delay);
    void fadeOut(float delay);
    // Stops a running roll, fades out now and leaves the removal to the engine after `seconds`: stopping
    // the owner's routines cannot cancel it, so no faded text is left behind.
    void fadeOutAndRemove(float seconds);
    void bounceOnceFast(float delay);
    void slamInScreen();
    void slamInScreenSmall();
    void rollUpBounce(float delay);
    void tweenPosition(TweenStyle style, eng::Vector3 start, eng::Vector3 end, float duration, float delay);
    void slideWaitSlide(TweenStyle style, eng::Vector3 waitPosition, eng::Vector3 endPosition, float singleMoveDuration,
                        float waitTime);
    void tweenToScreen(float duration);
    void tweenOutScreen(float duration);

    // Routines of the widget: they stop with it.
    void bounceOnce(float delay);
    void fadeThroughStrings(const std::vector<std::string>& strings);
    void tweenAnnouncementAndRemoval(eng::Vector3 at, float showTextDuration);
    // Counts from one end to the other a step every 0.025 s, then posts pEvent (nothing for None). A step of
    // 0 counts as 1 in the direction of travel, so every roll ends.
    void rollNumber(int64_t lowNumber, int64_t highNumber, int64_t iterativeAddition, std::string prefix, bool bounce,
                    PEvent pEvent);

    FontEngine* fontEngine = nullptr;
    SpriteEngine* spriteEngine = nullptr;
    int stringID = -1;
    std::string text;
    eng::Vector3 position;
    float size = 1.f;
    FAlign xAlignment = FAlign::CENTER;
    FAlign yAlignment = FAlign::CENTER;
    FontColor fontColor = FontColor::Silver;
    eng::Color color{0.5f, 0.5f, 0.5f, 1.f};
    float tweenInTime = 0.2f;
    float tweenOutTime = 0.2f;
    int order = 0;

private:
    // The engines are the facade's; after a reset of the facade the widget has nothing left to touch.
    bool usable() const {
        return fontEngine && fontEngine == Q2D::fontEngine() && stringID >= 0 && spriteEngine->isAlive(stringID);
    }
    void tween(TweenProperty property, TweenStyle style, eng::Vector3 from, eng::Vector3 to, float duration,
               float delay);
    float screenWidthInUi() const;

    eng::Routine bounceOnceRoutine(float delay);
    eng::Routine fadeThroughRoutine(std::vector<std::string> strings);
    eng::Routine announcementRoutine(eng::Vector3 at, float showTextDuration);
    eng::Routine rollRoutine(int64_t from, int64_t to, int64_t step, std::string prefix, bool bounce, PEvent pEvent);
    void postRollEnd(PEvent pEvent);
};

}  // namespace ruckmill
