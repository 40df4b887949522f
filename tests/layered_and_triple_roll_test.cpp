// The layered roll page of level 07 and the triple roll page of level 09, played through the
// runtime's pointer on a level root of their own level, and the two levels whole.
#include <gtest/gtest.h>

#include "kit/gesture_cue.h"

#include "levels/assembly/layered_roll_page.h"
#include "levels/assembly/roll_assembly_page.h"
#include "levels/assembly/triple_roll_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {

// The shared page plays of the level 08 scenario.
void playRiceMixing(World& w);
void playSwipeCutting(World& w);

namespace {

using levels::LayeredRollPage;
using levels::TripleRollPage;

bool still(World& w, const std::string& name) {
    rt::Node* n = w.child(name);
    return n && !rt::tweens().isTweening(*n);
}

// Waits for the page frame and for the named tool to stand still.
void ready(World& w, int frame, const std::string& tool) {
    ASSERT_TRUE(w.untilFrame(frame)) << "frame " << w.frame() << " waiting for " << frame;
    ASSERT_TRUE(w.until([&] { return still(w, tool); }, 60)) << tool;
}

// A cursor drag: press on the tool, glide to the target, note the cursor's frame while it is
// held, release.
int dropItem(World& w, const std::string& tool, rt::Point to) {
    rt::Point from = w.centre(tool);
    w.press(from);
    w.steps(1);
    int held = w.child<rt::Clip>("cai_mouse")->currentFrame();
    for (int i = 1; i <= 4; ++i) {
        w.moveTo({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        w.steps(1);
    }
    w.release(to);
    w.steps(1);
    return held;
}

struct LayeredRoll : ::testing::Test {
    World w;
    void SetUp() override {
        w.start(World::rootWith("07", 5, levels::makeLayeredRollPage), false, 5);
        ASSERT_TRUE(w.page<LayeredRollPage>());
    }
    rt::Node* mc(int tool, int k) {
        auto* t = w.child<rt::Container>("tool" + std::to_string(tool));
        return t ? t->getChildByName("mc" + std::to_string(k)) : nullptr;
    }
};

TEST_F(LayeredRoll, EightItemsInTheFixedOrderThenRollSparkleAndTheRootMovesOn) {
    // (frame of the drop, tool)
    const std::pair<int, int> drops[] = {{2, 1}, {3, 1}, {6, 2}, {9, 3}, {12, 2}, {15, 3}, {18, 1}, {19, 1}};
    std::vector<int> items;
    for (auto [frame, tool] : drops) {
        std::string name = "tool" + std::to_string(tool);
        ready(w, frame, name);
        EXPECT_EQ(w.child(name)->alpha, 1.0) << name << " stays opaque";
        if (frame == 17 + 1) {  // tool1 came back with both its items
            EXPECT_TRUE(mc(1, 1)->visible);
            EXPECT_TRUE(mc(1, 2)->visible);
        }
        if (tool == 1) {
            // The hint starts on the item the press takes (mc1 first, then mc2).
            auto* hint = w.child<kit::GestureCue>("tip_drag");
            ASSERT_TRUE(hint && hint->visible);
            rt::Point start = hint->localToGlobal(hint->from());
            EXPECT_TRUE(mc(1, frame == 2 || frame == 18 ? 1 : 2)->getBounds(nullptr).contains(start)) << frame;
        }
        items.push_back(dropItem(w, name, w.centre("zicai")));
        EXPECT_EQ(w.frame(), frame + 1) << name;
        EXPECT_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
        if (frame == 3) {
            // tool1 stayed on screen for both drops: mc1 then mc2 gone.
            EXPECT_FALSE(mc(1, 1)->visible);
            EXPECT_FALSE(mc(1, 2)->visible);
        }
    }
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 3, 4, 1, 2}));
    // A tool that left went to x -1050 and waits at x 1080, opaque.
    ASSERT_TRUE(w.untilFrame(21));
    EXPECT_EQ(w.child("tool1")->x, LayeredRollPage::kWaitX);
    EXPECT_EQ(w.child("tool2")->x, LayeredRollPage::kWaitX);
    EXPECT_EQ(w.child("tool1")->alpha, 1.0);

