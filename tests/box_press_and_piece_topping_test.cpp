// The assembly pages of level 11 played through the runtime's pointer: the box press page
// (five layers in a fixed order, the lid, the unmoulding tap) and the piece topping page (the
// scrolling strip, toppings pulled onto the four pieces, OK writing piArr).
#include <gtest/gtest.h>

#include "kit/gesture_cue.h"
#include "levels/assembly/box_press_page.h"
#include "levels/assembly/piece_topping_page.h"
#include "levels/common/clips.h"
#include "levels/common/texts.h"
#include "page_test_support.h"

namespace pages_test {

namespace {

struct BoxPress : ::testing::Test {
    World w;
    levels::BoxPressPage* page = nullptr;
    void SetUp() override {
        w.start(World::rootWith("11", 1, [] { return levels::makeBoxPressPage(); }));
        page = w.page<levels::BoxPressPage>();
        ASSERT_TRUE(page);
    }
    int layers() { return w.child<rt::Clip>("hefan")->currentFrame() - 1; }
    // The one container in view (at x 0), by number; 0 when none.
    int toolInView() {
        int found = 0;
        for (int k = 1; k <= 4; ++k) {
            rt::Node* t = w.child("tool" + std::to_string(k));
            if (t && t->x == 0 && t->alpha > 0) {
                EXPECT_EQ(found, 0) << "two containers in view";
                found = k;
            }
        }
        return found;
    }
    // Plays the drop of the frame: the container's contents onto the mould.
    void dropOnMould(int tool) { w.drag(w.centre("tool" + std::to_string(tool)), w.centre("hezi")); }
    void toTheLid() {
        const int drops[5][2] = {{3, 1}, {6, 2}, {9, 1}, {12, 3}, {15, 4}};
        for (auto [frame, tool] : drops) {
            ASSERT_TRUE(w.untilFrame(frame)) << "frame " << frame;
            ASSERT_EQ(toolInView(), tool) << "frame " << frame;
            dropOnMould(tool);
        }
        ASSERT_TRUE(w.untilFrame(17));
    }
};

}  // namespace

TEST_F(BoxPress, FiveLayersInTheFixedOrderFillTheMould) {
    EXPECT_FALSE(w.child("shan")->visible);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    EXPECT_EQ(layers(), 0);
    const int drops[5][2] = {{3, 1}, {6, 2}, {9, 1}, {12, 3}, {15, 4}};  // frame, container
    for (int i = 0; i < 5; ++i) {
        auto [frame, tool] = drops[i];
        ASSERT_TRUE(w.untilFrame(frame)) << "frame " << frame;
        EXPECT_EQ(toolInView(), tool) << "frame " << frame;
        EXPECT_TRUE(w.child("tip_drag")->visible);
        EXPECT_EQ(layers(), i);
        dropOnMould(tool);
        if (tool == 1) {
            // The scoop plays at its fixed spot; the layer comes with the page's next frame.
            auto* scoop = w.child<rt::Clip>("shaozi");
            EXPECT_EQ(scoop->x, levels::BoxPressPage::kScoopX);
            EXPECT_EQ(scoop->y, levels::BoxPressPage::kScoopY);
            EXPECT_EQ(w.frame(), frame);
            EXPECT_EQ(layers(), i);
            ASSERT_TRUE(w.untilFrame(frame + 1, 20));
            EXPECT_EQ(scoop->currentFrame(), scoop->totalFrames());
            EXPECT_EQ(scoop->totalFrames(), 12);
        } else {
            // A filling adds its layer and moves the page on at the drop.
            EXPECT_EQ(w.frame(), frame + 1);
            EXPECT_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
        }
        EXPECT_EQ(layers(), i + 1);
    }
    EXPECT_EQ(w.child<rt::Clip>("hefan")->currentFrame(), 6);
}

TEST_F(BoxPress, MissedDropsPutTheContentsBackAndTheRiceComesBackShown) {
    ASSERT_TRUE(w.untilFrame(3));
    dropOnMould(1);
    ASSERT_TRUE(w.untilFrame(6, 200));
    auto* tool2 = w.child<rt::Container>("tool2");
    auto* cursor = w.child<rt::Clip>("cai_mouse");
    // Held: the cursor shows the first filling and the contents hide.
    w.press(w.centre("tool2"));
    w.steps(1);
    EXPECT_FALSE(tool2->getChildByName("mc")->visible);
    EXPECT_EQ(cursor->currentFrame(), 1);
    // Released beside the mould: the contents are back and the cursor parked.
    w.release(w.at(-400, 0));
    w.steps(1);
    EXPECT_EQ(w.frame(), 6);
    EXPECT_TRUE(tool2->getChildByName("mc")->visible);
    EXPECT_EQ(cursor->x, levels::kCursorParkX);
    EXPECT_EQ(layers(), 1);
    // A new press starts over.
    dropOnMould(2);
    EXPECT_EQ(w.frame(), 7);
    EXPECT_EQ(layers(), 2);

    // The rice container comes back from x 1050, opaque and full.
    ASSERT_TRUE(w.untilFrame(8, 60));
    auto* tool1 = w.child<rt::Container>("tool1");
    EXPECT_EQ(tool1->x, levels::BoxPressPage::kToolStartX);
    EXPECT_EQ(tool1->alpha, 1);
    EXPECT_TRUE(tool1->getChildByName("mc")->visible);
    ASSERT_TRUE(w.untilFrame(9, 60));
    EXPECT_EQ(tool1->x, 0);
}

TEST_F(BoxPress, TheMouldTakesItsTapOnlyAfterTheLidAndTheSparkleEndsThePageOnce) {
    toTheLid();
    // During the press the mould does not answer.
    ASSERT_TRUE(w.untilFrame(18, 60));
    w.tap(w.centre("hezi"));
    EXPECT_EQ(w.frame(), 18);
    ASSERT_TRUE(w.untilFrame(19, 60));
    w.tap(w.centre("hezi"));
    EXPECT_EQ(w.frame(), 19);
    ASSERT_TRUE(w.untilFrame(20, 60));
    rt::Node* block = w.child("fan");
    EXPECT_EQ(block->alpha, 0);
    const double y0 = block->y;

    w.tap(w.centre("hezi"));
    w.steps(15);
    EXPECT_GT(block->alpha, 0);
    EXPECT_LT(block->y, y0);
    EXPECT_LT(w.child("hezi")->alpha, 1);
    EXPECT_LT(w.child("hefan")->alpha, 1);
    // A second tap does not start again.
    w.tap(w.centre("hezi"));
    ASSERT_TRUE(w.untilFrame(21, 30));
    EXPECT_DOUBLE_EQ(block->y, y0 - levels::BoxPressPage::kBlockRise);
    EXPECT_EQ(block->alpha, 1);
    EXPECT_EQ(w.child("hezi")->alpha, 0);
    EXPECT_EQ(w.child("hefan")->alpha, 0);
    EXPECT_TRUE(w.child("shan")->visible);

    ASSERT_TRUE(w.untilFrame(22, 60));
    // A later announcement is not heard any more.
    w.child("shan")->dispatch(levels::kShanOver);
    EXPECT_EQ(w.frame(), 22);
    ASSERT_TRUE(w.untilRootFrame(2, 60));
}

// ---------------------------------------------------------------- piece topping

namespace {

struct PieceTopping : ::testing::Test {
    World w;
    levels::PieceToppingPage* page = nullptr;
    void SetUp() override {
        w.start(World::rootWith("11", 3, levels::recipePage("11", "PieceToppingPage")), false, 3);
        page = w.page<levels::PieceToppingPage>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(w.untilFrame(3));
        ASSERT_TRUE(w.until([&] { return !rt::tweens().isTweening(*w.child("tool1")); }));
    }
    rt::Container* icons() {
        return dynamic_cast<rt::Container*>(w.child<rt::Container>("tool1")->getChildByName("icons"));
    }
    rt::Node* icon(int n) { return icons()->getChildByName("c" + std::to_string(n)); }
    rt::Clip* layer(int k) {
        auto* piece = w.child<rt::Container>("shousi")->getChildByName("ss" + std::to_string(k));
        return dynamic_cast<rt::Clip*>(dynamic_cast<rt::Container*>(piece)->getChildByName("cai"));
    }
    // Presses icon n, pulls it up and releases at `to`.
    void pull(int n, rt::Point to) { w.drag(World::centre(*icon(n)), to, 8); }
    void pullOnto(int n, int piece) { pull(n, World::centre(*layer(piece))); }
    rt::Node* ok() { return w.child("okBtn"); }
};

}  // namespace

TEST_F(PieceTopping, ArrivesEmptyWithTheStripInAndOkParked) {
    EXPECT_EQ(w.child("shousi")->x, levels::PieceToppingPage::kHolderX);
    EXPECT_EQ(w.child("tool1")->x, levels::PieceToppingPage::kStripInX);
    EXPECT_EQ(ok()->y, levels::kOkParkY);
    EXPECT_EQ(page->completeNum, 0u);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(layer(k)->visible) << k;
    EXPECT_EQ(icons()->numChildren(), static_cast<size_t>(levels::kPieceToppings));
    // Pressed while parked (off-screen) it cannot be reached.
    w.tap(w.at(0, -836));
    EXPECT_EQ(w.frame(), 3);
}

TEST_F(PieceTopping, SidewaysBelowTheLineOnlyScrollsWithinItsBounds) {
    rt::Point a = World::centre(*icon(2));
    w.drag(a, {a.x - 3000, a.y}, 6);
    EXPECT_EQ(icons()->x, levels::PieceToppingPage::kStripBound);
    EXPECT_EQ(icons()->y, 0);
    EXPECT_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
    rt::Point b = World::centre(*w.child("tool1"));
    w.drag(b, {b.x + 5000, b.y + 40}, 6);
    EXPECT_EQ(icons()->x, 0);
    EXPECT_EQ(icons()->y, 0);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(layer(k)->visible) << k;
    EXPECT_EQ(page->completeNum, 0u);
}

TEST_F(PieceTopping, APullCarriesTheToppingAndTheHolderNone) {
    EXPECT_TRUE(w.child("tip_drag")->visible);
    auto* cursor = w.child<rt::Clip>("cai_mouse");
    w.press(World::centre(*icon(3)));
    w.steps(1);
    w.moveTo(w.at(-200, 480));  // still below the line
    EXPECT_EQ(cursor->x, levels::kCursorParkX);
    w.moveTo(w.at(-200, 469));
    EXPECT_EQ(cursor->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(cursor->x, -200);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    w.release(w.at(-200, 100));  // over no piece
    w.steps(1);
    EXPECT_EQ(cursor->x, levels::kCursorParkX);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(layer(k)->visible) << k;

    // A press on the board beside the icons carries nothing up to a piece.
    rt::Point board = w.at(500, 680);
    w.drag(board, World::centre(*layer(1)), 8);
    EXPECT_EQ(cursor->x, levels::kCursorParkX);
    EXPECT_FALSE(layer(1)->visible);
    EXPECT_EQ(page->completeNum, 0u);
}

TEST_F(PieceTopping, BetweenTwoPiecesTheLowerNumberedTakesIt) {
    rt::Rect a = layer(2)->getBounds(nullptr), b = layer(3)->getBounds(nullptr);
    rt::Point between{(a.right() + b.left()) / 2, a.center().y};
    pull(5, between);
    EXPECT_TRUE(layer(2)->visible);
    EXPECT_EQ(layer(2)->currentFrame(), 5);
    EXPECT_FALSE(layer(3)->visible);
    EXPECT_EQ(page->completeNum, 1u);
}

TEST_F(PieceTopping, OkComesWithTheFourthPieceAndRecordsWhatEachShows) {
    pullOnto(1, 1);
    pullOnto(2, 2);
    pullOnto(3, 3);
    pullOnto(4, 2);  // replaces the second piece's topping
    w.steps(40);
    EXPECT_EQ(page->completeNum, 3u);
    EXPECT_EQ(ok()->y, levels::kOkParkY);
    EXPECT_EQ(layer(2)->currentFrame(), 4);
    // The strip scrolled to its end, the last topping onto the fourth piece.
    rt::Point s = World::centre(*w.child("tool1"));
    w.drag(s, {s.x - 2000, s.y}, 6);
    pullOnto(8, 4);
    EXPECT_EQ(page->completeNum, 4u);
    ASSERT_TRUE(w.until([&] { return ok()->y == levels::kOkShowY; }, 40));
    // Changed once more before OK: the record takes what shows at the press.
    pullOnto(7, 1);
    EXPECT_EQ(page->completeNum, 4u);

    const auto before = w.root->piArr;
    ASSERT_EQ(*before, (std::vector<int>{1, 1, 1, 1}));
    w.tap(World::centre(*ok()));
    EXPECT_EQ(w.root->piArr, before);  // the same list, overwritten in place
    EXPECT_EQ(*w.root->piArr, (std::vector<int>{7, 4, 3, 8}));
    // After OK the strip and the button are no longer heard.
    pullOnto(1, 1);
    EXPECT_EQ(layer(1)->currentFrame(), 7);
    ASSERT_TRUE(w.until([&] { return ok()->y == levels::kOkParkY; }, 40));
    EXPECT_EQ(w.root->currentFrame(), 3);
    ASSERT_TRUE(w.untilRootFrame(4, 60));
}

// Which cue shows, and whether the pull cue starts on a topping card and the glide stays on
// the stage.
TEST_F(PieceTopping, OneCueAtATimeOnTheStage) {
    auto* pullCue = dynamic_cast<kit::GestureCue*>(w.child("tip_drag"));
    auto* scrollCue = dynamic_cast<kit::GestureCue*>(w.child("instanceScrollCue"));
    ASSERT_TRUE(pullCue && scrollCue);
    auto expectPull = [&](const char* when) {
        EXPECT_TRUE(pullCue->visible) << when;
        EXPECT_FALSE(scrollCue->visible) << when;
        const rt::Point tail = pullCue->localToGlobal(pullCue->from());
        bool onCard = false;
        for (const auto& icon : icons()->children()) onCard = onCard || icon->getBounds(nullptr).contains(tail);
        EXPECT_TRUE(onCard) << when << ": the pull cue starts between the cards";
    };
    expectPull("at the start");
    pullOnto(1, 1);
    expectPull("one piece topped");
    pullOnto(2, 2);
    // Half the pieces topped: the toppings out of view are shown the way to.
    EXPECT_FALSE(pullCue->visible);
    ASSERT_TRUE(scrollCue->visible);
    const rt::Rect stage{0, 0, double(w.rt.stage().stageWidth), double(w.rt.stage().stageHeight)};
    const rt::Rect b = scrollCue->getBounds(nullptr);
    EXPECT_TRUE(b.x >= stage.x && b.right() <= stage.right() && b.bottom() <= stage.bottom()) << "off the stage";
    EXPECT_LT(scrollCue->localToGlobal(scrollCue->to()).x, scrollCue->localToGlobal(scrollCue->from()).x);
    const rt::Point s = w.at(400, 560);  // on the strip, below the pull line
    w.drag(s, {s.x - 200, s.y}, 6);
    ASSERT_LT(icons()->x, 0);
    EXPECT_TRUE(scrollCue->visible) << "more toppings still out of view";
    w.drag(s, {s.x - 2000, s.y}, 6);
    ASSERT_EQ(icons()->x, levels::PieceToppingPage::kStripBound);
    expectPull("the strip at its end");
    w.drag(s, {s.x + 600, s.y}, 6);
    expectPull("the strip seen to its end");
}

TEST_F(PieceTopping, OnceEveryPieceHasATopping) {
    for (int k = 1; k <= 3; ++k) pullOnto(k, k);
    EXPECT_FALSE(w.child("instanceTapCue"));
    EXPECT_TRUE(w.child("tip_drag")->visible || w.child("instanceScrollCue")->visible);
    pullOnto(4, 4);
    // The cue and the caption go to OK where it comes to rest; the pull cues go.
    auto* cue = dynamic_cast<rt::Container*>(w.child("instanceTapCue"));
    ASSERT_TRUE(cue && cue->numChildren() > 0);
    EXPECT_EQ(cue->getChildAt(0)->x, ok()->x);
    EXPECT_EQ(cue->getChildAt(0)->y, levels::kOkShowY);
    auto* caption = w.child<rt::Container>("instanceTapCaption");
    ASSERT_TRUE(caption && caption->numChildren() > 0);
    auto* text = dynamic_cast<rt::TextNode*>(caption->getChildAt(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, levels::texts::kAllToppedTapOk.en);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    EXPECT_FALSE(w.child("instanceScrollCue")->visible);
    ASSERT_TRUE(w.until([&] { return ok()->y == levels::kOkShowY; }, 40));
    w.tap(World::centre(*ok()));
    EXPECT_FALSE(w.child("instanceTapCue"));
    EXPECT_FALSE(w.child("instanceTapCaption"));
}

TEST_F(PieceTopping, TheSameToppingOnEveryPiece) {
    for (int k = 1; k <= 4; ++k) pullOnto(6, k);
    EXPECT_EQ(page->completeNum, 4u);
    ASSERT_TRUE(w.until([&] { return ok()->y == levels::kOkShowY; }, 40));
    w.tap(World::centre(*ok()));
    EXPECT_EQ(*w.root->piArr, (std::vector<int>{6, 6, 6, 6}));
}

}  // namespace pages_test
