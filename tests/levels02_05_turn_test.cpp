// Levels 02 to 05 played by the game binary from the driver scripts: a fresh start, the
// order from the menu, every page of the level, the hand-over, serving the pieces and the
// next customer's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_run.h"

namespace {

// Plays each level's driver script through the game binary and checks the printed trace as a chain
// of events. Each search starts at the index the previous one found, so a later step only counts
// in its proper order. Those indexes also bound the windows in which sounds and hand-overs are
// counted: from is included, to is not, and both are clamped to the list.
int countBetween(const std::vector<std::string>& ls, const std::string& what, long from, long to) {
    int n = 0;
    for (long i = std::max(from, 0L); i < std::min<long>(to, static_cast<long>(ls.size())); ++i)
        if (ls[i].find(what) != std::string::npos) ++n;
    return n;
}

// type selects the order and, plus one, the order expected next; module is the same level as two
// digits, as the trace prints it.
struct Road {
    const char* script;
    unsigned type;
    std::string module;
    std::string record;  // the receiveSushiData arguments, as traced
    int swipeCuts, knifeCuts, pieces;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages.
void PrintTo(const Road& r, std::ostream* os) { *os << "level " << r.module; }

class Levels02To05Turn : public ::testing::TestWithParam<Road> {};

TEST_P(Levels02To05Turn, FromTheMenuOrderToTheNextOrder) {
    const Road& road = GetParam();
    const gamerun::RunResult run = gamerun::playScript(road.script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto ls = gamerun::lines(run.output);
    const std::string type = std::to_string(road.type);
    const long cook = gamerun::findLine(ls, "beginCook 1 " + type);
    ASSERT_GE(cook, 0) << run.output;
    const long load = gamerun::findLine(ls, "loadLevel " + road.module, cook);
    ASSERT_GE(load, 0) << run.output;
    const long handed = gamerun::findLine(ls, "receiveSushiData " + road.record, load);
    ASSERT_GE(handed, 0) << run.output;
    // Counted to the end of the trace rather than to handed, so a second hand-over during serving
    // would fail too.
    EXPECT_EQ(countBetween(ls, "receiveSushiData", load, static_cast<long>(ls.size())), 1) << run.output;
    // The space after CutSound matters: without it the CutSound2 lines would be counted as swipes
    // as well.
    EXPECT_EQ(countBetween(ls, "sound " + road.module + " CutSound ", load, handed), road.swipeCuts) << run.output;
    EXPECT_EQ(countBetween(ls, "sound " + road.module + " CutSound2 ", load, handed), road.knifeCuts) << run.output;
    const long info = gamerun::findLine(ls, "setInfo 1 " + type + " " + road.record + " false android", handed);
    ASSERT_GE(info, 0) << run.output;
    // Plain addition is enough for types 2 to 5; type 5 expects 6.
    const std::string next = std::to_string(road.type + 1);
    const long done = gamerun::findLine(ls, "sushiComplete " + next, info);
    ASSERT_GE(done, 0) << run.output;
    EXPECT_EQ(countBetween(ls, "sound eat EatSound ", info, done), road.pieces) << run.output;
    EXPECT_EQ(countBetween(ls, "sound eat MoneySound ", done, static_cast<long>(ls.size())), 2) << run.output;
    EXPECT_NE(run.output.find("order_mc class=OrderBubble frame=" + next + "/11 visible=1"), std::string::npos)
        << run.output;
}

// Level 04 needs six knife cuts for seven pieces, so cuts and pieces are separate fields.
INSTANTIATE_TEST_SUITE_P(
    Levels, Levels02To05Turn,
    ::testing::Values(Road{"level02_turn.txt", 2, "02", "[3] [1] 1", 15, 0, 1},
                      Road{"level03_turn.txt", 3, "03", "[3,1,2] [4,1,2] 4", 15, 0, 3},
                      Road{"level04_turn.txt", 4, "04", "[1,2,3,1,2,3,1] [3,3,3,3,3,3,3] 1", 15, 6, 7},
                      Road{"level05_turn.txt", 5, "05", "[2,3,1] [2,3,1] 1", 15, 3, 3}),
    [](const auto& info) { return "Level" + info.param.module; });

}  // namespace
