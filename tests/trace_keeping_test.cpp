// The trace and the debug log keep lines in memory only while their owner wants them; the
// program writes them out and keeps none, however long it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/frontend.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace {

// Both sinks share one contract, so they are driven side by side: the output stream gets every
// line, while lines() holds them only as long as keeping is on.
TEST(TraceKeeping, LinesAreWrittenOutWhetherOrNotTheyAreKept) {
    rt::Trace trace;
    rt::DebugLog log;
    std::ostringstream traceOut, logOut;
    trace.setOutput(&traceOut);
    log.setOutput(&logOut);
    trace.emit("kept", {"1"});
    log.write("kept 1");
    EXPECT_TRUE(trace.contains("kept 1"));
    EXPECT_TRUE(log.contains("kept 1"));
    // Switching off must also drop what is already held: "kept 1" was stored above, yet lines() is
    // expected to be empty below.
    trace.setKeeping(false);
    log.setKeeping(false);
    for (int i = 0; i < 1000; ++i) {
        trace.emit("gone", {std::to_string(i)});
        log.write("gone " + std::to_string(i));
    }
    EXPECT_TRUE(trace.lines().empty());
    EXPECT_TRUE(log.lines().empty());
    // The two lines must be adjacent, so the switch itself adds nothing to the stream and loses
    // nothing.
    EXPECT_NE(traceOut.str().find("0 kept 1\n0 gone 0\n"), std::string::npos);
    EXPECT_NE(traceOut.str().find("0 gone 999\n"), std::string::npos);
    EXPECT_NE(logOut.str().find("[debug] gone 999\n"), std::string::npos);
}

TEST(TraceKeeping, TheProgramKeepsNoLinesButPrintsThemAll) {
    gamerun::TempDataDir dir("trace_keeping");
    const auto script = dir.path / "play.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before runApp starts.
    std::ofstream(script) << "frames 3\nalert 1\n";
    std::string dataDir = dir.path.string(), scriptPath = script.string();
    std::vector<std::string> args = {"sushi", "--headless", "--script", scriptPath, "--data-dir", dataDir};
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must not change or go away until runApp
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    // Starting at 1 makes the zero checks fail if the alert is never answered and the callback
    // never runs.
    size_t keptTrace = 1, keptLog = 1;
    auto boot = [&](rt::Runtime& rt) {
        rt::trace("booted");
        rt::debug("boot debug line");
        rt.services().alert->show({"", "m", "a", "b",
                                   [&] {
                                       rt::trace("answered");
                                       // Read straight after a trace call, so even the newest line
                                       // must not be held.
                                       keptTrace = rt.trace().lines().size();
                                       keptLog = rt.log().lines().size();
                                   },
                                   nullptr});
    };
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    int code = platform::runApp(static_cast<int>(argv.size()), argv.data(), boot);
    // Restored before the checks, so that test failures print to the real streams and cout and
    // cerr don't outlive their local buffers.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_EQ(keptTrace, 0u);
    EXPECT_EQ(keptLog, 0u);
    EXPECT_NE(out.str().find("0 booted\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" answered\n"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("[debug] boot debug line\n"), std::string::npos) << err.str();
}

}  // namespace
