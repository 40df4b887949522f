// Roll assembly pages of levels 02, 07 and 08 and the rice scoop clip: lift thresholds, the
// scoop at its spot, the spatula hits, the fillings and the taps that roll.
#include <gtest/gtest.h>

#include "levels/assembly/rice_scoop_clip.h"
#include "roll_test_support.h"

namespace pages_test {
namespace {

TEST(RollAssemblyPage, LiftsPassOnlyAboveTheirLine) {
    struct Case {
        const char* module;
        double line;
    } cases[] = {{"08", 320}, {"07", 270}, {"02", 270}};
    for (const auto& c : cases) {
        RollWorld w(c.module);
        ASSERT_TRUE(w.untilFrame(2)) << c.module;
        w.liftTo("tool1", c.line);
        EXPECT_EQ(w.frame(), 2) << c.module;
        EXPECT_EQ(w.child("tool1")->y, w.roll()->tool1_y) << c.module;
        w.liftTo("tool1", c.line - 1);
        EXPECT_EQ(w.frame(), 3) << c.module;
    }
}

TEST(RollAssemblyPage, TheScoopPlaysAtItsSpotAndMovesThePageAtItsStopFrame) {
    RollWorld w("08");
    ASSERT_TRUE(w.untilFrame(2));
    w.liftTo("tool1", 0);
    ASSERT_TRUE(w.untilFrame(5));
    auto* scoop = w.child<levels::RiceScoopClip>("shaozi");
    auto* tool = w.child<rt::Container>("tool2");
    ASSERT_TRUE(scoop && tool);
    EXPECT_EQ(scoop->stopFrame(), levels::kRiceScoopStopFrame);
    // A miss: the scoop is parked and the rice shows in its tool again.
    w.drag(w.centre("tool2"), w.at(0, 600), 3);
    EXPECT_EQ(scoop->x, levels::kCursorParkX);
    EXPECT_TRUE(tool->getChildByName("mc")->visible);
    // A tap elsewhere ends no drag and changes nothing.
    w.tapAt(-400, -800);
    EXPECT_EQ(w.frame(), 5);
    // A hit over the edge of the mat plays at the fixed spot.
    w.drag(w.centre("tool2"), w.at(330, -60), 3);
    EXPECT_EQ((rt::Point{scoop->x, scoop->y}), (rt::Point{170, -200}));
    EXPECT_TRUE(scoop->isPlaying());
    EXPECT_FALSE(tool->getChildByName("mc")->visible);
    EXPECT_EQ(w.frame(), 5);
    ASSERT_TRUE(w.untilFrame(6, scoop->stopFrame()));
    EXPECT_EQ(scoop->currentFrame(), scoop->stopFrame());
}

TEST(RollAssemblyPage, SpatulaHitsFourOnLevelEightFiveOnLevelSeven) {
    {
        RollWorld w("08");
        ASSERT_TRUE(w.untilFrame(2));
        w.liftTo("tool1", 0);
        ASSERT_TRUE(w.untilFrame(5));
        w.drag(w.centre("tool2"), w.centre("mo"));
        ASSERT_TRUE(w.untilFrame(7));
        for (int i = 0; i < 4; ++i) {
            w.tapAt(-450, 650);  // a miss only moves the spatula
            EXPECT_EQ(w.frame(), 7 + i);
            w.tap(w.centre("mifan"));
        }
        EXPECT_EQ(w.frame(), 11);
        EXPECT_EQ(w.roll()->spatulaHits(), 4);
        EXPECT_EQ(w.child("chanzi")->x, levels::kCursorParkX);
        ASSERT_TRUE(w.untilFrame(12));
        w.tap(w.centre("mo"));
        EXPECT_EQ(w.frame(), 12) << "the taps are closed";
    }
    {
        RollWorld w("07");
        ASSERT_TRUE(w.untilFrame(2));
        w.liftTo("tool1", 0);
        ASSERT_TRUE(w.untilFrame(4));
        w.drag(w.centre("tool2"), w.centre("zicai"));
        ASSERT_TRUE(w.untilFrame(7));
        w.tap(w.centre("tool4"));
        EXPECT_EQ(w.frame(), 8);
        rt::Node* spat = w.child("chanzi");
        EXPECT_EQ((rt::Point{spat->x, spat->y}), (rt::Point{w.child("mifan")->x, w.child("mifan")->y}));
        for (int i = 0; i < 5; ++i) w.tap(w.centre("mifan"));
        EXPECT_EQ(w.frame(), 13);
        // On to the end: the filling, the tap to roll, the sparkle and the roll leaving.
        ASSERT_TRUE(w.untilFrame(14));
        w.drag(w.centre("tool3"), w.centre("mi1"));
        ASSERT_TRUE(w.untilFrame(16));
        w.tapAt(0, 600);
        ASSERT_TRUE(w.untilFrame(46, 40));
        EXPECT_FALSE(w.roll()->isPlaying());
        ASSERT_TRUE(w.untilFrame(47, 40));
        ASSERT_TRUE(w.untilRootFrame(4, 40));
    }
}

TEST(RollAssemblyPage, LevelEightRollsWithTwoPresses) {
    RollWorld w("08");
    ASSERT_TRUE(w.layLevelEightsNori());
    for (int f : {14, 17, 20}) {
        ASSERT_TRUE(w.untilFrame(f));
        // A missed filling first: back in its tool.
        std::string tool = "tool" + std::to_string(4 + (f - 14) / 3);
        w.drag(w.centre(tool), w.at(-400, 650), 3);
        EXPECT_EQ(w.frame(), f);
        w.drag(w.centre(tool), w.centre("mi1"));
        EXPECT_EQ(w.frame(), f + 1);
    }
    ASSERT_TRUE(w.untilFrame(22));
    // A press on the roll while the tap to roll is open counts as the press on the page.
    w.tap(w.centre("shousi"));
    w.steps(5);
    EXPECT_TRUE(w.roll()->isPlaying());
    w.tap(w.centre("shousi"));  // during the rolling frames: nothing more
    ASSERT_TRUE(w.untilFrame(50, 40));
    w.steps(10);
    EXPECT_EQ(w.frame(), 50);
    w.tap(w.centre("shousi"));
    ASSERT_TRUE(w.untilFrame(78, 40));
    ASSERT_TRUE(w.untilRootFrame(4, 120));
}

TEST(RollAssemblyPage, LevelTwoEndsOnAClickAnywhere) {
    RollWorld w("02");
    ASSERT_TRUE(w.untilFrame(2));
    w.liftTo("tool1", 0);
    ASSERT_TRUE(w.untilFrame(4));
    w.drag(w.centre("tool2"), w.centre("anban"));
    ASSERT_TRUE(w.untilFrame(6, 60));
    w.tap(w.centre("mi"));
    EXPECT_EQ(w.frame(), 7);
    for (int f : {8, 11, 14}) {
        ASSERT_TRUE(w.untilFrame(f));
        EXPECT_EQ(w.child<rt::Clip>("tip_drag")->currentFrame(), 2);
        w.drag(w.centre("tool" + std::to_string(3 + (f - 8) / 3)), w.centre("mi1"));
    }
    ASSERT_TRUE(w.untilFrame(16));
    // The last click falls on the level root's exit button.
    w.tap(World::centre(*w.root->getChildByName("exitBtn")));
    EXPECT_EQ(w.frame(), 17);
    EXPECT_LT(w.child("shousi")->alpha, 0.1) << "made transparent, fading in";
    ASSERT_TRUE(w.untilRootFrame(4, 120));
}

// Each scooping page, as its level's record makes it, with its level's scoop.
TEST(RollAssemblyPage, ScoopStopFrames) {
    struct Case {
        const char* module;
        const char* page;
        int frame, stop;
    };
    for (const Case& c : {Case{"02", "RollAssemblyPage", 3, 16}, Case{"03", "ToppingPage", 3, 15},
                          Case{"05", "ToppingPage", 3, 10}, Case{"07", "RollAssemblyPage", 3, 14},
                          Case{"08", "RollAssemblyPage", 3, 14}, Case{"09", "TripleRollPage", 4, 14},
                          Case{"10", "PouchFillingPage", 4, 14}, Case{"11", "BoxPressPage", 1, 12}}) {
        World w;
        w.start(World::rootWith(c.module, c.frame, levels::recipePage(c.module, c.page)), false, c.frame);
        auto* scoop = w.child<levels::RiceScoopClip>("shaozi");
        ASSERT_TRUE(scoop) << c.module;
        EXPECT_EQ(scoop->stopFrame(), c.stop) << c.module;
    }
}

}  // namespace
}  // namespace pages_test