    // One press anywhere on the page rolls; a second press during the rolling does nothing.
    w.tap(w.at(0, 0));
    w.steps(3);
    EXPECT_GT(w.frame(), 21);
    int during = w.frame();
    w.tap(w.at(0, 0));
    EXPECT_EQ(w.frame(), during + 1);
    ASSERT_TRUE(w.untilFrame(51));
    w.steps(5);
    EXPECT_EQ(w.frame(), 51);
    ASSERT_TRUE(w.untilFrame(52, 60));
    // juan leaves unfaded, then the root moves on.
    ASSERT_TRUE(w.until([&] { return w.root->currentFrame() == 6; }, 60));
}

TEST_F(LayeredRoll, MissesShowTheTakenItemAgainAndKeepTheDropOpen) {
    ready(w, 2, "tool1");
    rt::Point tool1 = w.centre("tool1");
    // A miss: released far from the sheet, even outside the page.
    dropItem(w, "tool1", {tool1.x, tool1.y + 2000});
    EXPECT_EQ(w.frame(), 2);
    EXPECT_TRUE(mc(1, 1)->visible);
    EXPECT_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
    // A release that ends no drag changes nothing.
    w.tap(w.at(0, -250));
    EXPECT_EQ(w.frame(), 2);
    EXPECT_EQ(dropItem(w, "tool1", w.centre("zicai")), 1);
    EXPECT_EQ(w.frame(), 3);
    EXPECT_EQ(dropItem(w, "tool1", w.centre("zicai")), 2);
    for (int f : {6, 9}) {
        std::string tool = f == 6 ? "tool2" : "tool3";
        ready(w, f, tool);
        dropItem(w, tool, w.centre("zicai"));
    }
    // tool2's second visit: a miss shows mc2 again and leaves mc1 hidden.
    ready(w, 12, "tool2");
    EXPECT_FALSE(mc(2, 1)->visible);
    EXPECT_TRUE(mc(2, 2)->visible);
    w.press(w.centre("tool2"));
    w.steps(1);
    EXPECT_FALSE(mc(2, 2)->visible);
    w.release(w.at(400, 600));
    w.steps(1);
    EXPECT_EQ(w.frame(), 12);
    EXPECT_FALSE(mc(2, 1)->visible);
    EXPECT_TRUE(mc(2, 2)->visible);
    EXPECT_EQ(dropItem(w, "tool2", w.centre("zicai")), 3);
    EXPECT_EQ(w.frame(), 13);
}

struct TripleRoll : ::testing::Test {
    World w;
    void SetUp() override {
        w.start(World::rootWith("09", 4, levels::makeTripleRollPage), false, 4);
        ASSERT_TRUE(w.page<TripleRollPage>());
    }
    rt::Clip* clip(const std::string& n) { return w.child<rt::Clip>(n); }

