// What the frame renderer saves by drawing only what changed, at 1080 x 1920 over a page-like
// scene (a background, wide panels, rows of labels): a small cue that pulses in a corner, and
// a node class with its own drawing that stays the same beside it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Many shapes drawn from state of its own, like the progress art of a make page.
class BusyArt : public rt::Node {
public:
    explicit BusyArt(bool reports) : reports_(reports) {
        for (int i = 0; i < 120; ++i) {
            shapes_.beginFill(0x8D6E63 + uint32_t(i) * 0x010203);
            shapes_.drawEllipse((i % 12) * 80.0, (i / 12) * 40.0, 70, 30);
        }
    }
    void drawSelf(cairo_t* cr) const override { shapes_.render(cr); }
    std::optional<rt::Rect> selfBounds() const override { return shapes_.bounds(); }
    std::optional<uint64_t> drawVersion() const override {
        return reports_ ? std::optional<uint64_t>(shapes_.version()) : std::nullopt;
    }

private:
    bool reports_;
    rt::Graphics shapes_;
};

struct Page {
    rt::Runtime rt{{kWidth, kHeight, 1}};
    std::shared_ptr<rt::Node> cue = rt::make<rt::Node>();

    explicit Page(std::shared_ptr<rt::Node> extra = nullptr) {
        rt::Stage& stage = rt.stage();
        auto bg = rt::make<rt::Node>();
        bg->graphics.beginFill(0xF6EBD9);
        bg->graphics.drawRect(0, 0, kWidth, kHeight);
        stage.addChild(bg);
        for (int i = 0; i < 6; ++i) {
            auto panel = rt::make<rt::Container>();
            panel->y = 120 + i * 290;
            panel->graphics.lineStyle(6, 0x7A5A3A);
            panel->graphics.beginFill(0xE8D8C0);
            panel->graphics.drawRoundRect(60, 0, 960, 250, 30);
            for (int k = 0; k < 3; ++k) {
                auto label = rt::make<rt::TextNode>("Salmon nigiri " + std::to_string(i * 3 + k), 40, 0x3A2A1A);
                label->x = 100 + k * 310;
                label->y = 100;
                panel->addChild(label);
            }
            stage.addChild(panel);
        }
        if (extra) stage.addChild(extra);
        cue->graphics.lineStyle(4, 0xE2574C);
        cue->graphics.beginFill(0xE2574C, 0.3);
        cue->graphics.drawCircle(0, 0, 40);
        cue->x = 980, cue->y = 60;
        stage.addChild(cue);
    }
    void pulse(int frame) { cue->scaleX = cue->scaleY = 1 + 0.2 * ((frame % 20) / 20.0); }
};

void run(benchmark::State& state, Page& page, bool whole) {
    rt::FrameRenderer frames(kWidth, kHeight);
    frames.setFullRedraw(whole);
    frames.render(page.rt.stage());
    int frame = 0;
    long pixels = 0;
    for (auto _ : state) {
        page.pulse(++frame);
        for (const rt::PixelRect& r : frames.render(page.rt.stage())) pixels += r.area();
    }
    state.counters["pixels_per_frame"] = double(pixels) / double(state.iterations());
}

// A small pulsing cue: only its box is drawn again, not the width of the screen under it.
void BM_PulsingCue(benchmark::State& state) {
    Page page;
    run(state, page, state.range(0) != 0);
}
BENCHMARK(BM_PulsingCue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The cue pulses beside art drawn by its own class: argument 0 with the art reporting its
// drawing version (left alone while it stays the same), 1 without (drawn again every frame).
void BM_OwnDrawingBesideACue(benchmark::State& state) {
    auto art = rt::make<BusyArt>(state.range(0) == 0);
    art->x = 60, art->y = 1500;
    Page page(art);
    run(state, page, false);
}
BENCHMARK(BM_OwnDrawingBesideACue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
