// Playing a driver script through the real host in this process, and keeping its trace.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "runtime/driver.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace gamerun {

struct RoadRun {
    bool opened = false;             // whether the script file could be read
    int code = -1;                   // the driver's result
    std::vector<std::string> lines;  // the runtime's trace
    std::string out;                 // the driver's own output
    std::string all;                 // trace and output together, for failure messages
};

// Boots the game on a 540 x 960 stage over `services` and plays the script at `path`; the
// runtime is gone on return, the services keep what it saved.
inline RoadRun playInProcess(const rt::Services& services, const std::string& path) {
    RoadRun run;
    rt::Runtime rt({540, 960}, services);
    game::bootGame(rt);
    std::ostringstream out;
    rt::ScriptDriver driver(rt, out);
    std::ifstream script(path);
    run.opened = script.good();
    if (!run.opened) return run;
    run.code = driver.run(script);
    run.lines = rt.trace().lines();
    for (auto& l : run.lines) run.all += l + "\n";
    run.out = out.str();
    run.all += run.out;
    return run;
}

}  // namespace gamerun
