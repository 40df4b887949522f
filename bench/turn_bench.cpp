// Frame cost of one whole turn as a player plays it: the cover, the order, level 07 page by
// page and the serving, from its driver script, on the 1080 x 1920 canvas. Every frame step is
// followed by a render of the stage, as the window does (argument 1: drawn whole each frame). The counters give the
// same figures as `sushi --profile`: median, 95th percentile and maximum of a frame (step and render), in milliseconds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "runtime/driver.h"
#include "runtime/frame_profile.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kScript = SUSHI_SCRIPTS_DIR "/level07_turn.txt";

void BM_LevelTurn(benchmark::State& state) {
    rt::FrameProfile profile;
    for (auto _ : state) {
        rt::Runtime rt({1080, 1920, 1}, rt::Services::inMemory());
        game::bootGame(rt);
        rt::FrameRenderer frames(1080, 1920);
        frames.setFullRedraw(state.range(0) != 0);
        std::ostringstream trace;
        rt::ScriptDriver driver(rt, trace);
        double stepStart = 0;
        driver.beforeFrame = [&] { stepStart = rt::FrameProfile::nowMs(); };
        driver.afterFrame = [&] {
            double stepped = rt::FrameProfile::nowMs();
            frames.render(rt.stage());
            profile.add(long(rt.clock().frame()), stepped - stepStart, rt::FrameProfile::nowMs() - stepped);
        };
        std::ifstream script(kScript);
        if (!script || driver.run(script) != 0) {
            state.SkipWithError("the turn's script failed");
            return;
        }
    }
    auto s = profile.summary();
    state.counters["frames"] = double(s.frames) / double(state.iterations());
    state.counters["median_ms"] = s.total.median;
    state.counters["p95_ms"] = s.total.p95;
    state.counters["max_ms"] = s.total.max;
}
// Argument 0: only what changed is drawn; 1: every frame whole.
BENCHMARK(BM_LevelTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
