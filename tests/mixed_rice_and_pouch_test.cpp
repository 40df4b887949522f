// The assembly pages of level 10 played through the runtime's pointer: the mixed rice page
// (toppings, stirring, the tofu skin's cut) and the pouch filling page (two scoops).
#include <gtest/gtest.h>

#include "levels/assembly/mixed_rice_page.h"
#include "levels/assembly/pouch_filling_page.h"
#include "levels/common/clips.h"
#include "page_test_support.h"

namespace pages_test {

namespace {

// A press at the node's centre, glides that move it by (dx, dy) in stage units, a release.
void dragBy(World& w, rt::Node& n, double dx, double dy) {
    rt::Point a = World::centre(n);
    w.drag(a, {a.x + dx, a.y + dy});
}

struct MixedRice : ::testing::Test {
    World w;
    levels::MixedRicePage* page = nullptr;

    void SetUp() override {
        w.start(World::rootWith("10", 3, [] { return levels::makeMixedRicePage(); }), false, 3);
        page = w.page<levels::MixedRicePage>();
        ASSERT_TRUE(page);
    }
    // Drops topping k (1 ... 3) into the bowl and waits for the page to reach the next drag
    // (or the stirring after the third).
    void dropTopping(int k) {
        ASSERT_TRUE(w.untilFrame(4 * k - 1)) << "topping " << k;
        w.drag(w.centre("tool" + std::to_string(k)), w.centre("mifan"));
        ASSERT_EQ(w.frame(), 4 * k);
        ASSERT_TRUE(w.untilFrame(4 * k + 1));  // the pour ends
        ASSERT_TRUE(w.untilFrame(4 * k + 2));  // the bag slides out
    }
    void stir(int moves) {
        for (int i = 0; i < moves; ++i) w.moveTo(w.at(i % 2 ? 150 : -150, -330));
    }
    void toTheCut() {
        for (int k = 1; k <= 3; ++k) dropTopping(k);
        ASSERT_EQ(w.frame(), levels::MixedRicePage::kStirFrame);
        stir(300);
        ASSERT_TRUE(w.untilFrame(levels::MixedRicePage::kCutFrame));
    }
    rt::Node* zone(const char* name) {
        auto* holder = w.child<rt::Container>("hit_mc1");
        return holder ? holder->getChildByName(name) : nullptr;
    }
};

}  // namespace

TEST_F(MixedRice, BowlSlidesInAndEachToppingMustTouchItsBounds) {
    EXPECT_EQ(w.frame(), 1);
    EXPECT_FALSE(w.child("shan")->visible);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    ASSERT_TRUE(w.untilFrame(3));
    EXPECT_EQ(w.child("mifan")->x, levels::MixedRicePage::kBowlX);
    EXPECT_TRUE(w.child("tip_drag")->visible);
    rt::Node* tool = w.child("tool1");
    EXPECT_EQ(page->tool1InitX, 0);
    EXPECT_EQ(page->tool1InitY, tool->y);

    // Up so that the tool's box ends one unit below the bowl's box: a miss, back home.
    rt::Rect bowl = w.child("mifan")->getBounds(nullptr);
    rt::Rect box = tool->getBounds(nullptr);
    dragBy(w, *tool, 0, bowl.bottom() - box.top() + 1);
    EXPECT_EQ(w.frame(), 3);
    EXPECT_EQ(tool->x, page->tool1InitX);
    EXPECT_EQ(tool->y, page->tool1InitY);
    EXPECT_FALSE(w.child("tip_drag")->visible);  // the press hid it
    EXPECT_TRUE(tool->visible);

    // Two units further up the boxes overlap: the tool is taken and the pour plays.
    dragBy(w, *tool, 0, bowl.bottom() - box.top() - 1);
    EXPECT_EQ(w.frame(), 4);
    // The seaweed pour stops on its frame 15 and moves the page on; the bag then fades out left.
    auto* pour = dynamic_cast<levels::SeaweedPourClip*>(w.page()->getChildByName("instancePour1"));
    ASSERT_TRUE(pour);
    ASSERT_TRUE(w.untilFrame(5, 20));
    ASSERT_TRUE(w.child("cai1"));
    std::shared_ptr<rt::Node> bag = w.child("cai1")->ptr();  // kept past the frame that removes it
    ASSERT_TRUE(w.untilFrame(6, 40));
    EXPECT_EQ(bag->x, levels::MixedRicePage::kCaiOutX);
    EXPECT_EQ(bag->alpha, 0);
}

TEST_F(MixedRice, PourClipsStopOnTheirOwnFrames) {
    dropTopping(1);
    dropTopping(2);
    ASSERT_TRUE(w.untilFrame(11));
    w.drag(w.centre("tool3"), w.centre("mifan"));
    ASSERT_EQ(w.frame(), 12);
    auto* pour = dynamic_cast<levels::SesamePourClip*>(w.page()->getChildByName("instancePour3"));
    ASSERT_TRUE(pour);
    // The page stays while the pour shows its frame 15; its frame 16 moves the page on.
    int last = 0;
    for (int i = 0; i < 40 && w.frame() == 12; ++i) {
        last = pour->currentFrame();
        w.steps(1);
    }
    EXPECT_EQ(w.frame(), 13);
    EXPECT_EQ(last, levels::SesamePourClip::kStopFrame - 1);
    EXPECT_EQ(levels::MushroomPourClip().totalFrames(), 15);
    EXPECT_EQ(levels::SeaweedPourClip().totalFrames(), 15);
}

TEST_F(MixedRice, StirringStepsEveryThirdMoveUntilTheOverlayIsOpaque) {
    for (int k = 1; k <= 3; ++k) dropTopping(k);
    ASSERT_EQ(w.frame(), levels::MixedRicePage::kStirFrame);
    auto* overlay = w.child("mifan_jiao");
    auto* scoop = w.child<rt::Clip>("shaozi");
    auto* zhuan = w.child("zhuan");
    ASSERT_TRUE(overlay && scoop && zhuan);
    EXPECT_EQ(overlay->alpha, 0);
    EXPECT_TRUE(zhuan->visible);

    // Not pressed: the first two moves only hide the arrow.
    stir(2);
    EXPECT_FALSE(zhuan->visible);
    EXPECT_EQ(scoop->currentFrame(), 1);
    EXPECT_EQ(overlay->alpha, 0);
    stir(1);
    EXPECT_EQ(scoop->currentFrame(), 2);
    EXPECT_EQ(w.child<rt::Clip>("jiao2")->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(overlay->alpha, 0.01);

    // Pressed moves, far outside the bowl, stir as well.
    w.press(w.at(-500, 600));
    for (int i = 0; i < 30; ++i) w.moveTo(w.at(i % 2 ? -500 : 500, 600));
    w.release(w.at(0, 600));
    EXPECT_EQ(page->num, 35u);  // the press's and the release's moves count too
    w.steps(1);

    // One move short of the 100th step the overlay is not yet opaque.
    const int left = 300 - static_cast<int>(page->num);
    stir(left - 1);
    EXPECT_TRUE(page->stirring());
    EXPECT_LT(overlay->alpha, 1);
    EXPECT_TRUE(w.child("shaozi")->visible);
    stir(1);
    EXPECT_FALSE(page->stirring());
    EXPECT_EQ(overlay->alpha, 1);
    EXPECT_FALSE(w.child("shaozi")->visible);
    EXPECT_TRUE(w.child("shan")->visible);
    EXPECT_DOUBLE_EQ(dynamic_cast<rt::Container*>(overlay)->getChildByName("jiaoban")->rotation, 400);

    // More moves change nothing; the sparkle's end brings the tofu skin.
    stir(30);
    EXPECT_EQ(page->stirSteps(), 100);
    ASSERT_TRUE(w.untilFrame(15, 60));
    ASSERT_TRUE(w.untilFrame(16, 60));
    EXPECT_EQ(w.child("doupi")->x, levels::MixedRicePage::kSkinX);
}

TEST_F(MixedRice, OneStrokeCutsTheSkinAndTheSecondSparkleMovesTheRoot) {
    toTheCut();
    const int cuts = w.traced("sound 10 CutSound2 ");
    rt::Node* hit1 = zone("hit1");
    rt::Node* hit2 = zone("hit2");
    ASSERT_TRUE(hit1 && hit2);
    rt::Point a = World::centre(*hit1), b = World::centre(*hit2);

    // A stroke over hit1 only: no cut, but its flag stays.
    w.drag({a.x - 60, a.y}, {a.x + 60, a.y}, 4);
    EXPECT_EQ(w.frame(), 16);
    EXPECT_TRUE(page->hbFlag1_1);
    EXPECT_FALSE(page->hbFlag1_2);
    // A later stroke through hit2 only completes the cut at its release.
    w.drag({b.x - 60, b.y}, {b.x + 60, b.y}, 4);
    EXPECT_EQ(w.frame(), 17);
    EXPECT_EQ(w.traced("sound 10 CutSound2 "), cuts + 1);
    EXPECT_FALSE(page->hbFlag1_1);
    EXPECT_FALSE(page->hbFlag1_2);
    EXPECT_FALSE(page->strokeArmed());

    // Further strokes are not heard: the knife stays where the last stroke left it.
    rt::Node* knife = w.child("sb");
    const double kx = knife->x, ky = knife->y;
    w.drag(w.at(-300, -500), w.at(300, -100), 4);
    EXPECT_EQ(knife->x, kx);
    EXPECT_EQ(knife->y, ky);
    EXPECT_EQ(w.traced("sound 10 CutSound2 "), cuts + 1);

    // The root moves on at the sparkle's announcement, not before.
    auto* shan = w.child<levels::BigSparkleClip>("shan");
    ASSERT_TRUE(shan);
    ASSERT_TRUE(w.until([&] { return shan->currentFrame() == levels::BigSparkleClip::kAnnounceFrame - 1; }, 60));
    EXPECT_EQ(w.root->currentFrame(), 3);
    w.steps(1);
    EXPECT_EQ(w.root->currentFrame(), 4);
}

// ---------------------------------------------------------------- pouch filling

namespace {

struct Pouch : ::testing::Test {
    World w;
    void SetUp() override {
        w.start(World::rootWith("10", 4, [] { return levels::makePouchFillingPage(); }), false, 4);
        ASSERT_TRUE(w.page<levels::PouchFillingPage>());
    }
    rt::Point beside() { return w.at(-400, -700); }
};

}  // namespace

TEST_F(Pouch, ScoopsTwoPouchesAndLeavesTheSecondInPlace) {
    EXPECT_FALSE(w.child("doupi")->visible);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    ASSERT_TRUE(w.untilFrame(3));
    EXPECT_EQ(w.child("cai")->x, 0);
    EXPECT_EQ(w.child("tool1")->x, 0);
    EXPECT_TRUE(w.child("tip_drag")->visible);
    auto* tool = w.child<rt::Container>("tool1");
    auto* scoop = w.child<rt::Clip>("shaozi");

    for (int pouch = 1; pouch <= 2; ++pouch) {
        const int drop = pouch == 1 ? 3 : 9;
        ASSERT_TRUE(w.untilFrame(drop)) << "pouch " << pouch;
        EXPECT_TRUE(tool->getChildByName("mc")->visible);
        // Beside the pouch: the contents come back and the scoop waits at x 2000.
        w.drag(w.centre("tool1"), beside());
        EXPECT_EQ(w.frame(), drop);
        EXPECT_TRUE(tool->getChildByName("mc")->visible);
        EXPECT_EQ(scoop->x, levels::kCursorParkX);
        // A new press starts over; this time on the pouch.
        w.press(w.centre("tool1"));
        w.steps(1);
        EXPECT_FALSE(tool->getChildByName("mc")->visible);
        EXPECT_EQ(scoop->currentFrame(), 1);
        w.release(w.centre("cai"));
        w.steps(1);
        EXPECT_EQ(scoop->x, levels::PouchFillingPage::kScoopX);
        EXPECT_EQ(scoop->y, levels::PouchFillingPage::kScoopY);
        EXPECT_EQ(w.frame(), drop);  // on at the scoop's last frame only
        ASSERT_TRUE(w.untilFrame(drop + 1, 30));
        EXPECT_FALSE(w.child("cai")->visible);
        EXPECT_TRUE(w.child("doupi")->visible);
        // Until the next pouch is offered, a press on the container does nothing.
        w.press(World::centre(*tool));
        w.steps(1);
        EXPECT_EQ(scoop->x, levels::PouchFillingPage::kScoopX);
        w.release(w.centre("cai"));
        w.steps(1);
    }
    // The second sparkle ends the page with the filled pouch at x 0.
    ASSERT_TRUE(w.untilFrame(11, 60));
    rt::Node* filled = w.child("doupi");
    EXPECT_EQ(filled->x, 0);
    EXPECT_EQ(filled->alpha, 1);
    EXPECT_TRUE(filled->visible);
    EXPECT_EQ(w.root->currentFrame(), 4);
    ASSERT_TRUE(w.untilRootFrame(5, 40));
}

TEST_F(Pouch, SecondPouchAndContainerComeBackFromTheRightShown) {
    ASSERT_TRUE(w.untilFrame(3));
    w.drag(w.centre("tool1"), w.centre("cai"));
    ASSERT_TRUE(w.untilFrame(7, 200));
    rt::Node* cai = w.child("cai");
    EXPECT_TRUE(cai->visible);
    EXPECT_EQ(cai->alpha, 1);
    EXPECT_GT(cai->x, 500);
    ASSERT_TRUE(w.untilFrame(8, 60));
    auto* tool = w.child<rt::Container>("tool1");
    EXPECT_EQ(tool->alpha, 1);
    EXPECT_GT(tool->x, 500);
    EXPECT_TRUE(tool->getChildByName("mc")->visible);
    EXPECT_EQ(w.child("doupi")->alpha, 0);  // the first filled pouch slid out
}

}  // namespace pages_test
