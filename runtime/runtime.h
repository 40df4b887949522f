#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/clip.h"
#include "runtime/clock.h"
#include "runtime/module.h"
#include "runtime/node.h"
#include "runtime/pointer.h"
#include "runtime/services.h"
#include "runtime/trace.h"
#include "runtime/tween.h"

namespace rt {

struct RuntimeConfig {
    int screenWidth = 540, screenHeight = 960;
    uint64_t seed = 1;
};

// The display runtime: the stage, time, tweens, pointer, modules and services.
//
// One frame step runs, in this order:
//   0. the clock advances one frame (trace lines of the step carry its number)
//   1. work posted from other threads and service completions (loads, web answers, reports)
//   2. the timelines: each playing clip on the stage advances one frame, parents first,
//      running the actions of the frames they show. A clip advances at most once a step:
//      one that code sent to a frame earlier in the step (a goto from a frame action of
//      another clip, from posted work) stays on that frame until the next step. A goto on a
//      clip whose shown frame still waits for its action runs that action first (Clip).
//   3. frame actions still waiting (clips newly put on the stage), parents first, until
//      none is left: clips that these actions add run theirs too
//   4. per-frame ticks
//   5. delays that fall due run
//   6. tweens advance one frame
//   7. frame actions still waiting again (clips that ticks, delays and tweens added), so
//      that no clip is drawn before the action of the frame it shows has run
//   8. nodes removed during the step are released
// Input (pointer, keys, lifecycle) is handled between steps as it arrives; rendering is
// the caller's, after a step.
class Runtime {
public:
    explicit Runtime(RuntimeConfig cfg = {}, Services services = Services::inMemory());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    Clock& clock() { return clock_; }
    Tweens& tweens() { return tweens_; }
    Random& random() { return random_; }
    Pointer& pointer() { return pointer_; }
    Services& services() { return services_; }
    ModuleRegistry& modules() { return modules_; }
    ModuleLoader& loader() { return loader_; }
    Trace& trace() { return trace_; }
    DebugLog& log() { return log_; }
    const RuntimeConfig& config() const { return cfg_; }

    void step();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }
    void runSeconds(double s) { run(static_cast<int>(s * kFrameRate + 0.5)); }

    // Runs fn between frames on the main thread; safe to call from any thread. Dropped when
    // the owner has ended by then.
    void post(std::function<void()> fn, const Owner* owner = nullptr);
    // Keeps a removed node's memory until the end of the current step.
    void deferRelease(NodePtr n);
    // Input handlers call this when they are done, so that nodes removed by them go.
    void endOfInput() {
        if (stepDepth_ == 0) releaseDeferred();
    }

private:
    void drainPosted();
    void releaseDeferred();
    RuntimeConfig cfg_;
    Services services_;
    std::shared_ptr<Stage> stage_;
    Clock clock_;
    Tweens tweens_;
    Random random_;
    Pointer pointer_;
    ModuleRegistry modules_;
    ModuleLoader loader_;
    Trace trace_;
    DebugLog log_;
    std::vector<NodePtr> graveyard_;
    std::mutex postedMutex_;
    std::vector<std::pair<std::function<void()>, OwnerRef>> posted_;
    int stepDepth_ = 0;
};

// Shortcuts to the current runtime.
inline Runtime& runtime() { return Runtime::current(); }
inline Clock& clock() { return Runtime::current().clock(); }
inline Tweens& tweens() { return Runtime::current().tweens(); }
inline Services& services() { return Runtime::current().services(); }
inline void debug(const std::string& line) { Runtime::current().log().write(line); }
inline void trace(const std::string& kind, const std::vector<std::string>& args = {}) {
    Runtime::current().trace().emit(kind, args);
}

}  // namespace rt
