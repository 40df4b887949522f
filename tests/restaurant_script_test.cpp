// Plays the restaurant's driver script against the real host, cover and restaurant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "runtime/driver.h"
#include "runtime/runtime.h"

namespace {

// The index of the first line at or after `from` whose text after the frame starts with
// `what`; -1 when there is none.
long findLine(const std::vector<std::string>& ls, const std::string& what, long from = 0) {
    for (long i = std::max(from, 0L); i < static_cast<long>(ls.size()); ++i) {
        const auto sp = ls[i].find(' ');
        if (sp != std::string::npos && ls[i].compare(sp + 1, what.size(), what) == 0) return i;
    }
    return -1;
}

TEST(RestaurantScript, CoverToRestaurantOrderFromTheCardAndTheMenu) {
    rt::Runtime rt({540, 960});
    game::bootGame(rt);
    std::ostringstream out;
    rt::ScriptDriver driver(rt, out);
    std::ifstream script(std::filesystem::path(SUSHI_TEST_DATA).parent_path() / "scripts" / "restaurant_order.txt");
    ASSERT_TRUE(script.good());
    ASSERT_EQ(driver.run(script), 0) << out.str();
    const auto& ls = rt.trace().lines();
    std::string all;
    for (auto& l : ls) all += l + "\n";
    all += out.str();

    const long loaded = findLine(ls, "loaded eat");
    ASSERT_GE(loaded, 0) << all;
    const long start = findLine(ls, "setInfo 0 1 [] [] 1 true android", loaded);
    ASSERT_GE(start, 0) << all;
    // The customer walks in with its sound and stands at the counter ordering type 1.
    EXPECT_GE(findLine(ls, "sound eat CustomerSound", start), 0) << all;
    EXPECT_NE(out.str().find("role class=CustomerClip frame=1/4 visible=1 x=10 "), std::string::npos) << all;
    EXPECT_NE(out.str().find("order_mc class=OrderBubble frame=1/11 visible=1"), std::string::npos) << all;
    // The card, then the menu's item.
    const long card = findLine(ls, "beginCook 1 1", start);
    ASSERT_GE(card, 0) << all;
    EXPECT_NE(out.str().find("menu class=MenuPanel frame=1/7 visible=1"), std::string::npos) << all;
    EXPECT_GE(findLine(ls, "beginCook 1 2", card), 0) << all;
    EXPECT_GE(findLine(ls, "sound eat ClickSound", start), 0) << all;
}

}  // namespace
