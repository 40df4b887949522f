// Frame cost of the busiest shared pages: the swipe cutting page once its ingredient lies in
// halves (masked bitmaps), and the stirring frame of the rice mixing page (a pointer move,
// turning contents and a bar each frame). Each iteration is one frame step and one render of
// the 1080 x 1920 canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "levels/common/level_root.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/recipes/recipes.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"
#include "shared/module_api.h"

namespace {

class BenchHost : public rt::Container, public game::HostApi {
public:
    void beginCook(unsigned, unsigned) override {}
    void receiveSushiData(game::IntList, game::IntList, unsigned) override {}
    void sushiComplete(unsigned) override {}
};

// Holds one level with a single real page. The runtime is declared before the root, so the root's
// reference is released first and the runtime outlives it.
struct PageScene {
    std::unique_ptr<rt::Runtime> rt;
    std::shared_ptr<levels::LevelRoot> root;

    // `frame` counts from 1 and must lie within the recipe's pages: frame 2 fills `pages[1]`. The
    // recipe is a copy, and its other pages become empty clips, so that the cost measured is that
    // of the one page.
    PageScene(const std::string& page, int frame) {
        rt = std::make_unique<rt::Runtime>(rt::RuntimeConfig{1080, 1920, 3});
        levels::Recipe r = *levels::recipe("08");
        for (auto& p : r.pages) p.make = [] { return rt::make<rt::Clip>(); };
        r.pages[static_cast<size_t>(frame - 1)].make = levels::recipePage("08", page);
        root = levels::buildLevelRoot(r);
        auto host = rt::make<BenchHost>();
        rt->stage().addChild(host);
        host->addChild(root);
        rt->step();
        root->gotoAndStop(frame);
        rt->step();
    }
    rt::Point at(double x, double y) { return root->page()->localToGlobal({x, y}); }
    // Takes stage coordinates, hence the callers' use of `at`. The drag spans six steps: the
    // press, four equal moves and the release. From y 0 to 300 the moves land on 75, 150, 225 and
    // 300.
    void glide(rt::Point a, rt::Point b) {
        auto& p = rt->pointer();
        p.move(a.x, a.y);
        p.down();
        rt->step();
        for (int i = 1; i <= 4; ++i) {
            p.move(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
            rt->step();
        }
        p.up();
        rt->step();
    }
};

void BM_SwipePageInHalves(benchmark::State& state) {
    PageScene s("SwipeCuttingPage", 2);
    auto* page = dynamic_cast<levels::SwipeCuttingPage*>(s.root->page());
    for (int cut = 0; cut < 5; ++cut) {
        // Waits for the page to accept a cut, but for 60 steps at most, so a page that never gets
        // ready cannot hang the setup.
        for (int i = 0; i < 60 && !(page->canCut && page->caiNum == 1); ++i) s.rt->step();
        if (cut == 0) s.rt->run(35);
        // The five cuts are centred on x = -200, -120, -40, 40 and 120 in page coordinates, each
        // leaning 20 units to the right on its way down.
        double x = -200 + 80 * cut;
        s.glide(s.at(x - 10, -400), s.at(x + 10, -100));
        s.rt->run(12);
    }
    for (auto _ : state) {
        s.rt->step();
        auto img = rt::renderStage(s.rt->stage(), 1080, 1920);
        benchmark::DoNotOptimize(img->getPixel32(540, 960));
    }
    state.counters["pieces"] = double(page->contro ? page->contro->items().size() : 0);
}
BENCHMARK(BM_SwipePageInHalves)->Unit(benchmark::kMillisecond);

void BM_StirringFrame(benchmark::State& state) {
    auto scene = std::make_unique<PageScene>("RiceMixingPage", 1);
    auto toStirring = [](PageScene& s) {
        auto* page = dynamic_cast<levels::RiceMixingPage*>(s.root->page());
        // The order matters: the tool at index `t` is dragged once the page stands on frame 4t +
        // 2, that is on frames 2, 6, 10, 14 and 18.
        static const char* five[] = {"tool1", "tool2", "tool3", "tool6", "tool4"};
        for (int t = 0; t < 5; ++t) {
            for (int i = 0; i < 200 && page->currentFrame() != 4 * t + 2; ++i) s.rt->step();
            s.rt->step();
            rt::Node* tool = page->getChildByName(five[t]);
            s.glide(tool->getBounds(nullptr).center(), page->getChildByName("wan")->getBounds(nullptr).center());
        }
        for (int i = 0; i < 200 && page->currentFrame() != page->stirFrame() - 1; ++i) s.rt->step();
        rt::Point p = page->getChildByName("tool5")->getBounds(nullptr).center();
        s.rt->pointer().move(p.x, p.y);
        s.rt->pointer().down();
        // Press and release fall within one step, so this is a tap, and the timed moves run with
        // the pointer up.
        s.rt->pointer().up();
        s.rt->step();
        return page;
    };
    auto* page = toStirring(*scene);
    int moves = 0;
    for (auto _ : state) {
        // Long runs would use up the stirring, so at a count of 19 a fresh scene is brought to the
        // same point with the clock paused.
        if (page->jshiNum >= 19) {
            state.PauseTiming();
            // Dropping the old scene first keeps two runtimes from existing at once. `page`
            // pointed into it and has to be fetched again.
            scene.reset();
            scene = std::make_unique<PageScene>("RiceMixingPage", 1);
            page = toStirring(*scene);
            state.ResumeTiming();
        }
        // Alternates between x = 120 and x = -120, so the pointer really travels in every frame.
        rt::Point p = scene->at(++moves % 2 ? 120 : -120, -300);
        scene->rt->pointer().move(p.x, p.y);
        scene->rt->step();
        auto img = rt::renderStage(scene->rt->stage(), 1080, 1920);
        benchmark::DoNotOptimize(img->getPixel32(540, 960));
    }
}
BENCHMARK(BM_StirringFrame)->Unit(benchmark::kMillisecond);

}  // namespace
