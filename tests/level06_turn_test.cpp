// Level 06 through the real host, cover and restaurant, played by the driver script: a fresh
// start, type 6 from the menu, the four pages, the seven pieces served, the next order.
#include <gtest/gtest.h>


#include "app/game.h"
#include "runtime/runtime.h"
#include "tests/road_run.h"

namespace {

using gamerun::countFrom;
using gamerun::findLine;

TEST(Level06Turn, FreshStartThroughLevel06ToTheNextOrder) {
    rt::Services services = rt::Services::inMemory();
    const gamerun::RoadRun played = gamerun::playInProcess(services, std::string(SUSHI_TEST_DIR) + "/scripts/level06_turn.txt");
    ASSERT_TRUE(played.opened);
    const auto& ls = played.lines;
    const std::string& all = played.all;
    ASSERT_EQ(played.code, 0) << all;

    const long cook = findLine(ls, "beginCook 1 6");
    ASSERT_GE(cook, 0) << all;
    const long load = findLine(ls, "loadLevel 06", cook);
    ASSERT_GE(load, 0) << all;
    const long handed = findLine(ls, "receiveSushiData [1,2,3,1,2,3,1] [1,1,1,1,1,1,1] 1", load);
    ASSERT_GE(handed, 0) << all;
    // 15 swipe cuts (five per ingredient) and 6 knife cuts on the way.
    EXPECT_EQ(countFrom(ls, "sound 06 CutSound ", load, handed), 15) << all;
    EXPECT_EQ(countFrom(ls, "sound 06 CutSound2 ", load, handed), 6) << all;
    const long info = findLine(ls, "setInfo 1 6 [1,2,3,1,2,3,1] [1,1,1,1,1,1,1] 1 false android", handed);
    ASSERT_GE(info, 0) << all;
    const long done = findLine(ls, "sushiComplete 7", info);
    ASSERT_GE(done, 0) << all;
    EXPECT_EQ(countFrom(ls, "sound eat EatSound ", info, done), 7) << all;
    EXPECT_NE(played.out.find("order_mc class=OrderBubble frame=7/11 visible=1"), std::string::npos) << all;
}

}  // namespace
