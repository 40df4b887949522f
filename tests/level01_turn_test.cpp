// Level 01 through the real host, cover and restaurant, played by its driver script: a fresh
// start where customer 1 orders the saved type 1, every page of the level, the hand-over,
// serving the seven pieces and the next customer's order of type 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "tests/road_run.h"

namespace {

using gamerun::countFrom;
using gamerun::findLine;

constexpr const char* kScript = "level01_turn.txt";
constexpr const char* kRecord = "[1,2,3,1,2,3,1] [1,1,1,1,1,1,1] 3";

TEST(Level01Turn, FirstOrderThroughLevel01ToTheNextOrder) {
    rt::Services services = rt::Services::inMemory();
    std::string all;
    {
        const gamerun::RoadRun played = gamerun::playInProcess(services, gamerun::scriptPath(kScript));
        ASSERT_TRUE(played.opened);
        const auto& ls = played.lines;
        all = played.all;
        ASSERT_EQ(played.code, 0) << all;
        if (std::getenv("LV01_ROAD_TRACE")) std::cout << all;

        // Customer 1 orders the saved type 1 of a fresh start.
        const long cook = findLine(ls, "beginCook 1 1");
        ASSERT_GE(cook, 0) << all;
        const long load = findLine(ls, "loadLevel 01", cook);
        ASSERT_GE(load, 0) << all;
        const long handed = findLine(ls, std::string("receiveSushiData ") + kRecord, load);
        ASSERT_GE(handed, 0) << all;
        EXPECT_EQ(countFrom(ls, "receiveSushiData", load, static_cast<long>(ls.size())), 1) << all;
        // Three ingredients of five swipe cuts on the board; every click is level 01's own.
        EXPECT_EQ(countFrom(ls, "sound 01 CutSound ", load, handed), 15) << all;
        EXPECT_GT(countFrom(ls, "sound 01 btnSound ", load, handed), 0) << all;
        EXPECT_EQ(countFrom(ls, "sound 01 ClickSound ", load, handed), 0) << all;
        const long info = findLine(ls, std::string("setInfo 1 1 ") + kRecord + " false android", handed);
        ASSERT_GE(info, 0) << all;
        const long done = findLine(ls, "sushiComplete 2", info);
        ASSERT_GE(done, 0) << all;
        EXPECT_EQ(countFrom(ls, "sound eat EatSound ", info, done), 7) << all;
        EXPECT_EQ(countFrom(ls, "sound eat MoneySound ", done, static_cast<long>(ls.size())), 2) << all;
        EXPECT_GE(findLine(ls, "storeWrite maki_pals.buy_succ sushiType 2", info), 0) << all;
        EXPECT_NE(played.out.find("order_mc class=OrderBubble frame=2/11 visible=1"), std::string::npos) << all;
    }
    // The next start orders type 2.
    rt::Runtime rt2({540, 960}, services);
    auto store = rt2.services().stores->getLocal("maki_pals.buy_succ");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->data().value("sushiType", 0), 2) << all;
}

// The same script played by the game binary itself, headless, on saved records of its own.
TEST(Level01Turn, TheGameBinaryPlaysTheScript) {
    const gamerun::RunResult run = gamerun::playScript(kScript);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(std::string(" receiveSushiData ") + kRecord + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" sushiComplete 2\n"), std::string::npos) << run.output;
}

}  // namespace
