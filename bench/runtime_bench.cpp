// Frame cost of the display runtime: one step (timelines, ticks, tweens) and a render of the
// whole stage at 1080 × 1920, over a scene of a few hundred nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

// A card of the kind a menu page shows: background, picture shapes, a stroke, a label.
rt::NodePtr makeCard(int i) {
    auto card = rt::make<rt::Container>();
    card->x = 40 + (i % 5) * 205;
    card->y = 60 + (i / 5) * 230;

    auto bg = rt::make<rt::Node>();
    bg->graphics.lineStyle(4, 0x884422);
    bg->graphics.beginFill(0xFFEECC);
    bg->graphics.drawRoundRect(0, 0, 190, 210, 18);
    bg->graphics.endFill();
    card->addChild(bg);

    auto plate = rt::make<rt::Node>();
    plate->graphics.beginFill(0xFFFFFF);
    plate->graphics.drawEllipse(15, 20, 160, 110);
    plate->graphics.endFill();
    plate->graphics.beginFill(0xDD3322, 0.8);
    plate->graphics.drawPolygon({{50, 60}, {140, 50}, {150, 90}, {60, 105}});
    plate->graphics.endFill();
    card->addChild(plate);

    auto rice = rt::make<rt::Node>();
    rice->graphics.beginFill(0xF8F8F0);
    for (int k = 0; k < 4; ++k) rice->graphics.drawCircle(60 + k * 22, 85, 12);
    rice->graphics.endFill();
    rice->x = 0;
    card->addChild(rice);

    auto sauce = rt::make<rt::Node>();
    sauce->graphics.lineStyle(10, 0x442200, 0.9);
    sauce->graphics.moveTo(40, 140);
    for (int k = 1; k <= 8; ++k) sauce->graphics.lineTo(40 + k * 15, 140 + (k % 2) * 12);
    card->addChild(sauce);

    auto label =
        rt::make<rt::TextNode>(i % 3 == 0 ? "寿司 " + std::to_string(i) : "Sushi " + std::to_string(i), 28, 0x331100);
    label->x = 20;
    label->y = 165;
    label->bold = i % 2 == 0;
    card->addChild(label);

    if (i % 8 == 0) {  // a few clipped cards
        auto mask = rt::make<rt::Node>();
        mask->graphics.beginFill(0);
        mask->graphics.drawPolygon({{0, 0}, {190, 0}, {190, 150}, {0, 210}});
        mask->graphics.endFill();
        card->setMask(mask);
    }
    if (i % 6 == 0) card->alpha = 0.7;  // fading cards: one layer each
    return card;
}

struct Scene {
    std::unique_ptr<rt::Runtime> rt;
    std::shared_ptr<rt::TextNode> score;
    size_t nodes = 0;

    Scene() {
        rt = std::make_unique<rt::Runtime>(rt::RuntimeConfig{1080, 1920, 1});
        rt::Stage& stage = rt->stage();

        auto bg = rt::make<rt::Node>();
        bg->graphics.beginFill(0x336699);
        bg->graphics.drawRect(0, 0, 1080, 1920);
        stage.addChild(bg);

        auto cards = rt::make<rt::Container>();
        for (int i = 0; i < 40; ++i) cards->addChild(makeCard(i));
        stage.addChild(cards);

        // Playing clips with keyframed motion.
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(30).place("ball",
                              [] {
                                  auto n = rt::make<rt::Node>();
                                  n->graphics.lineStyle(3, 0x000000);
                                  n->graphics.beginFill(0xFFCC00);
                                  n->graphics.drawCircle(0, 0, 30);
                                  return n;
                              },
                              1, 30, {1, 0, 0});
        def->key({30, 200, 80, 1.5, 1.5, 180, 0.5});
        for (int i = 0; i < 12; ++i) {
            auto clip = rt::make<rt::Clip>(def);
            clip->x = 60 + (i % 4) * 260;
            clip->y = 1560 + (i / 4) * 110;
            stage.addChild(clip);
        }

        score = rt::make<rt::TextNode>("0", 64, 0xFFFFFF);
        score->x = 40;
        score->y = 1820;
        stage.addChild(score);

        // Per-frame work that a page does: spin a few cards, update a counter.
        auto spinner = cards.get();
        rt->clock().addTick(spinner, [spinner, this] {
            for (size_t k = 0; k < spinner->numChildren(); k += 7) spinner->getChildAt(k)->rotation += 1;
            score->text = std::to_string(rt->clock().frame());
        });
        count(stage);
    }
    void count(const rt::Node& n) {
        ++nodes;
        if (auto c = dynamic_cast<const rt::Container*>(&n))
            for (auto& ch : c->children()) count(*ch);
    }
};

void BM_StepAndRenderStage(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.rt->step();
        auto img = rt::renderStage(scene.rt->stage(), 1080, 1920);
        benchmark::DoNotOptimize(img->getPixel32(540, 960));
    }
    state.counters["nodes"] = double(scene.nodes);
}
BENCHMARK(BM_StepAndRenderStage)->Unit(benchmark::kMillisecond);

void BM_StepOnly(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.rt->step();
    state.counters["nodes"] = double(scene.nodes);
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

// A step with N per-frame ticks: the cost should grow with N, not N².
void BM_StepWithTicks(benchmark::State& state) {
    rt::Runtime r;
    long runs = 0;
    for (int i = 0; i < state.range(0); ++i) r.clock().addTick(nullptr, [&runs] { ++runs; });
    for (auto _ : state) r.step();
    benchmark::DoNotOptimize(runs);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StepWithTicks)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMicrosecond);

// A step in which N delays fall due at once.
void BM_StepWithDueDelays(benchmark::State& state) {
    rt::Runtime r;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) r.clock().delay(nullptr, 0, [&runs] { ++runs; });
        state.ResumeTiming();
        r.step();
    }
    benchmark::DoNotOptimize(runs);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StepWithDueDelays)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMicrosecond);

// Pointer targeting over a chain N containers deep with a box at the bottom: each node's
// transform is made once per walk, from its container's.
void BM_TargetInDeepChain(benchmark::State& state) {
    rt::Runtime r;
    rt::Container* at = &r.stage();
    for (int i = 0; i < state.range(0); ++i) {
        auto c = rt::make<rt::Container>();
        c->x = 0.01;
        at->addChild(c);
        at = c.get();
    }
    auto leaf = rt::make<rt::Node>();
    leaf->graphics.beginFill(0xFF0000);
    leaf->graphics.drawRect(0, 0, 400, 400);
    at->addChild(leaf);
    for (auto _ : state) benchmark::DoNotOptimize(r.pointer().targetAt({200, 200}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TargetInDeepChain)->RangeMultiplier(4)->Range(16, 1024)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
