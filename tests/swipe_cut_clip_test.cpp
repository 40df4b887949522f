// The swipe-cut clip through the runtime's pointer: valid cuts, the knife trail, the count of
// five, the page's sparkle, and swipes that must not count.
#include <gtest/gtest.h>

#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "page_test_support.h"

namespace pages_test {

namespace {

// A page of three frames holding one swipe-cut clip `cai` (its picture, 560 x 110, centred on
// page (0, -300)), the hand hint and a small sparkle. Frame 1 stops; the sparkle moves it on.
class CutTestPage : public levels::MakePage {
public:
    CutTestPage() : levels::MakePage(def()) {
        addFrameScript(1, [this] { stop(); });
        addFrameScript(2, [this] { stop(); });
    }
    static std::shared_ptr<const rt::ClipDef> def() {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(3);
        levels::parts::addInputSurface(*d, 3);
        d->place("cai", [] { return levels::makeSwipeCutClip(1); }, 1, 3, {1, 0, -300, 1, 1, 0, 1});
        d->place("handView", [] { return levels::parts::handHint(); }, 1, 3, {1, 0, -260, 1, 1, 0, 1});
        d->place("shan", [] { return rt::make<levels::SmallSparkleClip>(); }, 1, 3, {1, 0, -300, 1, 1, 0, 1});
        return d;
    }
};

struct CutWorld : World {
    CutWorld() {
        start(rootWith("02", 2, [] { return rt::make<CutTestPage>(); }), false, 2);
    }
    levels::SwipeCutClip* clip() const { return child<levels::SwipeCutClip>("cai"); }
    int cuts() { return traced("sound 02 CutSound "); }
    // A swipe in page coordinates, released, then the trail left to run out.
    void swipe(rt::Point a, rt::Point b, int settle = 12) {
        drag(at(a.x, a.y), at(b.x, b.y), 3);
        steps(settle);
    }
    // A vertical swipe across the picture at page x.
    void cutAcross(double x) { swipe({x, -420}, {x + 4, -180}); }
};

}  // namespace

TEST(SwipeCutClip, FiveValidCutsPlayTheSparkleWhichMovesThePageOn) {
    CutWorld w;
    auto* clip = w.clip();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->canCut);
    EXPECT_FALSE(clip->getChildByName("aline")->visible);
    for (int k = 1; k <= 5; ++k) {
        w.cutAcross(-200 + 80 * k);
        EXPECT_EQ(w.cuts(), k);
        EXPECT_EQ(clip->cutTimes, static_cast<unsigned>(k));
    }
    EXPECT_TRUE(clip->done());
    EXPECT_EQ(clip->contro->items().size(), 0u) << "the controller is destroyed";
    // The sparkle runs on to its frame 27, which moves the page on.
    ASSERT_TRUE(w.untilFrame(2, 40));
    // No further swipe is taken.
    w.cutAcross(-250);
    EXPECT_EQ(w.cuts(), 5);
    EXPECT_EQ(w.frame(), 2);
}

TEST(SwipeCutClip, CountRisesWhenTheTrailEndsAndSwipesDuringTheTrailAreIgnored) {
    CutWorld w;
    auto* clip = w.clip();
    w.drag(w.at(-100, -420), w.at(-96, -180), 3);
    EXPECT_EQ(w.cuts(), 1);
    EXPECT_EQ(clip->cutTimes, 0u) << "counted only when the trail has run";
    EXPECT_FALSE(clip->canCut);
    auto* trail = clip->getChildByName("aline");
    EXPECT_TRUE(trail->visible);
    EXPECT_NEAR(trail->rotation, std::atan2(240, 4) * 180 / M_PI + 90, 1e-6);
    EXPECT_FALSE(w.child("handView")->visible) << "a valid cut hides the hand hint";
    // A whole swipe during the trail: nothing.
    w.drag(w.at(100, -420), w.at(104, -180), 1);
    EXPECT_EQ(w.cuts(), 1);
    // A press during the trail is not recorded: the release after it pairs with the last
    // recorded press (the first swipe's, at x -100).
    w.press(w.at(200, -420));
    w.steps(12);
    EXPECT_EQ(clip->cutTimes, 1u);
    EXPECT_TRUE(clip->canCut);
    EXPECT_FALSE(trail->visible);
    w.release(w.at(-60, -180));
    w.rt.step();
    EXPECT_EQ(w.cuts(), 2);
    ASSERT_TRUE(clip->point1);
    EXPECT_NEAR(clip->point1->x, w.clip()->globalToLocal(w.at(-100, -420)).x, 1e-6);
}

TEST(SwipeCutClip, SwipesThatCutNothingLeaveTheClipReady) {
    CutWorld w;
    auto* clip = w.clip();
    // A tap on the picture, a swipe far above it, a release with no press recorded before.
    w.tap(w.at(0, -300));
    w.swipe({-200, -800}, {200, -780});
    EXPECT_EQ(w.cuts(), 0);
    EXPECT_TRUE(clip->canCut);
    EXPECT_FALSE(clip->getChildByName("aline")->visible);
    EXPECT_EQ(clip->contro->items().size(), 1u);
    // The next swipe is taken at once.
    w.cutAcross(0);
    EXPECT_EQ(w.cuts(), 1);
}

TEST(SwipeCutClip, AReleaseBeforeAnyRecordedPressDoesNothing) {
    World w;
    // The press comes before the clip is on screen.
    w.press({540, 900});
    w.start(World::rootWith("02", 2, [] { return rt::make<CutTestPage>(); }), false, 2);
    w.release({540, 960});
    w.rt.step();
    auto* clip = w.child<levels::SwipeCutClip>("cai");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->point1);
    EXPECT_EQ(w.traced("CutSound"), 0);
}

TEST(SwipeCutClip, ASwipeInsideThePictureIsLengthenedAndCuts) {
    CutWorld w;
    // From page x -100 to 100 along the picture's middle: both ends inside the 560-wide bar;
    // each end moves 200 pixels further out, past both sides.
    w.swipe({-100, -300}, {100, -296});
    EXPECT_EQ(w.cuts(), 1);
    EXPECT_EQ(w.clip()->contro->items().size(), 2u);
}

TEST(SwipeCutClip, OneSwipeThroughTwoPiecesIsOneValidCut) {
    CutWorld w;
    w.swipe({-400, -300}, {400, -300});  // lengthwise: an upper and a lower half
    ASSERT_EQ(w.clip()->contro->items().size(), 2u);
    w.cutAcross(0);  // across both halves
    EXPECT_EQ(w.clip()->contro->items().size(), 4u);
    EXPECT_EQ(w.cuts(), 2);
    EXPECT_EQ(w.clip()->cutTimes, 2u);
}

TEST(SwipeCutClip, AParkedLevelCutsNothingAndALeftPageListensNoMore) {
    CutWorld w;
    w.root->visible = false;  // parked by the host
    w.cutAcross(0);
    EXPECT_EQ(w.cuts(), 0);
    w.root->visible = true;
    w.cutAcross(0);
    EXPECT_EQ(w.cuts(), 1);
    // The level moves on: the page and its clip leave, and their stage listeners with them.
    w.steps(12);
    rt::Point a = w.at(0, -420), b = w.at(4, -180);
    w.root->nextFrame();
    w.rt.step();
    ASSERT_FALSE(w.page());
    w.drag(a, b, 3);
    EXPECT_EQ(w.cuts(), 1);
}

}  // namespace pages_test