    // One cycle from its stack drop to its roll leaving; `b` is 0, 42 or 84.
    void playCycle(int b, bool withMisses) {
        ready(w, b + 3, "tool1");
        int stackFrame = clip("tool1")->currentFrame();
        if (withMisses) {
            w.press(w.centre("tool1"));
            w.steps(1);
            EXPECT_EQ(clip("tool1")->currentFrame(), stackFrame + 1) << "the press lifts an item";
            w.release(w.at(0, 700));
            w.steps(1);
            EXPECT_EQ(clip("tool1")->currentFrame(), stackFrame) << "a miss puts it back";
            EXPECT_EQ(w.frame(), b + 3);
            w.tap(w.at(-300, -700));  // a release that ends no drag
            EXPECT_EQ(clip("tool1")->currentFrame(), stackFrame);
        }
        EXPECT_EQ(dropItem(w, "tool1", w.centre("mi1")), 1);
        EXPECT_EQ(w.frame(), b + 4);
        EXPECT_EQ(clip("tool1")->currentFrame(), stackFrame + 1);

        ready(w, b + 6, "tool2");
        auto* rice = w.child<rt::Container>("tool2");
        EXPECT_TRUE(rice->getChildByName("mc")->visible) << "the rice tool is full again";
        EXPECT_EQ(rice->alpha, 1.0);
        w.drag(w.centre("tool2"), w.centre("zicai"), 4);
        EXPECT_EQ(clip("shaozi")->x, TripleRollPage::kScoopSpot.x);
        EXPECT_EQ(w.frame(), b + 6) << "the scoop moves the page on at its stop frame";
        ASSERT_TRUE(w.untilFrame(b + 8, 60));
        EXPECT_TRUE(w.child("chanzi")->visible);

        int riceFrame = clip("mifan")->currentFrame();
        for (int i = 0; i < 4; ++i) {
            if (withMisses) w.tap(w.at(-480, 600));  // off the rice: only the spatula moves
            EXPECT_EQ(w.frame(), b + 8 + i);
            w.tap(w.centre("mifan"));
        }
        EXPECT_EQ(w.frame(), b + 12);
        EXPECT_EQ(clip("mifan")->currentFrame(), riceFrame + 4);
        EXPECT_FALSE(w.child("chanzi")->visible);
        EXPECT_EQ(w.child("chanzi")->x, levels::kCursorParkX);
        w.tap(w.centre("mifan"));  // no longer heard
        EXPECT_EQ(clip("mifan")->currentFrame(), riceFrame + 4);

        const int c = b / 42;
        std::string filling = "tool" + std::to_string(3 + c);
        ready(w, b + 13, filling);
        EXPECT_EQ(dropItem(w, filling, w.centre("mi1")), 2 + c);
        ASSERT_TRUE(w.untilFrame(b + 15, 60));
        w.tap(w.at(0, 0));
        ASSERT_TRUE(w.untilFrame(b + 42, 60));
        // The small sparkle moves the page on by itself.
        ASSERT_TRUE(w.untilFrame(b + 43, 40));
    }
};

TEST_F(TripleRoll, ThreeCyclesOfFourHitsEachThenTheRootMovesOn) {
    playCycle(0, true);
    // Every tool that left waits transparent at x 1050 and comes in opaque.
    for (const char* t : {"tool1", "tool2", "tool3"}) {
        EXPECT_EQ(w.child(t)->x, TripleRollPage::kWaitX) << t;
        EXPECT_EQ(w.child(t)->alpha, 0.0) << t;
    }
    ASSERT_TRUE(w.untilFrame(44, 60));
    EXPECT_EQ(w.child("shousi")->x, TripleRollPage::kWaitX);
    EXPECT_EQ(w.child("shousi")->alpha, 0.0);
    EXPECT_EQ(w.child("tool1")->alpha, 1.0);
    EXPECT_TRUE(rt::tweens().isTweening(*w.child("tool1")));
    playCycle(42, false);
    playCycle(84, true);
    EXPECT_EQ(clip("tool1")->currentFrame(), 4);
    EXPECT_EQ(clip("mifan")->currentFrame(), 13);
    ASSERT_TRUE(w.until([&] { return w.root->currentFrame() == 5; }, 60));
}

TEST_F(TripleRoll, AParkedPageTakesNoSpatulaTaps) {
    ready(w, 3, "tool1");
    dropItem(w, "tool1", w.centre("mi1"));
    ready(w, 6, "tool2");
    w.drag(w.centre("tool2"), w.centre("zicai"), 4);
    ASSERT_TRUE(w.untilFrame(8, 60));
    rt::Point rice = w.centre("mifan");
    w.tap(rice);
    EXPECT_EQ(w.frame(), 9);
    // Given up: the host parks the level (invisible, moved aside); clicks elsewhere are not
    // the page's.
    rt::Node* spatula = w.child("chanzi");
    const double sx = spatula->x, sy = spatula->y;
    w.root->visible = false;
    w.tap(rice);
    w.root->x = 20000;
    w.tap(rice);
    EXPECT_EQ(w.frame(), 9);
    EXPECT_EQ(w.page<TripleRollPage>()->spatulaHits(), 1);
    EXPECT_EQ(spatula->x, sx);
    EXPECT_EQ(spatula->y, sy);
}

// ---------------------------------------------------------------- the levels whole

