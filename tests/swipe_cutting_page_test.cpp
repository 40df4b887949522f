// Swipe cutting page: the swipe's cut line, the count of six valid cuts per ingredient, the
// pause and the slides, swipes over several pieces, taps and the ignored presses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "levels/common/swipe_cutting_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {
namespace {

using levels::SwipeCuttingPage;

struct SwipeWorld : World {
    explicit SwipeWorld(const std::string& module = "08") {
        start(rootWith(module, 2, levels::recipePage(module, "SwipeCuttingPage")), false, 2);
    }
    SwipeCuttingPage* cut() { return page<SwipeCuttingPage>(); }
    bool ready(unsigned k) {
        return until([&] {
            auto* p = cut();
            rt::Node* c = p ? child("cai" + std::to_string(k)) : nullptr;
            return p && c && p->canCut && p->caiNum == k && !rt::tweens().isTweening(*c);
        });
    }
    // A nearly vertical swipe across the ingredient at page x.
    void swipeAt(double x) { drag(at(x - 10, -400), at(x + 10, -100), 4); }
    int cuts() { return traced("sound 08 CutSound ") + traced("sound 10 CutSound "); }
};

TEST(SwipeCuttingPage, CutLineOfASwipe) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        rt::Point a, b;
        bool cuts;
        rt::Point ea, eb;
    } cases[] = {
        {{0, 0}, {100, 50}, true, {-200, -100}, {300, 150}},
        {{100, 50}, {0, 0}, true, {300, 150}, {-200, -100}},
        {{100, 100}, {100, 300}, true, {100, -100}, {100, 500}},  // vertical: along y
        {{100, 300}, {100, 100}, true, {100, 500}, {100, -100}},
        {{70, 70}, {70, 70}, false, {}, {}},  // a tap
        {{nan, 0}, {10, 10}, false, {}, {}},
        {{0, 0}, {inf, 10}, false, {}, {}},
    };
    for (const auto& c : cases) {
        auto line = SwipeCuttingPage::cutLine(c.a, c.b);
        ASSERT_EQ(line.has_value(), c.cuts) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        if (!line) continue;
        EXPECT_NEAR(line->first.x, c.ea.x, 1e-9);
        EXPECT_NEAR(line->first.y, c.ea.y, 1e-9);
        EXPECT_NEAR(line->second.x, c.eb.x, 1e-9);
        EXPECT_NEAR(line->second.y, c.eb.y, 1e-9);
    }
}

TEST(SwipeCuttingPage, SixValidCutsEachThenPauseAndSlideLevelTenEndsAfterTwo) {
    SwipeWorld w("10");
    for (unsigned k = 1; k <= 2; ++k) {
        ASSERT_TRUE(w.ready(k));
        for (int i = 0; i < 5; ++i) {
            w.swipeAt(-200 + 80 * i);
            ASSERT_FALSE(w.cut()->canCut);
            ASSERT_TRUE(w.until([&] { return w.cut()->canCut; }, 12)) << "cut " << i + 1 << " re-arms";
            EXPECT_EQ(w.cut()->cutTimes, static_cast<unsigned>(i + 1));
        }
        auto* shan = w.child<rt::Clip>("shan");
        w.swipeAt(200);
        ASSERT_TRUE(w.until([&] { return shan->isPlaying(); }, 12));
        // The pause: nothing moves for a second; the page takes no swipes.
        rt::Node* c = w.child("cai" + std::to_string(k));
        int paused = 0;
        while (!rt::tweens().isTweening(*c) && paused < 60) {
            w.steps(1);
            ++paused;
        }
        EXPECT_NEAR(paused, 30, 1);
        EXPECT_FALSE(w.cut()->canCut);
        if (k == 2) {
            // The level root moves on only at the end of the slide-out.
            EXPECT_EQ(w.root->currentFrame(), 2);
            ASSERT_TRUE(w.untilRootFrame(3, 40));
        }
    }
    EXPECT_EQ(w.cuts(), 12);
}

TEST(SwipeCuttingPage, OneSwipeOverSeveralPiecesIsOneCut) {
    SwipeWorld w;
    ASSERT_TRUE(w.ready(1));
    w.swipeAt(0);
    ASSERT_TRUE(w.until([&] { return w.cut()->canCut; }, 12));
    const size_t held = w.cut()->contro->items().size();
    // Lengthwise through both halves.
    w.drag(w.at(-260, -250), w.at(260, -245), 4);
    EXPECT_EQ(w.cuts(), 2);
    EXPECT_EQ(w.cut()->contro->items().size(), held + 2);
    ASSERT_TRUE(w.until([&] { return w.cut()->canCut; }, 12));
    EXPECT_EQ(w.cut()->cutTimes, 2u);
}

TEST(SwipeCuttingPage, TapsCutNothingAVerticalSwipeInsideThePictureCuts) {
    SwipeWorld w;
    ASSERT_TRUE(w.ready(1));
    w.tap(w.at(0, -250));
    w.steps(12);
    EXPECT_EQ(w.cuts(), 0);
    EXPECT_TRUE(w.cut()->canCut);
    EXPECT_EQ(w.cut()->cutTimes, 0u);
    // Both ends inside the picture, exactly vertical: lengthened along y, it crosses twice.
    w.drag(w.at(30, -270), w.at(30, -230), 3);
    EXPECT_EQ(w.cuts(), 1);
}

TEST(SwipeCuttingPage, APressDuringTheTrailIsIgnoredALaterReleasePairsWithTheEarlierPress) {
    SwipeWorld w;
    ASSERT_TRUE(w.ready(1));
    const rt::Point p1 = w.at(-210, -400);
    w.drag(p1, w.at(-190, -100), 4);
    ASSERT_FALSE(w.cut()->canCut);
    const rt::Point kept = *w.cut()->point1;
    w.press(w.at(300, -250));
    w.steps(1);
    EXPECT_EQ(*w.cut()->point1, kept);
    ASSERT_TRUE(w.until([&] { return w.cut()->canCut; }, 12));
    // Released now: the line from the first press crosses the right half.
    w.release(w.at(-110, -100));
    w.steps(1);
    EXPECT_EQ(w.cuts(), 2);
}

TEST(SwipeCuttingPage, TheHandHintShowsForTheFirstIngredientOnly) {
    SwipeWorld w;
    rt::Node* hand = w.child("handView");
    EXPECT_FALSE(hand->visible);
    ASSERT_TRUE(w.ready(1));
    EXPECT_TRUE(hand->visible);
    for (int i = 0; i < 6; ++i) {
        w.swipeAt(-200 + 80 * i);
        EXPECT_FALSE(hand->visible);
        w.until([&] { return w.cut()->canCut; }, 12);
    }
    ASSERT_TRUE(w.ready(2));
    EXPECT_FALSE(hand->visible);
}

TEST(SwipeCuttingPage, AParkedPageTakesNoSwipes) {
    SwipeWorld w;
    ASSERT_TRUE(w.ready(1));
    // Parked by the host: invisible (and moved aside); swipes elsewhere are not its own.
    w.root->visible = false;
    w.swipeAt(0);
    w.steps(12);
    EXPECT_EQ(w.cuts(), 0);
    w.root->visible = true;
    w.swipeAt(0);
    EXPECT_EQ(w.cuts(), 1);
}

}  // namespace
}  // namespace pages_test
