/*
 * Turns text events into strings on screen by two separate paths. Announcements wait in textQueue,
 * and update takes out one at a time, spaced by real time; score texts skip the queue and are
 * shown or dropped inside the event call. Both paths ask fonts() for a usable engine each time and
 * leave the motion to tweens. start must run before the first score text, because it turns the
 * minimum distance into its square.
 */
#include "pickups/EffectTextModule.h"

#include <utility>

#include "core/Hubward.h"
#include "core/boot/TheDevice.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "ui/font/FontEngine.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

using eng::Vector3;

namespace {
constexpr float CENTRE_SCALE = 1.3f;
constexpr float BOUNCE_DRIFT_Y = 90.f;

Vector3 uniform(float v) { return {v, v, v}; }
}  // namespace

void EffectTextModule::start() {
    fontEngine = Q2D::fontEngine();
    if (TheDevice::performanceTier == 1) maxTextPerFrame = 2;
    // Squared in place to compare with sqrMagnitude without a root, so start may run only once: 2
    // becomes 4, and a second run would make it 16.
    minSqrDist *= minSqrDist;
}

FontEngine* EffectTextModule::fonts() {
    // The facade's engine may have been replaced since start (a reset of the toolkit).
    fontEngine = Q2D::fontEngine();
    return fontEngine && fontEngine->usable() ? fontEngine : nullptr;
}

eng::Camera* EffectTextModule::gameCamera() {
    if (eng::Camera* cam = gameCamera_.get()) return cam;
    eng::GameObject* object = eng::GameObject::find(GAME_CAMERA_OBJECT);
    gameCamera_ = object ? object->getComponent<eng::Camera>() : nullptr;
    return gameCamera_.get();
}

void EffectTextModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::ExitGame:
        case PEvent::GameOver:
        case PEvent::CancelEffectTexts:
            // Texts already on screen finish on their own.
            textQueue.clear();
            break;
        case PEvent::EffectText:
            if (auto p = payloadAs<EffectTextPEventObject>(e)) queueText(std::move(p));
            break;
        case PEvent::ScoreText:
            if (auto p = payloadAs<ScoreTextPEventObject>(e)) showScoreText(*p);
            break;
        default:
            break;
    }
}

void EffectTextModule::queueText(std::shared_ptr<EffectTextPEventObject> text) {
    if (text->queuePriority >= 2) {
        // An important text drops what waits, but not a waiting text more important than itself.
        std::shared_ptr<EffectTextPEventObject> kept;
        // At most one waiting text is kept, the first with a higher priority: with 1 and 3 waiting
        // and a 2 arriving, the queue becomes 3, 2. An equal priority is not kept.
        for (const auto& waiting : textQueue)
            if (waiting->queuePriority > text->queuePriority) {
                kept = waiting;
                break;
            }
        textQueue.clear();
        if (kept) textQueue.push_back(std::move(kept));
    }
    textQueue.push_back(std::move(text));
}

void EffectTextModule::update() {
    // Real time, so announcements keep their pace while the game is slowed or paused.
    float now = eng::Time::realtimeSinceStartup();
    if (now < nextTextTime || textQueue.empty()) return;
    std::shared_ptr<EffectTextPEventObject> head = std::move(textQueue.front());
    textQueue.pop_front();
    nextTextTime = now + minimumInterval;
    showCentreText(*head);
}

void EffectTextModule::showCentreText(const EffectTextPEventObject& t) {
    FontEngine* engine = fonts();
    if (!engine) return;
    int id = engine->createString(t.message, screenPosition, t.fontSize, t.xAlign, t.yAlign, t.fontColor);
    if (id < 0) return;
    SpriteEngine* sprites = engine->m_spriteEngine.get();
    bool bounce = t.style == EffectTextStyle::Bounce;
    float drift = bounce ? BOUNCE_DRIFT_Y : positionTweenYMinDefault;
    // A waiting tween holds its start value and the later one decides, so the delayed scale-out goes first
    // and the scale-in leads until it is done.
    sprites->addTweenToSprite(id, TweenProperty::child_and_local_scale, TweenStyle::linear, uniform(CENTRE_SCALE),
                              uniform(0.f), 0.1f, bounce ? 0.5f : 0.4f, true);
    // Bounce grows for 0.4 s, holds until 0.5 and is gone at 0.6; the other styles grow in 0.1 s,
    // hold until 0.4 and are gone at 0.5.
    sprites->addTweenToSprite(id, TweenProperty::child_and_local_scale, TweenStyle::out_elastic, uniform(0.f),
                              uniform(CENTRE_SCALE), bounce ? 0.4f : 0.1f, 0.f);
    sprites->addTweenToSprite(id, TweenProperty::position, TweenStyle::linear, screenPosition,
                              screenPosition + Vector3{positionTweenXMinDefault, drift, 0.f}, 0.4f, 0.f);
}

bool EffectTextModule::showScoreText(const ScoreTextPEventObject& t) {
    int64_t frame = eng::Time::frameCount();
    if (frame != currentFrame) {
        currentFrame = frame;
        spawnedAtCurrentFrame = 0;
    } else if (spawnedAtCurrentFrame < maxTextPerFrame) {
        ++spawnedAtCurrentFrame;
    } else {
        return false;
    }
    // An offset of (0.6, 0.6) from the last position gives 0.72, below the default 1, and is
    // dropped; (1, 0.5) gives 1.25 and passes.
    if ((t.position - lastSpawnPos).sqrMagnitude() < minSqrDist) return false;
    lastSpawnPos = t.position;

    eng::Camera* world = gameCamera();
    eng::Camera* ui = Hubward::uiCamera();
    FontEngine* engine = fonts();
    if (!world || !ui) {
        if (!warnedNoCamera_)
            eng::Log::warning("EffectTextModule: no ", world ? "UI" : GAME_CAMERA_OBJECT,
                              " camera; score texts are dropped until there is one");
        // Stays set until both cameras are found again, so a missing camera is logged once and not
        // for every score text.
        warnedNoCamera_ = true;
        return false;
    }
    warnedNoCamera_ = false;
    if (!engine) return false;
    // The position belongs to the game camera's world but the text is placed in the UI camera's,
    // so the point goes through screen pixels from one to the other, and z is flattened to 0.
    Vector3 screen = world->worldToScreenPoint(t.position);
    Vector3 at = ui->screenToWorldPoint({screen.x, screen.y, 0.f});
    at.z = 0.f;
    int id = engine->createString(t.message, at, t.fontSize, t.xAlign, t.yAlign, t.fontColor);
    if (id < 0) return false;
    engine->m_spriteEngine->addTweenToSprite(id, TweenProperty::child_and_local_scale, TweenStyle::linear,
                                             uniform(CENTRE_SCALE), uniform(0.f), 0.1f, 0.3f, true);
    return true;
}

}  // namespace ruckmill
