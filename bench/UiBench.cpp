// Per-frame cost of the screen UI: moving sprites, text and their tweens, with the allocation count.
#include <benchmark/benchmark.h>

#include <string>

#include "content/ui/FontBaker.h"
#include "platform/app/Engine.h"
#include "platform/os/AllocationCounter.h"
#include "ui/font/FontEngine.h"
#include "ui/sprite/SpriteEngine.h"

namespace {

// Times one frame with 300 moving sprites and 25 strings of text; all the setup stays outside the
// timed loop. The engine is declared first, so it outlives the sprites and the font, which are
// destroyed before it.
void BM_ScreenUiFrame(benchmark::State& state) {
    eng::EngineSettings settings;
    eng::Engine engine(settings);
    ruckmill::SpriteEngine sprites("UI/MenuAtlasNew", nullptr, 8, 300, 2048, 1024, false, true);
    ruckmill::content::BakedFont baked = ruckmill::content::bakeFont(ruckmill::content::FONT_PIXEL_HEIGHT);
    ruckmill::FontEngine font(ruckmill::FontDescription::parse(baked.properties), "Font/material", 540, nullptr, 8);
    int ids[300];
    for (int i = 0; i < 300; ++i) {
        ids[i] = sprites.addSprite({static_cast<float>(i), 0, 0}, {0, 0, 64, 64});
        // Neighbouring sprites get different orders from 0 to 6: sprite 6 gets 6, sprite 7 starts
        // again at 0.
        sprites.setSpriteOrder(ids[i], i % 7, false);
    }
    // 500 characters of text in 25 strings, each pulsing in scale.
    int anchors[25];
    for (int i = 0; i < 25; ++i) {
        anchors[i] = font.createString("SCORE 12345 ABCDEFGH", {0, static_cast<float>(i * 30), 0}, 1.f,
                                       ruckmill::FAlign::CENTER, ruckmill::FAlign::CENTER);
        font.m_spriteEngine->addTweenToSprite(anchors[i], ruckmill::TweenProperty::child_and_local_scale,
                                              ruckmill::TweenStyle::linear, {0.5f, 0, 0}, {1, 0, 0}, 1.f, 0.f);
        // The new tween is fetched as tweens[0], which is right only while the anchor had no tween
        // before this one.
        font.m_spriteEngine->tweener()->setTweenRepeatTimes(font.m_spriteEngine->sprite(anchors[i]).tweens[0].tweenId,
                                                            -1);
    }
    // Every third sprite also fades, 100 of the 300.
    for (int i = 0; i < 300; i += 3)
        sprites.tweener()->setTweenRepeatTimes(
            sprites.addTweenToSprite(ids[i], ruckmill::TweenProperty::alpha, ruckmill::TweenStyle::linear, {0, 0, 0},
                                     {1, 0, 0}, 0.5f, 0.f),
            -1);
    float t = 0.f;
    auto frame = [&] {
        engine.runFrame();
        t += 1.f;
        // t grows by 1 a frame, so the sprites are given a changed position each time and the move
        // is real work.
        for (int i = 0; i < 300; ++i) sprites.setSpritePosition(ids[i], {static_cast<float>(i), t, 0}, false);
        sprites.update();
        font.update();
    };
    // Untimed frames, so that allocations made on first use fall before the count is read and do
    // not raise the average.
    for (int i = 0; i < 5; ++i) frame();
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(eng::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    // Each string's anchor is a sprite too, so the 25 anchors are taken off.
    state.counters["glyphs"] = font.m_spriteEngine->aliveSprites() - 25;
}
BENCHMARK(BM_ScreenUiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
