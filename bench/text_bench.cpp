// What drawing text from its cached images saves at 1080 x 1920: a screen of the game's step
// captions and item labels, in both languages, drawn whole every frame (argument 0 from the
// images, 1 rasterised directly), and a small cue pulsing over a caption, drawn only where
// changed (same arguments).
#include <benchmark/benchmark.h>

#include <memory>

#include "levels/level01/texts01.h"
#include "runtime/render_internal.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

namespace t = levels::l01::texts;

constexpr int kWidth = 1080, kHeight = 1920;

// Each entry gives two lines, English then Chinese: 24 captions 62 apart, from y = 60 to y = 1486,
// which ends above the item labels at 1580.
const kit::Words kCaptions[] = {t::kStepRinse, t::kStepRub,     t::kStepCatch,  t::kStepPour,
                                t::kStepStir,  t::kStepOpenLid, t::kStepSmooth, t::kStepLay,
                                t::kStepSlice, t::kStepPieces,  t::kStepSauce,  t::kStepGarnish};
const kit::Words kItems[] = {t::kRice, t::kWater, t::kVinegar, t::kSalt, t::kNori, t::kFilm, t::kRinse, t::kOpen};

struct CaptionScreen {
    // Declared before `cue`, so the runtime exists when the node is made and outlives this
    // reference to it.
    rt::Runtime rt{{kWidth, kHeight, 1}};
    std::shared_ptr<rt::Node> cue = rt::make<rt::Node>();

    CaptionScreen() {
        rt::Stage& stage = rt.stage();
        auto bg = rt::make<rt::Node>();
        bg->graphics.beginFill(0xF6EBD9);
        bg->graphics.drawRect(0, 0, kWidth, kHeight);
        stage.addChild(bg);
        double y = 60;
        for (const kit::Words& w : kCaptions)
            for (const char* text : {w.en, w.zh}) {
                auto caption = rt::make<rt::TextNode>(text, 40, 0x3A2A1A);
                caption->bold = true;
                caption->wrapWidth = 960;
                caption->align = rt::TextNode::Align::Center;
                caption->x = 60, caption->y = y;
                stage.addChild(caption);
                y += 62;
            }
        for (size_t i = 0; i < std::size(kItems); ++i) {
            auto item = rt::make<rt::TextNode>(kItems[i].en, 32, 0x7A5A3A);
            // Four labels to a row: item 5 lands at x = 320, y = 1700.
            item->x = 80 + double(i % 4) * 240, item->y = 1580 + double(i / 4) * 120;
            stage.addChild(item);
        }
        cue->graphics.lineStyle(4, 0xE2574C);
        cue->graphics.beginFill(0xE2574C, 0.3);
        cue->graphics.drawCircle(0, 0, 40);
        // The captions are centred on x = 540 and the first starts at y = 60, so the cue lies over
        // it. Being added last, it is drawn on top.
        cue->x = 540, cue->y = 90;
        stage.addChild(cue);
    }
};

// Shared body of both benchmarks: `whole` picks a full redraw or only the changed areas, and the
// benchmark's argument picks how text is drawn.
void run(benchmark::State& state, bool whole) {
    const bool direct = state.range(0) != 0;
    rt::render_detail::setTextImagesEnabled(!direct);
    CaptionScreen screen;
    rt::FrameRenderer frames(kWidth, kHeight);
    frames.setFullRedraw(whole);
    // The first frame has to draw everything, so it is rendered before timing starts and the loop
    // sees only repeat frames.
    frames.render(screen.rt.stage());
    int frame = 0;
    for (auto _ : state) {
        // The scale climbs from 1 in steps of 0.01 to 1.19 and drops back to 1 on every 20th
        // frame, so the cue differs in each frame.
        screen.cue->scaleX = screen.cue->scaleY = 1 + 0.2 * ((++frame % 20) / 20.0);
        frames.render(screen.rt.stage());
    }
    // The switch lies outside this function's objects and would otherwise stay off for benchmarks
    // that run later in the process.
    rt::render_detail::setTextImagesEnabled(true);
}

void BM_CaptionsDrawnWhole(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_CaptionsDrawnWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CueOverACaption(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_CueOverACaption)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
