// Every level's whole turn through the real host, cover and restaurant, played from its driver
// script (`scripts/levelNN_turn.txt`): a fresh start, the order (level 01's the saved type 1,
// the others' from the menu), every page of the level, the hand-over, the pieces eaten one by
// one with their reactions, the coins, the next customer's order and its type saved for the
// next start. Each script is played in this process and by the game binary, and both traces
// show the facts of its row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/store.h"
#include "tests/game_run.h"
#include "tests/road_run.h"

namespace {

using gamerun::countBetween;
using gamerun::findLine;
using Trace = std::vector<std::string>;

constexpr unsigned kTypes = 11;

struct Turn {
    const char* module;        // the level; its script is level<module>_turn.txt
    unsigned type;             // the sushi type ordered
    const char* record;        // what the level hands over (the receiveSushiData arguments)
    int swipeCuts, knifeCuts;  // CutSound and CutSound2 in the level
    int pieces;                // eaten, each with its reaction
    // What only this level shows, on its part of the trace: from its load to its hand-over.
    void (*extra)(const Trace& ls, long load, long handed, const std::string& all) = nullptr;
};

void PrintTo(const Turn& t, std::ostream* os) { *os << "level " << t.module; }

std::string scriptOf(const Turn& t) { return std::string("level") + t.module + "_turn.txt"; }

// Level 01 clicks with its own button sound, never the common click.
void level01Sounds(const Trace& ls, long load, long handed, const std::string& all) {
    EXPECT_GT(countBetween(ls, "sound 01 btnSound ", load, handed), 0) << all;
    EXPECT_EQ(countBetween(ls, "sound 01 ClickSound ", load, handed), 0) << all;
}

const std::vector<Turn>& turns() {
    static const std::vector<Turn> table = {
        // Three ingredients of five swipe cuts on the board.
        {"01", 1, "[1,2,3,1,2,3,1] [1,1,1,1,1,1,1] 3", 15, 0, 7, level01Sounds},
        {"02", 2, "[3] [1] 1", 15, 0, 1},
        {"03", 3, "[3,1,2] [4,1,2] 4", 15, 0, 3},
        {"04", 4, "[1,2,3,1,2,3,1] [3,3,3,3,3,3,3] 1", 15, 6, 7},
        {"05", 5, "[2,3,1] [2,3,1] 1", 15, 3, 3},
        {"06", 6, "[1,2,3,1,2,3,1] [1,1,1,1,1,1,1] 1", 15, 6, 7},
        // Three ingredients of six swipe cuts each.
        {"07", 7, "[3,1,2] [1,1,1] 1", 18, 3, 3},
        {"08", 8, "[1,2,3,1,2] [1,1,1,1,1] 1", 18, 4, 5},
        {"09", 9, "[2,3,1] [1,1,1] 1", 18, 2, 3},
        {"10", 10, "[1,2,3] [1,1,1] 1", 12, 1, 3},
        {"11", 11, "[1,2,3,1] [6,3,8,7] 1", 0, 3, 4},
    };
    return table;
}

unsigned nextType(const Turn& t) { return t.type % kTypes + 1; }

// The line at `i` is exactly `what` after its frame number.
::testing::AssertionResult lineIs(const Trace& ls, long i, const std::string& what) {
    const std::string& line = ls[i];
    const auto sp = line.find(' ');
    if (sp != std::string::npos && line.substr(sp + 1) == what) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line " << i << " is \"" << line << "\", not \"<frame> " << what << "\"";
}

// The facts of `t` on one played trace; `all` (trace and driver output) is searched for the
// next order's bubble and printed on a failure.
void checkTurn(const Turn& t, const Trace& ls, const std::string& all) {
    const std::string type = std::to_string(t.type);
    const std::string next = std::to_string(nextType(t));
    const long end = static_cast<long>(ls.size());

    const long cook = findLine(ls, "beginCook 1 " + type);
    ASSERT_GE(cook, 0) << all;
    const long load = findLine(ls, std::string("loadLevel ") + t.module, cook);
    ASSERT_GE(load, 0) << all;
    const long handed = findLine(ls, std::string("receiveSushiData ") + t.record, load);
    ASSERT_GE(handed, 0) << all;
    EXPECT_TRUE(lineIs(ls, handed, std::string("receiveSushiData ") + t.record)) << all;
    EXPECT_EQ(countBetween(ls, "receiveSushiData ", load, end), 1) << all;
    EXPECT_EQ(countBetween(ls, std::string("sound ") + t.module + " CutSound ", load, handed), t.swipeCuts) << all;
    EXPECT_EQ(countBetween(ls, std::string("sound ") + t.module + " CutSound2 ", load, handed), t.knifeCuts) << all;
    if (t.extra) t.extra(ls, load, handed, all);

    const long info = findLine(ls, "setInfo 1 " + type + " " + t.record + " false android", handed);
    ASSERT_GE(info, 0) << all;
    const long done = findLine(ls, "sushiComplete " + next, info);
    ASSERT_GE(done, 0) << all;
    EXPECT_TRUE(lineIs(ls, done, "sushiComplete " + next)) << all;
    // Every piece eaten, each with its reaction, before the plate is done; then both coins.
    EXPECT_EQ(countBetween(ls, "sound eat EatSound ", info, done), t.pieces) << all;
    EXPECT_EQ(countBetween(ls, "sound eat WinSound ", info, done) +
                  countBetween(ls, "sound eat FireSound ", info, done) +
                  countBetween(ls, "sound eat UnWinSound ", info, done),
              t.pieces)
        << all;
    EXPECT_EQ(countBetween(ls, "sound eat MoneySound ", done, end), 2) << all;
    // The next type is saved, and the next customer orders it.
    EXPECT_GE(findLine(ls, "storeWrite maki_pals.buy_succ sushiType " + next, info), 0) << all;
    EXPECT_NE(all.find("order_mc class=OrderBubble frame=" + next + "/11 visible=1"), std::string::npos) << all;
}

class LevelTurn : public ::testing::TestWithParam<Turn> {};

TEST_P(LevelTurn, FromTheOrderToTheNextOrder) {
    const Turn& t = GetParam();
    rt::Services services = rt::Services::inMemory();
    std::string all;
    {
        const gamerun::RoadRun played = gamerun::playInProcess(services, gamerun::scriptPath(scriptOf(t)));
        ASSERT_TRUE(played.opened) << scriptOf(t);
        all = played.all;
        ASSERT_EQ(played.code, 0) << all;
        checkTurn(t, played.lines, all);
    }
    // The next start orders the next type.
    rt::Runtime next({540, 960}, services);
    auto store = next.services().stores->getLocal("maki_pals.buy_succ");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->data().value("sushiType", 0u), nextType(t)) << all;
}

// The same script played by the game binary itself, headless, on saved records of its own.
TEST_P(LevelTurn, TheGameBinaryPlaysTheScript) {
    const Turn& t = GetParam();
    const gamerun::RunResult run = gamerun::playScript(scriptOf(t));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    checkTurn(t, gamerun::lines(run.output), run.output);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTurn, ::testing::ValuesIn(turns()),
                         [](const ::testing::TestParamInfo<Turn>& info) {
                             return std::string("Level") + info.param.module;
                         });

}  // namespace
