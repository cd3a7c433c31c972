/*
 * Measures drawing at three depths: a whole headless frame, the rasterising of the sprite set, and
 * single pixel rows blended by each processor path. The first two create their own Renderer and
 * report an error if it cannot start. The frame benchmark also fills the shared scene and empties
 * it afterwards. The row benchmarks need neither: they go through TimeSpan, which supplies the
 * same generated pixels to each path so that their times can be compared.
 */
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Camera2D.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/RectTransform.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/SoftwareRasterSpans.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "platform/UIImage.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
const char* const kSprites[] = {"player_idle_0", "flash_0", "heart",         "bullet_player",
                                "enemy_plug_0",  "spinner", "all-symbols_3", "hit_spark"};

// A busy game frame: 2000 sprites, 50 lines of 50 points and a canvas of 40 widgets, 1280x720.
void BuildBusyScene() {
    SceneManager& sm = SceneManager::Instance();
    sm.Reset();
    auto* cam = sm.CreateObject("Camera")->AddComponent<Camera2D>();
    cam->visibleHeight = 10;
    // A grid of 50 columns by 40 rows: i = 1999 lands in column 49, row 39, at about (8.65, 4.76).
    // Sprites are 0.4 wide but only 0.35 and 0.24 apart, so neighbours overlap and blending is
    // exercised. The cycles of 8 images, 7 sorting orders and 5 for the flip share no factor,
    // which mixes their combinations instead of repeating a few.
    for (int i = 0; i < 2000; ++i) {
        auto* o = sm.CreateObject("Sprite");
        o->transform.SetPosition(
            {-8.5f + static_cast<float>(i % 50) * 0.35f, -4.6f + static_cast<float>(i / 50) * 0.24f, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = kSprites[i % 8];
        sr->size = {0.4f, 0.4f};
        sr->sortingOrder = i % 7;
        sr->flipX = i % 5 == 0;
    }
    // Each line lies 0.18 above the last, and adding l to the sine's argument shifts its wave, so
    // the 50 lines are not copies of one shape.
    for (int l = 0; l < 50; ++l) {
        auto* line = sm.CreateObject("Line")->AddComponent<LineRenderer>();
        std::vector<Vec2> points;
        for (int p = 0; p < 50; ++p)
            points.push_back(
                {-8.5f + static_cast<float>(p) * 0.34f,
                 -4.5f + static_cast<float>(l) * 0.18f + 0.2f * std::sin(static_cast<float>(p + l))});
        line->SetPositions(points);
        line->startWidth = 0.06f;
        line->endWidth = 0.02f;
        line->startColor = {0.1f, 0.9f, 1, 1};
        line->endColor = {1, 0.2f, 0.8f, 0.4f};
    }
    auto* canvas = sm.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Eight columns by five rows, ten widgets of each kind. As 8 is a multiple of 4, a column
    // holds one kind: i = 1, 9, 17, 25 and 33 are all labels.
    for (int i = 0; i < 40; ++i) {
        auto* o = sm.CreateObject("Widget", &canvas->transform);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {150 + static_cast<float>(i % 8) * 220, 150 + static_cast<float>(i / 8) * 180};
        rt->sizeDelta = {200, 80};
        switch (i % 4) {
        case 0: {
            auto* img = o->AddComponent<UIImage>();
            img->sprite = "button_bg";
            o->AddComponent<Button>();
            break;
        }
        case 1:
            o->AddComponent<TextLabel>()->text = "Score " + std::to_string(i * 10);
            break;
        case 2:
            o->AddComponent<Slider>()->SetValue(0.4f);
            break;
        default:
            o->AddComponent<Toggle>()->SetIsOn(true);
            break;
        }
    }
}

void BM_BusyFrame(benchmark::State& state) {
    Application::SetMode(Application::Mode::Headless);
    Renderer renderer;
    // SkipWithError only marks the run as failed; it does not leave the function, so the return is
    // needed to keep the code below from using an uninitialised renderer.
    if (!renderer.Init(Application::Mode::Headless, 1280, 720, "bench")) {
        state.SkipWithError("no renderer");
        return;
    }
    BuildBusyScene();
    // The scene is stepped once, before the loop, and not again. Each timed draw therefore sees
    // the same state, and no game logic enters the figure.
    SceneManager::Instance().Step(1.0 / 60.0);
    RenderPass::Draw(renderer); // loads the sprites
    for (auto _ : state) {
        RenderPass::Draw(renderer);
        benchmark::ClobberMemory();
    }
    SceneManager::Instance().Reset();
}
// Wall-clock time: the frame is drawn in bands on worker threads.
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RasteriseAllSprites(benchmark::State& state) {
    Application::SetMode(Application::Mode::Headless);
    Renderer renderer;
    if (!renderer.Init(Application::Mode::Headless, 1280, 720, "bench")) {
        state.SkipWithError("no renderer");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        // Clearing inside the timed loop is what makes each pass do the work again; without it
        // later passes could find the sprites already there. The counter reports the count from
        // the last pass.
        renderer.sprites().Clear();
        count = renderer.sprites().Preload();
    }
    state.counters["sprites"] = count;
}
// Wall-clock time: the rasterising runs on worker threads.
BENCHMARK(BM_RasteriseAllSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
namespace Spans = SoftwareRaster::Spans;

constexpr int kSpanRow = 1280;

// A frame-wide row of sprite pixels: clear, opaque and partly clear stretches of a few to a few dozen
// pixels, as a row through the backdrop and the sprites over it has.
std::vector<uint32_t> SpriteRow() {
    std::vector<uint32_t> row(kSpanRow);
    // The fixed seed gives the same row on every call, so paths and runs stay comparable. The
    // unsigned multiplication wraps round, which is well defined.
    uint32_t state = 12345, kind = 0;
    int left = 0;
    for (uint32_t& p : row) {
        state = state * 1664525u + 1013904223u;
        // left starts at 0, so the first pixel opens a stretch, and kind moves from 0 to 1, making
        // that stretch opaque. A stretch is one pixel longer than the number drawn, because the
        // pixel that draws it counts too: 4 to 43 gives 5 to 44 pixels. Partly clear and fully
        // clear stretches follow in turn.
        if (left-- == 0) {
            left = static_cast<int>(4 + (state >> 10) % 40);
            kind = (kind + 1) % 3;
        }
        // The partial case gives 1 to 254, never 0 or 255, so it cannot fall into either of the
        // other two kinds.
        const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + (state >> 24) % 254;
        p = alpha << 24 | (state >> 8 & 0xffffffu);
    }
    return row;
}

// Runs row(frame, source, path) over one frame row with the path benchmarked (0 scalar, 1 SSE2,
// 2 AVX2), the frame put back each time so every pass blends the same pixels.
template <class Row>
void TimeSpan(benchmark::State& state, Row row) {
    const auto path = static_cast<Spans::Path>(state.range(0));
    if (!Spans::Available(path)) {
        state.SkipWithError("the processor lacks this path");
        return;
    }
    const std::vector<uint32_t> source = SpriteRow(), background(kSpanRow, 0xff203040u);
    std::vector<uint32_t> frame(kSpanRow);
    for (auto _ : state) {
        // This copy is inside the timing, so every result includes its cost, equally for each
        // path. Without it each pass would blend over the output of the one before.
        std::copy(background.begin(), background.end(), frame.begin());
        row(frame.data(), source.data(), path);
        benchmark::ClobberMemory();
    }
    // Items are pixels, so the reported rate is pixels per second: 100 iterations count as 128000.
    state.SetItemsProcessed(state.iterations() * kSpanRow);
}

void BM_SpanBlend(benchmark::State& state) {
    TimeSpan(state, [](uint32_t* dst, const uint32_t* src, Spans::Path path) {
        Spans::BlendRow(dst, src, kSpanRow, false, path);
    });
}
BENCHMARK(BM_SpanBlend)->DenseRange(0, 2);

// A sprite faded to three quarters, as the game fades what is behind the player.
void BM_SpanFaded(benchmark::State& state) {
    TimeSpan(state, [](uint32_t* dst, const uint32_t* src, Spans::Path path) {
        Spans::TintedRow(dst, src, kSpanRow, false, {0xbfffffffu, false}, path);
    });
}
BENCHMARK(BM_SpanFaded)->DenseRange(0, 2);

// The source pointer starts at the row's last pixel, index 1279, and the flag beside the width is
// true, unlike in the other tinted rows: the source is walked backwards, as for a flipped sprite.
void BM_SpanTinted(benchmark::State& state) {
    TimeSpan(state, [](uint32_t* dst, const uint32_t* src, Spans::Path path) {
        Spans::TintedRow(dst, src + kSpanRow - 1, kSpanRow, true, {0xff59f2ffu, false}, path);
    });
}
BENCHMARK(BM_SpanTinted)->DenseRange(0, 2);

// Differs from the faded row in the tint's colour and in its second field, which is true only
// here.
void BM_SpanAdded(benchmark::State& state) {
    TimeSpan(state, [](uint32_t* dst, const uint32_t* src, Spans::Path path) {
        Spans::TintedRow(dst, src, kSpanRow, false, {0xc0ffd900u, true}, path);
    });
}
BENCHMARK(BM_SpanAdded)->DenseRange(0, 2);

// One colour over the whole row, so the generated source goes unused. TimeSpan still builds it,
// outside the timing.
void BM_SpanFlat(benchmark::State& state) {
    TimeSpan(state, [](uint32_t* dst, const uint32_t*, Spans::Path path) {
        Spans::FlatRow(dst, kSpanRow, 0x80ff8000u, path);
    });
}
BENCHMARK(BM_SpanFlat)->DenseRange(0, 2);
} // namespace
