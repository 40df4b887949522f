// Levels 10 and 11 played by the real game binary from a driver script: a fresh start, the
// order from the menu, every page of the level, the hand-over, serving the plate and the next
// customer's order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// exitCode stays -1 when the process could not be started or did not exit normally, so a test that
// expects 0 fails in both cases. output holds stdout and stderr together; lines is the same text
// split at newlines.
struct ScriptRun {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> lines;
};

// Runs the game headless on one script and blocks until it ends. The data directory is emptied
// before the run, so no earlier save can change the fresh start, and removed again afterwards.
ScriptRun runScript(const std::string& name) {
    ScriptRun run;
    const std::string script = std::string(SUSHI_TEST_DIR) + "/scripts/" + name;
    // The process id and the script name keep test processes running side by side out of each
    // other's saves.
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("sushi_lv1011_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::string cmd = std::string("\"") + SUSHI_BINARY + "\" --headless --script \"" + script +
                            "\" --data-dir \"" + dataDir.string() + "\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    // The pipe is read to its end before pclose, so the game can't stall on a full pipe while
    // pclose waits for it.
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) run.output.append(buf.data(), n);
    int status = pclose(p);
    std::filesystem::remove_all(dataDir);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(run.output);
    for (std::string l; std::getline(in, l);) run.lines.push_back(l);
    return run;
}

// The first trace line at or after `from` whose text after the frame number starts with `what`.
long findLine(const std::vector<std::string>& ls, const std::string& what, long from = 0) {
    // A start of -1, the result of a failed search, is treated as 0.
    for (long i = std::max(from, 0L); i < static_cast<long>(ls.size()); ++i) {
        const auto sp = ls[i].find(' ');
        if (sp != std::string::npos && ls[i].compare(sp + 1, what.size(), what) == 0) return i;
    }
    return -1;
}

// Counts matches in the half-open range from ... to, with the same prefix match as findLine. The
// space that ends a searched name matters: "CutSound " does not count the "CutSound2 " lines.
int countBetween(const std::vector<std::string>& ls, const std::string& what, long from, long to) {
    int n = 0;
    for (long i = std::max(from, 0L); i < std::min<long>(to, static_cast<long>(ls.size())); ++i) {
        const auto sp = ls[i].find(' ');
        if (sp != std::string::npos && ls[i].compare(sp + 1, what.size(), what) == 0) ++n;
    }
    return n;
}

// What one level's run must show in the trace: swipeCuts counts its CutSound lines and knifeCuts
// its CutSound2 lines between the level's load and the hand-over.
struct LevelRoad {
    const char* script;
    const char* module;
    unsigned type;
    const char* record;   // the receiveSushiData line
    int pieces;
    int swipeCuts, knifeCuts;
};

// googletest finds this by the argument's type, so it must stay in LevelRoad's namespace; failures
// then print the script's name.
void PrintTo(const LevelRoad& road, std::ostream* os) { *os << road.script; }

class LevelRoads : public ::testing::TestWithParam<LevelRoad> {};

TEST_P(LevelRoads, FromTheMenuOrderToTheNextCustomer) {
    const LevelRoad& road = GetParam();
    ScriptRun run = runScript(road.script);
    const auto& ls = run.lines;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string type = std::to_string(road.type);
    // Each search below starts at the line the one before it found, so the events must also come
    // in this order.
    const long cook = findLine(ls, "beginCook 1 " + type);
    ASSERT_GE(cook, 0) << run.output;
    const long load = findLine(ls, std::string("loadLevel ") + road.module, cook);
    ASSERT_GE(load, 0) << run.output;
    const long handed = findLine(ls, std::string("receiveSushiData ") + road.record, load);
    ASSERT_GE(handed, 0) << run.output;
    // Counted to the end of the run, so a second hand-over after the first fails too.
    EXPECT_EQ(countBetween(ls, "receiveSushiData ", load, static_cast<long>(ls.size())), 1) << run.output;
    EXPECT_EQ(countBetween(ls, std::string("sound ") + road.module + " CutSound ", load, handed), road.swipeCuts);
    EXPECT_EQ(countBetween(ls, std::string("sound ") + road.module + " CutSound2 ", load, handed), road.knifeCuts);
    const long info = findLine(ls, "setInfo 1 " + type + " " + road.record + " false android", handed);
    ASSERT_GE(info, 0) << run.output;

    // Every piece eaten, then the next type saved and ordered by the next customer.
    const unsigned next = road.type % 11 + 1;
    // Type 10 is followed by 10 % 11 + 1 = 11, and type 11 wraps round to 11 % 11 + 1 = 1.
    const long done = findLine(ls, "sushiComplete " + std::to_string(next), info);
    ASSERT_GE(done, 0) << run.output;
    EXPECT_EQ(countBetween(ls, "sound eat EatSound ", info, done), road.pieces) << run.output;
    EXPECT_GE(findLine(ls, "storeWrite maki_pals.buy_succ sushiType " + std::to_string(next), info), 0);
    // Looked up anywhere in the raw output, so this check says nothing about order.
    EXPECT_NE(run.output.find("order_mc class=OrderBubble frame=" + std::to_string(next) + "/11 visible=1"),
              std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Lv1011, LevelRoads,
                         ::testing::Values(LevelRoad{"lv1011_level10.txt", "10", 10, "[1,2,3] [1,1,1] 1", 3, 12, 1},
                                           LevelRoad{"lv1011_level11.txt", "11", 11, "[1,2,3,1] [6,3,8,7] 1", 4, 0, 3}),
                         [](const ::testing::TestParamInfo<LevelRoad>& info) {
                             // Gives test names such as Level10; googletest needs them unique and
                             // without punctuation, which rules out the script's file name.
                             return std::string("Level") + info.param.module;
                         });

}  // namespace
