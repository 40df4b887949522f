// Plays the restaurant's driver script against the real game binary and checks its trace:
// from the cover to the restaurant, a customer's order, and the card and the menu handing
// the chosen types to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_run.h"

namespace {

using gamerun::findLine;
using gamerun::lines;

TEST(RestaurantScript, CoverToRestaurantOrderFromTheCardAndTheMenu) {
    const auto r = gamerun::playScript("restaurant_order.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto ls = lines(r.output);

    const long loaded = findLine(ls, "loaded eat");
    ASSERT_GE(loaded, 0) << r.output;
    const long start = findLine(ls, "setInfo 0 1 [] [] 1 true android", loaded);
    ASSERT_GE(start, 0) << r.output;
    // Customer 1 walks in with its sound and stands at the counter ordering type 1.
    EXPECT_GE(findLine(ls, "sound eat CustomerSound", start), 0) << r.output;
    EXPECT_NE(r.output.find("eat/**/role class=CustomerClip frame=1/4 visible=1 x=10 "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("eat/**/order_mc class=OrderBubble frame=1/11 visible=1"), std::string::npos) << r.output;
    // The card shows after the bubble tap and hands over type 1; then the menu hands over 2.
    EXPECT_NE(r.output.find("eat/**/menu class=MenuPanel frame=1/7 visible=1"), std::string::npos) << r.output;
    const long click = findLine(ls, "sound eat ClickSound", start);
    ASSERT_GE(click, 0) << r.output;
    const long card = findLine(ls, "beginCook 1 1", click);
    ASSERT_GE(card, 0) << r.output;
    EXPECT_GE(findLine(ls, "beginCook 1 2", card), 0) << r.output;
}

}  // namespace