void playRoll07(World& w) {
    ASSERT_TRUE(w.page<levels::RollAssemblyPage>());
    ASSERT_TRUE(w.untilFrame(2));
    w.drag(w.centre("tool1"), w.at(0, -250));
    ASSERT_TRUE(w.untilFrame(4));
    w.drag(w.centre("tool2"), w.centre("zicai"));
    ASSERT_TRUE(w.untilFrame(7));
    w.tap(w.centre("tool4"));
    ASSERT_EQ(w.frame(), 8);
    for (int i = 0; i < 5; ++i) w.tap(w.centre("mifan"));
    ASSERT_TRUE(w.untilFrame(14));
    w.drag(w.centre("tool3"), w.centre("mi1"));
    ASSERT_TRUE(w.untilFrame(16));
    w.tap(w.at(0, 0));
}

void playLayered(World& w) {
    const std::pair<int, int> drops[] = {{2, 1}, {3, 1}, {6, 2}, {9, 3}, {12, 2}, {15, 3}, {18, 1}, {19, 1}};
    for (auto [frame, tool] : drops) {
        std::string name = "tool" + std::to_string(tool);
        ready(w, frame, name);
        dropItem(w, name, w.centre("zicai"));
    }
    ASSERT_TRUE(w.untilFrame(21));
    w.tap(w.at(0, 0));
}

void playPlaceAndSlice(World& w) {
    ASSERT_TRUE(w.page<levels::PlaceAndSlicePage>());
    ASSERT_TRUE(w.untilFrame(2));
    w.drag(w.centre("tool1"), w.at(0, -250));
    ASSERT_EQ(w.frame(), 3);
    for (int j = 0; j < 2; ++j) {
        auto* zones = w.child<rt::Container>("hit_mc1");
        ASSERT_TRUE(zones);
        w.drag(World::centre(*zones->getChildByName("hit1")), World::centre(*zones->getChildByName("hit2")), 5);
        ASSERT_EQ(w.frame(), 4 + j);
    }
}

void playTriple(World& w) {
    for (int b : {0, 42, 84}) {
        ready(w, b + 3, "tool1");
        dropItem(w, "tool1", w.centre("mi1"));
        ready(w, b + 6, "tool2");
        w.drag(w.centre("tool2"), w.centre("zicai"), 4);
        ASSERT_TRUE(w.untilFrame(b + 8, 60));
        for (int i = 0; i < 4; ++i) w.tap(w.centre("mifan"));
        std::string filling = "tool" + std::to_string(3 + b / 42);
        ready(w, b + 13, filling);
        dropItem(w, filling, w.centre("mi1"));
        ASSERT_TRUE(w.untilFrame(b + 15, 60));
        w.tap(w.at(0, 0));
    }
}

TEST(Levels07And09, Level07PlaysFromRiceToTheHandOverWithItsOwnLooks) {
    World w;
    w.start(levels::buildRecipeLevel("07"));
    ASSERT_EQ(w.root->recipe().module, "07");
    playRiceMixing(w);
    ASSERT_TRUE(w.untilRootFrame(2));
    playSwipeCutting(w);
    ASSERT_TRUE(w.untilRootFrame(3));
    playRoll07(w);
    ASSERT_TRUE(w.untilRootFrame(4));
    playSlicing(w);
    ASSERT_TRUE(w.untilRootFrame(5));
    ASSERT_TRUE(w.page<LayeredRollPage>());
    playLayered(w);
    ASSERT_TRUE(w.untilRootFrame(6));
    playSauces(w, {3, 1, 2});
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 90));
    EXPECT_EQ(*w.host->jiang, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(*w.host->pi, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(w.host->leavesType, 1u);
}

TEST(Levels07And09, Level09PlaysFromRiceToTheHandOver) {
    World w;
    w.start(levels::buildRecipeLevel("09"));
    ASSERT_EQ(w.root->recipe().module, "09");
    playRiceMixing(w);
    ASSERT_TRUE(w.untilRootFrame(2));
    playSwipeCutting(w);
    ASSERT_TRUE(w.untilRootFrame(3));
    playPlaceAndSlice(w);
    ASSERT_TRUE(w.untilRootFrame(4));
    ASSERT_TRUE(w.page<TripleRollPage>());
    playTriple(w);
    ASSERT_TRUE(w.untilRootFrame(5));
    playSauces(w, {2, 2, 1});
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 90));
    EXPECT_EQ(*w.host->jiang, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(*w.host->pi, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(w.root->piArr, w.host->pi);
}

}  // namespace
}  // namespace pages_test
