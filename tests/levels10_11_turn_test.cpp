// Levels 10 and 11 played by the real game binary from a driver script: a fresh start, the
// order from the menu, every page of the level, the hand-over, serving the plate and the next
// customer's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

using gamerun::findLine;

// Plays the level 10 and 11 scripts through the game binary and follows one order along the trace,
// each search starting where the last one ended. Counting here is stricter than a substring
// search: the text must stand directly after a line's first space, so the same words further along
// do not count, and a line without a space is skipped.
int countBetween(const std::vector<std::string>& ls, const std::string& what, long from, long to) {
    int n = 0;
    for (long i = std::max(from, 0L); i < std::min<long>(to, static_cast<long>(ls.size())); ++i) {
        const auto sp = ls[i].find(' ');
        // sp + 1 is at most the line's length, which compare accepts; a line with too little text
        // left just compares unequal.
        if (sp != std::string::npos && ls[i].compare(sp + 1, what.size(), what) == 0) ++n;
    }
    return n;
}

// type and module hold the same level as number and text; type also yields the next order.
struct LevelRoad {
    const char* script;
    const char* module;
    unsigned type;
    const char* record;   // the receiveSushiData line
    int pieces;
    int swipeCuts, knifeCuts;
};

void PrintTo(const LevelRoad& road, std::ostream* os) { *os << road.script; }

class LevelRoads : public ::testing::TestWithParam<LevelRoad> {};

TEST_P(LevelRoads, FromTheMenuOrderToTheNextCustomer) {
    const LevelRoad& road = GetParam();
    const gamerun::RunResult run = gamerun::playScript(road.script);
    const std::vector<std::string> ls = gamerun::lines(run.output);
    // Checked before any search, so a failed run reports its whole output instead of a missing
    // trace line.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string type = std::to_string(road.type);
    const long cook = findLine(ls, "beginCook 1 " + type);
    ASSERT_GE(cook, 0) << run.output;
    const long load = findLine(ls, std::string("loadLevel ") + road.module, cook);
    ASSERT_GE(load, 0) << run.output;
    const long handed = findLine(ls, std::string("receiveSushiData ") + road.record, load);
    ASSERT_GE(handed, 0) << run.output;
    EXPECT_EQ(countBetween(ls, "receiveSushiData ", load, static_cast<long>(ls.size())), 1) << run.output;
    EXPECT_EQ(countBetween(ls, std::string("sound ") + road.module + " CutSound ", load, handed), road.swipeCuts);
    EXPECT_EQ(countBetween(ls, std::string("sound ") + road.module + " CutSound2 ", load, handed), road.knifeCuts);
    // The restaurant must receive the very record that was handed over, so the same text is
    // searched again.
    const long info = findLine(ls, "setInfo 1 " + type + " " + road.record + " false android", handed);
    ASSERT_GE(info, 0) << run.output;

    // Every piece eaten, then the next type saved and ordered by the next customer.
    const unsigned next = road.type % 11 + 1;
    // The remainder wraps the order: 10 % 11 + 1 is 11, while 11 % 11 + 1 is 1, so the customer
    // after level 11 orders type 1.
    const long done = findLine(ls, "sushiComplete " + std::to_string(next), info);
    ASSERT_GE(done, 0) << run.output;
    EXPECT_EQ(countBetween(ls, "sound eat EatSound ", info, done), road.pieces) << run.output;
    // Searched from info, not done, so the save may be traced before or after sushiComplete.
    EXPECT_GE(findLine(ls, "storeWrite maki_pals.buy_succ sushiType " + std::to_string(next), info), 0);
    EXPECT_NE(run.output.find("order_mc class=OrderBubble frame=" + std::to_string(next) + "/11 visible=1"),
              std::string::npos)
        << run.output;
}

// Level 11 expects zero swipe cuts, which makes any CutSound line before its hand-over a failure.
INSTANTIATE_TEST_SUITE_P(Levels10And11, LevelRoads,
                         ::testing::Values(LevelRoad{"level10_turn.txt", "10", 10, "[1,2,3] [1,1,1] 1", 3, 12, 1},
                                           LevelRoad{"level11_turn.txt", "11", 11, "[1,2,3,1] [6,3,8,7] 1", 4, 0, 3}),
                         [](const ::testing::TestParamInfo<LevelRoad>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the module is used rather than the script name with its
                             // dot.
                             return std::string("Level") + info.param.module;
                         });

}  // namespace
