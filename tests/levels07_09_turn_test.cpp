// Levels 07 and 09 through the real host, cover and restaurant, played by the driver scripts:
// a fresh start, the order from the menu, every page of the level, the hand-over, serving
// the three pieces and the next customer's order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "runtime/runtime.h"
#include "tests/road_run.h"

namespace {

using gamerun::countFrom;
using gamerun::findLine;

struct LevelRoad {
    const char* script;
    unsigned type;
    std::string module;
    std::string sauces;  // as traced
    int knifeCuts;
};

void PrintTo(const LevelRoad& r, std::ostream* os) { *os << "level " << r.module; }

class Levels07And09Turn : public ::testing::TestWithParam<LevelRoad> {};

TEST_P(Levels07And09Turn, FreshStartToTheNextOrder) {
    const LevelRoad& road = GetParam();
    rt::Services services = rt::Services::inMemory();
    const gamerun::RoadRun played = gamerun::playInProcess(services, gamerun::scriptPath(road.script));
    ASSERT_TRUE(played.opened) << road.script;
    const auto& ls = played.lines;
    const std::string& all = played.all;
    ASSERT_EQ(played.code, 0) << all;
    if (std::getenv("LV0709_ROAD_TRACE")) std::cout << all;

    const std::string type = std::to_string(road.type);
    const long cook = findLine(ls, "beginCook 1 " + type);
    ASSERT_GE(cook, 0) << all;
    const long load = findLine(ls, "loadLevel " + road.module, cook);
    ASSERT_GE(load, 0) << all;
    const std::string record = road.sauces + " [1,1,1] 1";
    const long handed = findLine(ls, "receiveSushiData " + record, load);
    ASSERT_GE(handed, 0) << all;
    EXPECT_EQ(countFrom(ls, "receiveSushiData", load, static_cast<long>(ls.size())), 1) << all;
    // Three ingredients of six swipe cuts each, and the knife strokes, on the way.
    EXPECT_EQ(countFrom(ls, "sound " + road.module + " CutSound ", load, handed), 18) << all;
    EXPECT_EQ(countFrom(ls, "sound " + road.module + " CutSound2 ", load, handed), road.knifeCuts) << all;
    const long info = findLine(ls, "setInfo 1 " + type + " " + record + " false android", handed);
    ASSERT_GE(info, 0) << all;
    const std::string next = std::to_string(road.type + 1);
    const long done = findLine(ls, "sushiComplete " + next, info);
    ASSERT_GE(done, 0) << all;
    EXPECT_EQ(countFrom(ls, "sound eat EatSound ", info, done), 3) << all;
    EXPECT_EQ(countFrom(ls, "sound eat MoneySound ", done, static_cast<long>(ls.size())), 2) << all;
    EXPECT_GE(findLine(ls, "storeWrite maki_pals.buy_succ sushiType " + next, info), 0) << all;
    EXPECT_NE(played.out.find("order_mc class=OrderBubble frame=" + next + "/11 visible=1"), std::string::npos) << all;
}

// The same script played by the game binary itself, headless, on saved records of its own.
TEST_P(Levels07And09Turn, TheGameBinaryPlaysTheScript) {
    const LevelRoad& road = GetParam();
    const gamerun::RunResult run = gamerun::playScript(road.script);
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_NE(output.find(" receiveSushiData " + road.sauces + " [1,1,1] 1\n"), std::string::npos) << output;
    EXPECT_NE(output.find(" sushiComplete " + std::to_string(road.type + 1) + "\n"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Levels, Levels07And09Turn,
                         ::testing::Values(LevelRoad{"level07_turn.txt", 7, "07", "[3,1,2]", 3},
                                           LevelRoad{"level09_turn.txt", 9, "09", "[2,3,1]", 2}),
                         [](const auto& info) { return "Level" + info.param.module; });

}  // namespace
