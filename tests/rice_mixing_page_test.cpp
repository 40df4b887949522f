// Rice mixing page, second form: container drags into the bowl, looks, the paddle and the
// stirring bar, for the four-container and the five-container (level 08) members.
#include <gtest/gtest.h>

#include "levels/common/rice_mixing_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {
namespace {

struct RiceWorld : World {
    explicit RiceWorld(const std::string& module = "08", uint64_t seed = 7) : World(seed) {
        start(rootWith(module, 1, levels::recipePage(module, "RiceMixingPage")));
    }
    levels::RiceMixingPage* rice() { return page<levels::RiceMixingPage>(); }
    // Drops the container of `turn` (its drag frame must be shown) into the bowl.
    void dropInBowl(const std::string& tool) { drag(centre(tool), centre("wan")); }
    // Plays on to the stirring frame.
    void toStirring() {
        auto* p = rice();
        for (int t = 0; t < p->containers(); ++t) {
            ASSERT_TRUE(untilFrame(4 * t + 2));
            static const char* five[] = {"tool1", "tool2", "tool3", "tool6", "tool4"};
            std::string tool = p->containers() == 5 ? five[t] : "tool" + std::to_string(t + 1);
            dropInBowl(tool);
        }
        ASSERT_TRUE(untilFrame(p->stirFrame() - 1));
        tap(centre("tool5"));
        ASSERT_EQ(frame(), p->stirFrame());
    }
    void stirMoves(int n) {
        for (int i = 0; i < n; ++i) moveTo(at(i % 2 ? 120 : -120, -300));
    }
};

TEST(RiceMixingPage, MissesGoHomeKeepTheHeldLookAndTheFirstDropPours) {
    RiceWorld w;
    // A press while the container slides in does nothing.
    ASSERT_TRUE(w.until([&] { return w.child("tool1")->x < 900; }));
    w.drag(w.centre("tool1"), w.centre("wan"));
    EXPECT_EQ(w.frame(), 1);
    ASSERT_TRUE(w.untilFrame(2));
    auto* tool = w.child<rt::Clip>("tool1");
    const rt::Point home{tool->x, tool->y};
    EXPECT_EQ(w.rice()->tool1_x, home.x);
    EXPECT_EQ(w.rice()->tool1_y, home.y);
    for (int i = 0; i < 3; ++i) {
        w.drag(w.centre("tool1"), w.at(400, -700));
        EXPECT_EQ(w.frame(), 2);
        EXPECT_EQ((rt::Point{tool->x, tool->y}), home);
        EXPECT_EQ(tool->currentFrame(), 2) << "the held look stays";
        EXPECT_FALSE(w.child("tip_drag")->visible);
    }
    w.drag(w.centre("tool1"), w.centre("wan"));
    EXPECT_EQ(w.frame(), 3);
    EXPECT_FALSE(tool->visible);
    EXPECT_EQ((rt::Point{tool->x, tool->y}), home);
    EXPECT_EQ(w.child<rt::Clip>("rice")->currentFrame(), 2);
    // The pour ends the waiting frame; the container slides out and takes no presses.
    ASSERT_TRUE(w.untilFrame(4, 40));
    EXPECT_TRUE(tool->visible);
    w.drag(w.centre("tool1"), w.centre("wan"));
    EXPECT_EQ(w.frame(), 4);
}

TEST(RiceMixingPage, BoundsDecideTheDropNotTheDrawing) {
    RiceWorld w;
    ASSERT_TRUE(w.untilFrame(2));
    rt::Node* tool = w.child("tool1");
    rt::Rect bowl = w.child("wan")->getBounds(nullptr);
    rt::Rect t = tool->getBounds(nullptr);
    // The container's bounding box reaches over the bowl's right-top corner by 4 px, where
    // the bowl's drawing (a trapezoid under an ellipse) leaves the corner empty.
    rt::Point grab = w.centre(*tool);
    rt::Point drop{bowl.right() - 4 + (grab.x - t.x), bowl.top() + 4 - (t.bottom() - grab.y)};
    w.drag(grab, drop);
    EXPECT_EQ(w.frame(), 3);
}

TEST(RiceMixingPage, PaddleAndStirringBar) {
    RiceWorld w("07");
    w.toStirring();
    auto* p = w.rice();
    auto* bar = w.child<rt::Clip>("jdt_mc");
    auto* contents = w.child<rt::Clip>("rice");
    EXPECT_EQ(contents->currentFrame(), 6);
    EXPECT_FALSE(w.child("tool5")->visible);

    auto effectsPlaying = [&] {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += w.child<rt::Clip>("a" + std::to_string(i))->isPlaying();
        return n;
    };
    EXPECT_EQ(bar->currentFrame(), 1);
    // The tap's release already moved the pointer once over the page.
    ASSERT_EQ(p->num, 1u);
    w.stirMoves(18);
    EXPECT_EQ(effectsPlaying(), 0);
    w.stirMoves(1);
    EXPECT_EQ(bar->currentFrame(), 1);
    EXPECT_EQ(p->jshiNum, 1u);
    EXPECT_EQ(effectsPlaying(), 1) << "one effect clip per bar step";
    w.stirMoves(20);
    EXPECT_EQ(bar->currentFrame(), 2);
    rt::Node* gai = contents->getChildByName("rice_gai");
    EXPECT_NEAR(gai->alpha, 0.2, 1e-9);
    w.stirMoves(359);
    EXPECT_EQ(w.frame(), p->stirFrame());
    EXPECT_EQ(bar->currentFrame(), 19);
    w.stirMoves(1);
    EXPECT_EQ(w.frame(), p->stirFrame() + 1) << "the 400th move ends the stirring";
    EXPECT_EQ(bar->currentFrame(), 20);
    EXPECT_EQ(gai->alpha, 1.0);
    w.stirMoves(50);
    EXPECT_EQ(p->jshiNum, 20u);
    // Presses on the paddle while it slides out do nothing.
    w.tap(w.centre("tool5"));
    EXPECT_EQ(w.frame(), p->stirFrame() + 1);
    EXPECT_EQ(bar->currentFrame(), 20);
    // Paddle out, then the sparkle moves the level root on.
    ASSERT_TRUE(w.untilRootFrame(2, 120));
}

TEST(RiceMixingPage, LevelEightsFifthContainerKeepsTheThirdsLookAndStirsOnFrameSeven) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        RiceWorld w("08", seed);
        auto* p = w.rice();
        unsigned third = 99;
        for (int t = 0; t < 5; ++t) {
            ASSERT_TRUE(w.untilFrame(4 * t + 2));
            if (t == 2) third = p->heziRandom;
            if (t == 3) {
                EXPECT_EQ(p->heziRandom, third) << "seed " << seed;
                auto* group = dynamic_cast<rt::Clip*>(w.child<rt::Container>("tool6")->getChildByName("aa"));
                ASSERT_TRUE(group);
                EXPECT_EQ(group->currentFrame(), static_cast<int>(third) + 1);
            }
            EXPECT_LT(p->heziRandom, t < 2 ? 3u : 2u);
            static const char* five[] = {"tool1", "tool2", "tool3", "tool6", "tool4"};
            w.dropInBowl(five[t]);
        }
        ASSERT_TRUE(w.untilFrame(22));
        w.tap(w.centre("tool5"));
        EXPECT_EQ(w.child<rt::Clip>("rice")->currentFrame(), 7);
    }
}

TEST(RiceMixingPage, TheBowlDrawsItsOwnLook) {
    int second = 0;
    const int visits = 90;
    for (int s = 1; s <= visits; ++s) {
        RiceWorld w("09", static_cast<uint64_t>(s));
        auto* bowl = w.child<levels::MixingBowl>("wan");
        ASSERT_TRUE(bowl);
        EXPECT_EQ(bowl->currentFrame(), bowl->wanRandom == 0 ? 2 : 1);
        second += bowl->currentFrame() == 2;
    }
    EXPECT_GT(second, visits / 6);
    EXPECT_LT(second, visits / 2);
}

}  // namespace
}  // namespace pages_test
