// Level 08 played page by page through the runtime's pointer: rice mixing with five
// containers, swipe cutting, the large roll, slicing into five pieces and the sauces.
#include <gtest/gtest.h>

#include "kit/ex_cutter_controller.h"
#include "levels/assembly/roll_assembly_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {

// Plays the rice mixing page: every container into the bowl, the paddle, 400 stirring moves.
void playRiceMixing(World& w) {
    // A failed ASSERT here returns from this helper alone; the calling test runs on, so the page
    // check that opens each play helper is what stops the next one from using a null page.
    auto* page = w.page<levels::RiceMixingPage>();
    ASSERT_TRUE(page);
    for (int t = 0; t < page->containers(); ++t) {
        // Container t is waited for on frame 4t + 2, and its drop moves the page to 4t + 3: frames
        // 2, 6, 10, 14 and 18 for five containers.
        ASSERT_TRUE(w.untilFrame(4 * t + 2)) << "container " << t << " frame " << w.frame() << " log "
                                             << (w.rt.log().lines().empty() ? "" : w.rt.log().lines().back());
        w.steps(1);
        // Tool names don't follow the play order. With five containers the order is tool1, tool2,
        // tool3, tool6, tool4; with four, t = 3 gives tool4. The name tool5 is skipped because it
        // is the paddle tapped below.
        std::string tool = t == 3 && page->containers() == 5 ? "tool6" : "tool" + std::to_string(t == 4 ? 4 : t + 1);
        w.drag(w.centre(tool), w.centre("wan"));
        ASSERT_EQ(w.frame(), 4 * t + 3) << tool;
    }
    int stir = page->stirFrame();
    ASSERT_TRUE(w.untilFrame(stir - 1));
    w.tap(w.centre("tool5"));
    ASSERT_EQ(w.frame(), stir);
    // The pointer swings between x -100 and 100. The frame check after the loop also shows that
    // surplus moves don't push the page past the frame following the stirring.
    for (int i = 0; i < 400; ++i) w.moveTo(w.at(i % 2 ? 100 : -100, -300));
    ASSERT_EQ(w.frame(), stir + 1);
}

// Makes six cuts per ingredient, taking the number of ingredients from the page's member data.
void playSwipeCutting(World& w) {
    auto* page = w.page<levels::SwipeCuttingPage>();
    ASSERT_TRUE(page);
    for (int k = 1; k <= page->member().ingredients; ++k) {
        for (int cut = 0; cut < 6; ++cut) {
            // All three conditions matter: canCut alone could belong to the previous ingredient,
            // and the fixed swipe positions assume that the current one has finished sliding in.
            ASSERT_TRUE(w.until([&] {
                return page->canCut && static_cast<int>(page->caiNum) == k &&
                       !rt::tweens().isTweening(*w.child("cai" + std::to_string(k)));
            })) << "ingredient "
                << k << " cut " << cut;
            // Spreads the cuts 80 apart, from x = -200 to x = 200, so that they land on different
            // parts of the ingredient.
            double x = -200 + cut * 80;
            w.drag(w.at(x - 10, -400), w.at(x + 10, -100), 4);
            // canCut dropping right after the release is the sign that the swipe was accepted as a
            // cut.
            ASSERT_FALSE(page->canCut) << "cut " << cut << " of ingredient " << k;
        }
    }
}

// Also used by level 06, so the number of cuts comes from the page: 4 cuts end on frame 5 and
// leave five pieces.
void playSlicing(World& w) {
    auto* page = w.page<levels::SlicingPage>();
    ASSERT_TRUE(page);
    for (int j = 1; j <= page->member().cuts; ++j) {
        // Looked up again for each cut, since the previous cut has moved the page to another
        // frame.
        auto* zones = w.child<rt::Container>("hit_mc1");
        ASSERT_TRUE(zones);
        rt::Point a = World::centre(*zones->getChildByName("hit1"));
        rt::Point b = World::centre(*zones->getChildByName("hit2"));
        w.drag(a, b, 5);
        ASSERT_EQ(w.frame(), j + 1) << "cut " << j;
    }
}

// Walks the roll page in its fixed order; the frame waits between gestures let the animations
// reach the next point that takes input.
void playRoll08(World& w) {
    ASSERT_TRUE(w.page<levels::RollAssemblyPage>());
    ASSERT_TRUE(w.untilFrame(2));
    w.drag(w.centre("tool1"), w.at(0, -250));
    ASSERT_EQ(w.frame(), 3);
    ASSERT_TRUE(w.untilFrame(5));
    w.drag(w.centre("tool2"), w.centre("mo"));
    ASSERT_TRUE(w.untilFrame(7));
    // Four taps take the page from frame 7 to 11, one frame per tap.
    for (int i = 0; i < 4; ++i) w.tap(w.centre("mifan"));
    ASSERT_EQ(w.frame(), 11);
    ASSERT_TRUE(w.untilFrame(12));
    w.drag(w.centre("tool3"), w.at(0, -250));
    for (int f : {14, 17, 20}) {
        ASSERT_TRUE(w.untilFrame(f));
        // Frames 14, 17 and 20 pair with tool4, tool5 and tool6; for example, 17 gives 4 + 3 / 3 =
        // 5.
        w.drag(w.centre("tool" + std::to_string(4 + (f - 14) / 3)), w.centre("mi1"));
    }
    ASSERT_TRUE(w.untilFrame(22));
    w.tap(w.at(0, 0));
    ASSERT_TRUE(w.untilFrame(50));
    w.tap(w.centre("shousi"));
    ASSERT_TRUE(w.untilFrame(78));
}

