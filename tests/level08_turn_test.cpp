// The main road through the real host, cover, restaurant and level 08, played by the driver
// script: a fresh start to the next customer's order, and the saved type on the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <iostream>

#include "app/game.h"
#include "tests/road_run.h"
#include "runtime/runtime.h"
#include "runtime/store.h"

namespace {

using gamerun::countFrom;
using gamerun::findLine;

TEST(Level08Turn, FreshStartToTheNextOrderThroughLevel08) {
    rt::Services services = rt::Services::inMemory();
    std::string all;
    {
        const gamerun::RoadRun played = gamerun::playInProcess(services, (std::filesystem::path(SUSHI_TEST_DATA).parent_path() / "scripts" / "level08_turn.txt").string());
        ASSERT_TRUE(played.opened);
        const auto& ls = played.lines;
        all = played.all;
        ASSERT_EQ(played.code, 0) << all;
        if (std::getenv("PAGES_ROAD_TRACE")) std::cout << all;

        const long cook = findLine(ls, "beginCook 1 8");
        ASSERT_GE(cook, 0) << all;
        const long load = findLine(ls, "loadLevel 08", cook);
        ASSERT_GE(load, 0) << all;
        const long handed = findLine(ls, "receiveSushiData [1,2,3,1,2] [1,1,1,1,1] 1", load);
        ASSERT_GE(handed, 0) << all;
        // 18 swipe cuts and 4 knife cuts on the way.
        EXPECT_EQ(countFrom(ls, "sound 08 CutSound ", load, handed), 18) << all;
        EXPECT_EQ(countFrom(ls, "sound 08 CutSound2 ", load, handed), 4) << all;
        const long info = findLine(ls, "setInfo 1 8 [1,2,3,1,2] [1,1,1,1,1] 1 false android", handed);
        ASSERT_GE(info, 0) << all;
        const long done = findLine(ls, "sushiComplete 9", info);
        ASSERT_GE(done, 0) << all;
        // Five pieces eaten, each with its reaction, before the plate is done; then both coins.
        EXPECT_EQ(countFrom(ls, "sound eat EatSound ", info, done), 5) << all;
        EXPECT_EQ(countFrom(ls, "sound eat WinSound ", info, done) + countFrom(ls, "sound eat FireSound ", info, done) +
                      countFrom(ls, "sound eat UnWinSound ", info, done),
                  5)
            << all;
        EXPECT_EQ(countFrom(ls, "sound eat MoneySound ", done, static_cast<long>(ls.size())), 2) << all;
        EXPECT_GE(findLine(ls, "storeWrite maki_pals.buy_succ sushiType 9", info), 0) << all;
        EXPECT_NE(played.out.find("order_mc class=OrderBubble frame=9/11 visible=1"), std::string::npos) << all;
    }
    // The next start orders type 9.
    rt::Runtime rt2({540, 960}, services);
    auto store = rt2.services().stores->getLocal("maki_pals.buy_succ");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->data().value("sushiType", 0), 9) << all;
}

}  // namespace
