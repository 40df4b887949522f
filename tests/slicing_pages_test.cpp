// Knife-stroke slicing pages: the stroke's flags across presses, the cuts per member and
// their closes, and the lift of level 09's item.
#include <gtest/gtest.h>

#include "levels/common/slicing_pages.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {
namespace {

struct SliceWorld : World {
    SliceWorld(const std::string& module, const std::string& pageName, int frame) {
        start(rootWith(module, frame, levels::recipePage(module, pageName)), false, frame);
        this->module = module;
        rootFrame = frame;
    }
    std::string module;
    int rootFrame;
    levels::KnifeStrokePage* knife() { return page<levels::KnifeStrokePage>(); }
    rt::Point zone(const char* n) {
        auto* h = child<rt::Container>("hit_mc1");
        EXPECT_TRUE(h);
        return h ? centre(*h->getChildByName(n)) : rt::Point{};
    }
    void stroke() { drag(zone("hit1"), zone("hit2"), 5); }
    int knifeCuts() { return traced("sound " + module + " CutSound2 "); }
};

TEST(SlicingPages, StrokeFlagsAcrossPresses) {
    SliceWorld w("08", "SlicingPage", 4);
    auto* k = w.knife();
    ASSERT_TRUE(k);
    // A stroke while the sushi still slides in counts, although the zones are not shown yet.
    EXPECT_FALSE(w.child("hit_mc1")->visible);
    w.stroke();
    EXPECT_EQ(w.frame(), 2);
    EXPECT_EQ(w.knifeCuts(), 1);
    EXPECT_FALSE(k->hbFlag1_1 || k->hbFlag1_2);

    // A tap on a zone without a move touches nothing.
    auto stillTap = [&](rt::Point p) {
        w.moveTo(p);
        w.rt.pointer().down();
        w.rt.pointer().up();
        w.steps(1);
    };
    stillTap(w.zone("hit1"));
    stillTap(w.zone("hit2"));
    EXPECT_FALSE(k->hbFlag1_1 || k->hbFlag1_2);
    EXPECT_EQ(w.frame(), 2);

    // hit1 in one press, hit2 in a later one: the later release cuts, far from the zones.
    rt::Point a = w.zone("hit1"), b = w.zone("hit2");
    w.drag({a.x, a.y - 60}, a, 3);
    EXPECT_TRUE(k->hbFlag1_1);
    EXPECT_FALSE(k->hbFlag1_2);
    EXPECT_EQ(w.frame(), 2);
    w.press({b.x, b.y + 60});
    w.steps(1);
    w.moveTo(b);
    w.steps(1);
    w.release(w.at(-500, 600));
    w.steps(1);
    EXPECT_EQ(w.frame(), 3);
    EXPECT_EQ(w.knifeCuts(), 2);

    // After a cut both flags are clear: resting on one zone of the next cut is not enough.
    w.drag(w.zone("hit1"), w.zone("hit1"), 2);
    EXPECT_EQ(w.frame(), 3);
    // An unpressed move over the zones does nothing.
    w.moveTo(w.zone("hit1"));
    w.moveTo(w.zone("hit2"));
    EXPECT_FALSE(k->hbFlag1_2);
}

TEST(SlicingPages, MembersCutTheirCountsAndClose) {
    struct Case {
        const char* module;
        int rootFrame, cuts;
    } cases[] = {{"06", 3, 6}, {"07", 4, 3}, {"08", 4, 4}, {"11", 2, 3}};
    for (const auto& c : cases) {
        SliceWorld w(c.module, "SlicingPage", c.rootFrame);
        for (int j = 1; j <= c.cuts; ++j) {
            w.stroke();
            ASSERT_EQ(w.frame(), j + 1) << c.module;
        }
        EXPECT_EQ(w.knifeCuts(), c.cuts) << c.module;
        EXPECT_FALSE(w.knife()->strokeArmed());
        // Strokes after the last cut do nothing; the knife stays where it was.
        rt::Node* sb = w.child("sb");
        const rt::Point knifeAt{sb->x, sb->y};
        w.drag(w.at(-300, -450), w.at(-300, -150), 4);
        EXPECT_EQ((rt::Point{sb->x, sb->y}), knifeAt) << c.module;
        EXPECT_EQ(w.knifeCuts(), c.cuts) << c.module;
        ASSERT_TRUE(w.untilRootFrame(c.rootFrame + 1, 60)) << c.module;
    }
}

TEST(SlicingPages, PlaceAndSliceLiftsThenCutsTwice) {
    SliceWorld w("09", "PlaceAndSlicePage", 3);
    auto* page = w.page<levels::PlaceAndSlicePage>();
    ASSERT_TRUE(page);
    // Strokes before the item is placed do nothing.
    w.drag(w.at(-120, -450), w.at(-120, -150), 4);
    EXPECT_EQ(w.frame(), 1);
    ASSERT_TRUE(w.untilFrame(2));
    rt::Node* item = w.child("tool1");
    EXPECT_TRUE(w.child("tip_drag")->visible);
    const rt::Point origin = w.at(item->x, item->y);
    EXPECT_EQ(page->tool1_x, item->x);
    // Released with its y exactly 320: back home.
    w.drag(origin, w.at(item->x, 320), 3);
    EXPECT_EQ(w.frame(), 2);
    EXPECT_EQ(item->y, page->tool1_y);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    w.drag(origin, w.at(item->x, 319), 3);
    EXPECT_EQ(w.frame(), 3);
    EXPECT_TRUE(page->strokeArmed());
    w.stroke();
    w.stroke();
    EXPECT_EQ(w.frame(), 5);
    EXPECT_EQ(w.knifeCuts(), 2);
    ASSERT_TRUE(w.untilRootFrame(4, 60));
}

}  // namespace
}  // namespace pages_test
