// The start of the app on the 1080 x 1920 canvas: the boot (the host, the cover built and
// drawn ahead, copies of the restaurant and the levels drawn and dropped) and then the first three frames (the cover,
// the restaurant beneath it), each a step and a render of the stage as the window draws them. Counters, in
// milliseconds: `boot_ms` (before the first frame), `frame1_ms`, `frame2_ms` and `max_ms` (the slowest of the first
// three) and `cover_ms` (the whole start: the cold start to the interactive cover). Fonts and glyphs stay cached in a
// process: run it alone
// (`--benchmark_filter=BootToCover`) for the figures of a cold start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "app/game.h"
#include "runtime/driver.h"
#include "runtime/frame_profile.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

void BM_BootToCover(benchmark::State& state) {
    double boot = 0, cover = 0, maxFrame = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        double start = rt::FrameProfile::nowMs();
        rt::Runtime rt({1080, 1920, 1}, rt::Services::inMemory());
        rt.services().device.screenWidth = 1080;
        rt.services().device.screenHeight = 1920;
        rt::FrameRenderer renderer(1080, 1920);
        game::bootGame(rt);
        boot = rt::FrameProfile::nowMs() - start;
        frames.clear();
        std::ostringstream trace;
        rt::ScriptDriver driver(rt, trace);
        double frameStart = 0;
        driver.beforeFrame = [&] { frameStart = rt::FrameProfile::nowMs(); };
        driver.afterFrame = [&] {
            renderer.render(rt.stage());
            frames.push_back(rt::FrameProfile::nowMs() - frameStart);
        };
        std::istringstream toCover("until Main/**/startBtn visible=1 3\n");
        if (driver.run(toCover) != 0) {
            state.SkipWithError("the cover did not come up");
            return;
        }
        cover = rt::FrameProfile::nowMs() - start;
        std::istringstream more("frames 2\n");
        driver.run(more);
        maxFrame = *std::max_element(frames.begin(), frames.end());
    }
    state.counters["boot_ms"] = boot;
    state.counters["frame1_ms"] = frames[0];
    state.counters["frame2_ms"] = frames[1];
    state.counters["max_ms"] = maxFrame;
    state.counters["cover_ms"] = cover;
}
BENCHMARK(BM_BootToCover)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