// Puts sauces[i] on piece i + 1; the entries are bottle numbers, starting at 1.
void playSauces(World& w, const std::vector<int>& sauces) {
    auto* page = w.page<levels::SaucePage>();
    ASSERT_TRUE(page);
    w.steps(31);
    for (size_t i = 0; i < sauces.size(); ++i) {
        auto* ping = w.child<rt::Container>("ping");
        rt::Node* bottle = ping->getChildByName("p" + std::to_string(sauces[i]));
        // A bottle that isn't visible is not tapped, and the piece is then tapped with whatever is
        // already in hand.
        if (bottle->visible) w.tap(World::centre(*bottle));
        auto* plate = w.child<rt::Container>("sushi");
        w.tap(World::centre(*plate->getChildByName("ss" + std::to_string(i + 1))));
    }
    ASSERT_TRUE(w.until([&] { return w.child("okBtn")->y == levels::kOkShowY; }, 60));
    w.tap(w.centre("okBtn"));
}

TEST(Level08Pages, PlaysFromRiceToTheHandOver) {
    World w;
    w.start(levels::buildRecipeLevel("08"));
    ASSERT_EQ(w.root->recipe().module, "08");

    playRiceMixing(w);
    ASSERT_TRUE(w.untilRootFrame(2));
    playSwipeCutting(w);
    ASSERT_TRUE(w.untilRootFrame(3));
    // Three ingredients with six cuts each.
    EXPECT_EQ(w.traced("sound 08 CutSound "), 18);
    playRoll08(w);
    ASSERT_TRUE(w.untilRootFrame(4));
    playSlicing(w);
    EXPECT_EQ(w.traced("sound 08 CutSound2 "), 4);
    ASSERT_TRUE(w.untilRootFrame(5));
    playSauces(w, {1, 2, 3, 1, 2});
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 90));
    EXPECT_EQ(w.host->received, 1);
    EXPECT_EQ(*w.host->jiang, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(*w.host->pi, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(w.host->leavesType, 1u);
    // Runs on after the hand-over to show that the level doesn't deliver a second time.
    w.steps(60);
    EXPECT_EQ(w.host->received, 1);
}

}  // namespace pages_test

namespace pages_test {

// A restart in the middle of a page: what it armed on the display root, its cutter and its
// delays end with it, and the level starts afresh from its first page.
TEST(Level08Pages, ARestartMidPageLeavesNothingRunning) {
    World w;
    w.start(levels::buildRecipeLevel("08"));
    // Jumps straight to the cutting page, skipping the rice mixing.
    w.root->gotoAndStop(2);
    w.steps(1);
    auto* cut = w.page<levels::SwipeCuttingPage>();
    ASSERT_TRUE(cut);
    ASSERT_TRUE(w.until([&] { return cut->canCut && !rt::tweens().isTweening(*w.child("cai1")); }));
    // Counted while the page is ready for swipes, so the smaller count after the restart shows
    // that its press listener has gone.
    const size_t downs = w.rt.stage().listenerCount(rt::ev::MouseDown);
    EXPECT_GE(downs, 1u);
    w.drag(w.at(-10, -400), w.at(10, -100), 4);  // a valid cut: its trail runs
    w.root->restart();
    w.steps(2);
    EXPECT_EQ(w.root->currentFrame(), 1);
    ASSERT_TRUE(w.page<levels::RiceMixingPage>());
    EXPECT_EQ(w.page()->currentFrame(), 1);
    EXPECT_LT(w.rt.stage().listenerCount(rt::ev::MouseDown), downs);
    // Read after the restart, so the earlier valid cut is already included; neither the repeated
    // swipe nor a leftover delay may add to it during the next 60 frames.
    const int cutsBefore = w.traced("sound 08 CutSound ");
    w.drag(w.at(-10, -400), w.at(10, -100), 4);
    w.steps(60);
    EXPECT_EQ(w.traced("sound 08 CutSound "), cutsBefore);

    // The sauce page's cursor listener on the display root ends with it too.
    w.root->gotoAndStop(5);
    w.steps(31);
    auto* sauce = w.page<levels::SaucePage>();
    ASSERT_TRUE(sauce);
    // Picking up a bottle comes before the count, so that the cursor's move listener is included
    // in it.
    w.tap(World::centre(*w.child<rt::Container>("ping")->getChildByName("p1")));
    const size_t moves = w.rt.stage().listenerCount(rt::ev::MouseMove);
    w.root->restart();
    w.steps(1);
    EXPECT_LT(w.rt.stage().listenerCount(rt::ev::MouseMove), moves);
    w.moveTo(w.at(0, 0));
    // Five pieces, all without sauce: the restart has cleared the choices, and the move after it
    // writes nothing.
    EXPECT_EQ(*w.root->jiangNumArray, (std::vector<int>(5, 0)));
}

}  // namespace pages_test
