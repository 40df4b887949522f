// What the assembly pages show of what is made, on rendered pixels of the stage: the sheet a
// roll is rolled in lies under its rice, the layers stand in the order they are laid, what is
// cut is what the page names, and the mixed rice keeps its look through the stirring.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "levels/common/rice_mixing_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"
#include "roll_test_support.h"
#include "runtime/bitmap.h"

namespace assembly_layers_test {

using pages_test::RollWorld;
using pages_test::World;

// The stage as drawn, read at page points.
struct Screen {
    rt::BitmapData img{1080, 1920, true, 0xFF000000};
    World& w;
    explicit Screen(World& world) : w(world) { img.draw(world.rt.stage()); }
    uint32_t at(double pageX, double pageY) const {
        const rt::Point p = w.at(pageX, pageY);
        return img.getPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

int red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(uint32_t c) { return static_cast<int>(c & 0xFF); }
// Nori: dark, greener than it is red.
bool nori(uint32_t c) { return red(c) + green(c) + blue(c) < 3 * 0x60 && green(c) > red(c); }
// Rice: near white.
bool rice(uint32_t c) { return red(c) > 0xE0 && green(c) > 0xE0 && blue(c) > 0xD0; }

// Level 02's roll has no nori step: its sheet comes laid on the mat, under the rice, and is
// gone into the roll once rolled.
TEST(RollLayers, LevelTwoSpreadsItsRiceOnNoriAndRollsItUp) {
    RollWorld w("02");
    ASSERT_TRUE(w.untilFrame(2));
    w.liftTo("tool1", 0);
    ASSERT_TRUE(w.untilFrame(4));
    w.drag(w.centre("tool2"), w.centre("anban"), 4);
    ASSERT_TRUE(w.untilFrame(6, 200));
    w.tap(w.centre("mi"));
    ASSERT_TRUE(w.untilFrame(7));
    w.steps(60);
    Screen s(w);
    EXPECT_TRUE(rice(s.at(-100, -250))) << std::hex << s.at(-100, -250);
    EXPECT_TRUE(nori(s.at(290, -250))) << "the sheet shows round the rice: " << std::hex << s.at(290, -250);
    EXPECT_FALSE(nori(s.at(340, -250))) << "the mat's edge stays bare";
}

// Level 08 lays its nori on the spread rice: the sheet shows on top, then sheet and rice are
// turned over together and the rice lies up on the sheet for the fillings.
TEST(RollLayers, LevelEightsNoriLiesOnTheRiceAndIsTurnedOverWithIt) {
    RollWorld w("08");
    ASSERT_TRUE(w.layLevelEightsNori());
    ASSERT_EQ(w.frame(), 13);
    const uint32_t laid = Screen(w).at(-150, -250);
    EXPECT_TRUE(nori(laid)) << "the sheet laid on the rice covers it: " << std::hex << laid;
    w.steps(40);
    Screen s(w);
    EXPECT_TRUE(rice(s.at(-150, -250))) << "turned over, the rice lies up: " << std::hex << s.at(-150, -250);
    EXPECT_TRUE(nori(s.at(-285, -250))) << "on the sheet: " << std::hex << s.at(-285, -250);
}

// Level 09 cuts the cucumber it cut into lengths on the page before: green, not a dark roll.
TEST(PlaceAndSliceLook, LevelNineCutsTheCucumber) {
    World w;
    w.start(World::rootWith("09", 3, levels::recipePage("09", "PlaceAndSlicePage")), false, 3);
    ASSERT_TRUE(w.untilFrame(2));
    rt::Node* item = w.child("tool1");
    ASSERT_TRUE(item);
    w.drag(w.at(item->x, item->y), w.at(item->x, 0), 3);
    ASSERT_TRUE(w.untilFrame(3));
    w.steps(2);
    Screen s(w);
    int green = 0, dark = 0;
    for (double x = -300; x <= 300; x += 10) {
        const uint32_t c = s.at(x, -300);
        if (assembly_layers_test::green(c) > red(c) + 30) ++green;
        if (red(c) + assembly_layers_test::green(c) + blue(c) < 3 * 0x40) ++dark;
    }
    EXPECT_GE(green, 50) << "the cucumber lies along the board";
    EXPECT_LE(dark, 6) << "no nori round it";
}

// Level 10 fills its pouches with the mixed rice, and the first filled pouch stays in sight
// while the second is filled.
TEST(PouchLook, MixedRiceGoesInAndTheFirstPouchStaysInSight) {
    World w;
    w.start(World::rootWith("10", 4, levels::recipePage("10", "PouchFillingPage")), false, 4);
    ASSERT_TRUE(w.untilFrame(3));
    w.steps(5);
    {
        // The bowl alone, without the hint's hand and arrow over it.
        const bool hint = w.child("tip_drag")->visible;
        w.child("tip_drag")->visible = false;
        Screen s(w);
        w.child("tip_drag")->visible = hint;
        rt::Node* tool = w.child("tool1");
        int specks = 0;
        for (double y = -75; y <= -45; y += 2)
            for (double x = -50; x <= 50; x += 2) {
                const uint32_t c = s.at(tool->x + x, tool->y + y);
                if (red(c) + green(c) + blue(c) < 3 * 0x90) ++specks;
            }
        EXPECT_GE(specks, 6) << "nori and mushroom through the rice in the bowl";
    }
    w.drag(w.centre("tool1"), w.centre("cai"), 4);
    ASSERT_TRUE(w.untilFrame(9, 600));
    w.steps(5);
    Screen s(w);
    // The done pouch: the golden skin of its body, beside the open one.
    int skin = 0;
    for (double x = -400; x <= -260; x += 4) {
        const uint32_t c = s.at(x, 45);
        if (red(c) - blue(c) > 100 && green(c) > blue(c) + 40 && red(c) < 0xF0) ++skin;
    }
    EXPECT_GE(skin, 10) << "the first filled pouch";
}

// Level 08's rice keeps its sakura flecks once the stirring starts, and the paddle that
// stirs it stands with its blade in the rice.
TEST(RiceMixingLook, TheStirredRiceKeepsItsFlecksAndThePaddleItsBladeInIt) {
    World w;
    w.start(World::rootWith("08", 1, levels::recipePage("08", "RiceMixingPage")));
    auto* page = w.page<levels::RiceMixingPage>();
    ASSERT_TRUE(page);
    const char* tools[] = {"tool1", "tool2", "tool3", "tool6", "tool4"};
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(w.untilFrame(levels::RiceMixingPage::dragFrame(k), 400)) << tools[k - 1];
        w.drag(w.centre(tools[k - 1]), w.centre("wan"));
    }
    ASSERT_TRUE(w.untilFrame(page->stirFrame() - 1, 400));
    w.tap(w.centre("tool5"));
    ASSERT_TRUE(w.untilFrame(page->stirFrame(), 100));
    // The finger goes into the bowl; the paddle follows it.
    w.moveTo(w.at(60, -280));
    w.steps(2);
    Screen s(w);
    int pink = 0;
    for (int y = -440; y <= -160; y += 3)
        for (int x = -140; x <= 140; x += 3) {
            const uint32_t c = s.at(x, y);
            if (red(c) > 0xE0 && blue(c) - green(c) >= 12) ++pink;
        }
    EXPECT_GE(pink, 12) << "sakura flecks over the stirred rice";
    rt::Node* paddle = w.child("dao5");
    ASSERT_TRUE(paddle);
    const rt::Node* bowl = w.child("wan");
    EXPECT_LT(std::hypot(paddle->x - bowl->x, paddle->y - bowl->y), 150) << "it rests over the rice";
    // The blade is broad where the finger is; a handle would be narrow there.
    for (double dx : {-45.0, 45.0}) {
        const uint32_t blade = s.at(paddle->x + dx, paddle->y);
        EXPECT_GT(red(blade) - blue(blade), 40) << "the wooden blade beside the finger: " << std::hex << blade;
    }
}

}  // namespace assembly_layers_test
