#include <benchmark/benchmark.h>

#include "kit/cut_item.h"
#include "kit/ex_cutter_controller.h"
#include "runtime/runtime.h"

namespace {

// An ingredient's art as a level lays it out on the design canvas: a 480 x 240 piece with a
// body, a stripe and some speckles.
std::shared_ptr<rt::Container> ingredient() {
    auto view = rt::make<rt::Container>();
    auto art = rt::make<rt::Node>();
    auto& g = art->graphics;
    g.beginFill(0xF26B3A);
    g.drawRoundRect(0, 0, 480, 240, 60);
    g.endFill();
    g.beginFill(0xFFD9C2, 0.8);
    for (int i = 0; i < 6; ++i) g.drawEllipse(30 + i * 75, 40 + (i % 2) * 20, 50, 160);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.6);
    for (int i = 0; i < 40; ++i) g.drawCircle(12 + (i * 37) % 456, 12 + (i * 53) % 216, 4);
    g.endFill();
    view->addChild(art);
    view->x = 300;
    view->y = 800;
    return view;
}

// One cut of one piece: draw it, copy out and mask two halves.
void BM_CutIngredient(benchmark::State& state) {
    rt::Runtime rt({1080, 1920});
    auto view = ingredient();
    rt.stage().addChild(view);
    auto piece = kit::CutItem::parseItem(view);
    const rt::Point a{250, 1010}, b{850, 820};  // a slanted swipe across it
    for (auto _ : state) {
        auto r = piece->doCut(a, b);
        benchmark::DoNotOptimize(r);
        if (!r) state.SkipWithError("no cut");
    }
}
BENCHMARK(BM_CutIngredient)->Unit(benchmark::kMicrosecond);

// A swipe through the controller: the cut and the swap of the views on screen.
void BM_SwipeThroughController(benchmark::State& state) {
    rt::Runtime rt({1080, 1920});
    for (auto _ : state) {
        state.PauseTiming();
        auto view = ingredient();
        rt.stage().addChild(view);
        kit::ExCutterController cutter;
        cutter.addItem(kit::CutItem::parseItem(view));
        state.ResumeTiming();
        cutter.doCut({250, 1010}, {850, 820});
        state.PauseTiming();
        rt.stage().removeChildren();
        rt.step();  // releases the removed views
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwipeThroughController)->Unit(benchmark::kMicrosecond);

}  // namespace
