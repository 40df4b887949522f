// The topping pages of levels 03 and 05 played through the pointer on their level roots.
#include <gtest/gtest.h>

#include "kit/gesture_cue.h"
#include "levels/assembly/topping_page.h"
#include "levels/common/texts.h"
#include "page_test_support.h"

namespace pages_test {
namespace {

using levels::ToppingPage;

struct ToppingWorld : World {
    ToppingPage* page = nullptr;
    int b = 0;
    int shapingClicks = 0;
    void open(const std::string& module) {
        start(World::rootWith(module, 3, levels::recipePage(module, "ToppingPage")), false, 3);
        page = World::page<ToppingPage>();
        ASSERT_TRUE(page);
    }
    bool l05() const { return page->member().fishPlate; }
    rt::Node* holder() const { return child(l05() ? "tool3" : "tool2"); }
    rt::Node* icon(int n) const {
        auto* icons = dynamic_cast<rt::Container*>(holder())->child<rt::Container>("icons");
        return icons->getChildByName("c" + std::to_string(n));
    }
    bool settled(const std::string& name) {
        rt::Node* n = child(name);
        return n && !rt::tweens().isTweening(*n);
    }
    // Scoop, shaping tap (and the plate): up to the frame where the strip opens.
    void makeRice() {
        ASSERT_TRUE(untilFrame(b + 2, 200));
        drag(centre("tool1"), centre("anban"));
        ASSERT_TRUE(untilFrame(b + 4, 90));
        ASSERT_TRUE(until([&] { return settled("tool1"); }, 60));
        int before = traced("ClickSound ");
        tap(centre("shousi"));
        shapingClicks = traced("ClickSound ") - before;
        ASSERT_EQ(frame(), b + 5);
        if (l05()) {
            ASSERT_TRUE(untilFrame(b + 6, 60));
            drag(centre("tool2"), centre("shousi"));
            ASSERT_TRUE(untilFrame(b + 7, 60));
        }
        ASSERT_TRUE(untilFrame(b + (l05() ? 8 : 6), 60));
        ASSERT_TRUE(until([&] { return settled(l05() ? "tool3" : "tool2"); }, 60));
        steps(30);  // the strip back at x 0
    }
    // Pulls icon n above the line and drops it at `to`.
    void pull(int n, rt::Point to) {
        rt::Point a = centre(*icon(n));
        press(a);
        rt.step();
        moveTo({a.x, a.y - 80});
        rt.step();
        moveTo({a.x, at(0, 300).y});
        rt.step();
        moveTo(to);
        rt.step();
        release(to);
        rt.step();
    }
    void confirm() {
        steps(35);
        tap(centre("okBtn"));
        int next = b + (l05() ? 9 : 7);
        ASSERT_TRUE(untilFrame(next, 60));
        b += page->cycle();
    }
};

TEST(ToppingPage, Level05MakesThreePiecesAndWritesTheirToppings) {
    ToppingWorld w;
    w.open("05");
    rt::Node* ok = w.child("okBtn");
    EXPECT_DOUBLE_EQ(ok->y, -1350);

    // A scoop released off the board: contents back, the scoop parked, a new press starts over.
    ASSERT_TRUE(w.untilFrame(2, 60));
    auto* tool1 = w.child<rt::Container>("tool1");
    w.drag(w.centre("tool1"), w.at(400, 300));
    EXPECT_TRUE(tool1->getChildByName("mc")->visible);
    EXPECT_DOUBLE_EQ(w.child("shaozi")->x, levels::kCursorParkX);
    EXPECT_EQ(w.frame(), 2);
    // A plate drop that misses steps the plate back.
    w.makeRice();
    EXPECT_EQ(w.shapingClicks, 1);
    auto* plate = w.child<rt::Clip>("tool2");
    EXPECT_EQ(plate->currentFrame(), 2);
    EXPECT_EQ(w.child<rt::Clip>("shousi")->currentFrame(), 3);

    // Scrolling below the line only scrolls, within its limits; nothing is recorded.
    rt::Point a = World::centre(*w.icon(2));
    w.drag(a, {a.x - 900, a.y}, 6);
    auto* icons = dynamic_cast<rt::Container*>(w.holder())->child<rt::Container>("icons");
    EXPECT_DOUBLE_EQ(icons->x, -650);
    EXPECT_DOUBLE_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
    w.drag(World::centre(*w.icon(4)), {World::centre(*w.icon(4)).x + 2000, a.y}, 6);
    EXPECT_DOUBLE_EQ(icons->x, 0);
    // A pull released off the piece records nothing; OK stays parked.
    w.pull(3, w.at(300, -700));
    w.steps(35);
    EXPECT_DOUBLE_EQ(ok->y, -1350);
    EXPECT_EQ(w.page->shousiType, 0u);
    // Two drops: the piece shows the second, OK records the second.
    w.pull(1, w.centre("shousi"));
    w.pull(3, w.centre("shousi"));
    auto* layer = w.child<rt::Container>("shousi")->child<rt::Clip>("cai");
    EXPECT_TRUE(layer->visible);
    EXPECT_EQ(layer->currentFrame(), 3);
    w.confirm();
    EXPECT_EQ((*w.root->piArr)[0], 3);

    // A missed plate drop moves the plate back one frame.
    ASSERT_TRUE(w.untilFrame(w.b + 2, 200));
    w.drag(w.centre("tool1"), w.centre("anban"));
    ASSERT_TRUE(w.untilFrame(w.b + 4, 90));
    ASSERT_TRUE(w.until([&] { return w.settled("tool1"); }, 60));
    w.tap(w.centre("shousi"));
    ASSERT_TRUE(w.untilFrame(w.b + 6, 60));
    w.drag(w.centre("tool2"), w.at(400, -900));
    EXPECT_EQ(plate->currentFrame(), 2);
    w.drag(w.centre("tool2"), w.centre("shousi"));
    EXPECT_EQ(plate->currentFrame(), 3);
    ASSERT_TRUE(w.untilFrame(w.b + 8, 90));
    ASSERT_TRUE(w.until([&] { return w.settled("tool3"); }, 60));
    w.steps(30);
    w.pull(2, w.centre("shousi"));
    w.confirm();
    w.makeRice();
    EXPECT_EQ(plate->currentFrame(), 4);
    w.pull(4, w.centre("shousi"));
    w.confirm();
    ASSERT_TRUE(w.untilRootFrame(4, 120));
    EXPECT_EQ(*w.root->piArr, (std::vector<int>{3, 2, 4}));
}

TEST(ToppingPage, Level03HidesTheUsedPictureAndShowsToppingsOnThePiece) {
    ToppingWorld w;
    w.open("03");
    EXPECT_DOUBLE_EQ(w.child("okBtn")->y, -1400);
    w.makeRice();
    EXPECT_EQ(w.shapingClicks, 0);  // the shaping tap is silent on level 03
    auto pic = [&](int n) { return dynamic_cast<rt::Container*>(w.icon(n))->getChildByName("mc"); };
    // A card without its picture shows an empty dish, never a blank card.
    auto dish = [&](int n) { return dynamic_cast<rt::Container*>(w.icon(n))->getChildByName("instanceUsed"); };
    ASSERT_TRUE(dish(2));
    EXPECT_FALSE(dish(2)->visible);
    // Pulled and dropped off the piece: the picture shows again.
    w.pull(2, w.at(300, -700));
    EXPECT_TRUE(pic(2)->visible);
    EXPECT_FALSE(dish(2)->visible);
    w.pull(2, w.centre("shousi"));
    EXPECT_FALSE(pic(2)->visible);
    EXPECT_TRUE(dish(2)->visible);
    EXPECT_EQ(w.child<rt::Clip>("shousi")->currentFrame(), 4);
    w.confirm();
    w.makeRice();
    // Used before, still without its picture, and it can be pulled again.
    EXPECT_FALSE(pic(2)->visible);
    w.pull(2, w.centre("shousi"));
    w.confirm();
    w.makeRice();
    w.pull(1, w.centre("shousi"));
    w.confirm();
    ASSERT_TRUE(w.untilRootFrame(4, 120));
    EXPECT_EQ(*w.root->piArr, (std::vector<int>{2, 2, 1}));
}

TEST(ToppingPage, ThePullCueStartsOnACardAndOnceThePieceHasItsToppingTheCueAndCaptionGoToOk) {
    for (const char* module : {"03", "05"}) {
        SCOPED_TRACE(module);
        ToppingWorld w;
        w.open(module);
        w.makeRice();
        EXPECT_FALSE(w.child("instanceTapCue")) << "no tap is due while a topping is to be pulled";
        // The pull cue starts on a topping card.
        auto* pullCue = dynamic_cast<kit::GestureCue*>(w.child("tip_drag"));
        ASSERT_TRUE(pullCue && pullCue->visible);
        const rt::Point tail = pullCue->localToGlobal(pullCue->from());
        bool onCard = false;
        for (int n = 1; n <= w.page->toppings(); ++n) onCard = onCard || w.icon(n)->getBounds(nullptr).contains(tail);
        EXPECT_TRUE(onCard) << "the pull cue starts between the cards";
        w.pull(2, w.centre("shousi"));
        auto* cue = dynamic_cast<rt::Container*>(w.child("instanceTapCue"));
        ASSERT_TRUE(cue && cue->numChildren() > 0);
        rt::Node* ok = w.child("okBtn");
        EXPECT_EQ(cue->getChildAt(0)->x, ok->x);
        EXPECT_EQ(cue->getChildAt(0)->y, levels::kOkShowY) << "on OK's resting place";
        EXPECT_EQ(wordsBelow(w.child("instanceTapCaption")), levels::texts::kToppedTapOk.en);
        for (const auto& title : w.page->children())
            if (title->name.rfind("instanceTitle", 0) == 0) EXPECT_FALSE(title->visible) << title->name;
        w.confirm();
        EXPECT_FALSE(w.child("instanceTapCue"));
        EXPECT_FALSE(w.child("instanceTapCaption"));
    }
}

}  // namespace
}  // namespace pages_test

// ---------------------------------------------------------------- level 04 wrapper roll

#include "levels/assembly/wrapper_roll_page.h"
#include "levels/common/clips.h"

namespace pages_test {
namespace {

// Stands in for the rice painting: a one-shot clip that moves the page on when it ends.
rt::NodePtr paintingDouble() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(10);
    return rt::make<levels::PourClip>(d);
}

void rawTap(World& w, rt::Point p) {
    w.moveTo(p);
    w.rt.pointer().down();
    w.rt.pointer().up();
    w.rt.step();
}

TEST(WrapperRollPage, ChoosesTheWrapperByTapPaintsFillsAndRolls) {
    World w;
    w.start(World::rootWith("04", 3, [] { return levels::makeWrapperRollPage(paintingDouble); }), false, 3);
    auto* page = w.page<levels::WrapperRollPage>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(w.child("zicai")->visible);
    ASSERT_TRUE(w.untilFrame(2, 60));
    rt::Node* ok = w.child("okBtn");
    EXPECT_DOUBLE_EQ(ok->y, -1400);
    auto* holder = w.child<rt::Container>("tool1");
    auto* icons = holder->child<rt::Container>("icons");
    auto icon = [&](int n) { return World::centre(*icons->getChildByName("t" + std::to_string(n))); };
    // A press followed by a move, however small, scrolls and never chooses; the strip stays
    // within -266 ... 0 and on its line.
    rt::Point a = icon(3);
    w.drag(a, {a.x + 1, a.y}, 1);
    EXPECT_EQ(w.root->piNum, 2u);
    w.drag(a, {a.x - 800, a.y + 200}, 4);
    EXPECT_DOUBLE_EQ(icons->x, levels::WrapperRollPage::kStripBound);
    EXPECT_DOUBLE_EQ(icons->y, 0);
    w.drag(icon(1), {icon(1).x + 900, icon(1).y}, 4);
    EXPECT_DOUBLE_EQ(icons->x, 0);
    w.steps(30);
    EXPECT_DOUBLE_EQ(ok->y, -1400);
    // t3 then t1: the last tap counts.
    rawTap(w, icon(3));
    EXPECT_EQ(w.root->piNum, 3u);
    EXPECT_TRUE(w.child("zicai")->visible);
    EXPECT_NEAR(w.child("zicai")->alpha, 0.5, 0.05);
    rawTap(w, icon(1));
    EXPECT_EQ(w.root->piNum, 1u);
    EXPECT_EQ(w.child<rt::Clip>("zicai")->currentFrame(), 1);
    rawTap(w, w.at(0, -300));  // off the strip: nothing
    EXPECT_EQ(w.root->piNum, 1u);
    w.steps(30);
    EXPECT_DOUBLE_EQ(ok->y, levels::kOkShowY);
    int clicks = w.traced("ClickSound ");
    w.tap(World::centre(*ok));
    EXPECT_EQ(w.traced("ClickSound "), clicks + 1);
    EXPECT_EQ(w.frame(), 3);
    rawTap(w, icon(2));  // the strip takes no presses any more
    EXPECT_EQ(w.root->piNum, 1u);

    // The bowl, the painting, three fillings (one miss first).
    ASSERT_TRUE(w.untilFrame(5, 90));
    w.tap(w.centre("tool2"));
    ASSERT_EQ(w.frame(), 6);
    EXPECT_TRUE(w.child("hand")->visible);
    w.tap(w.at(0, -300));
    EXPECT_FALSE(w.child("hand")->visible);
    ASSERT_TRUE(w.untilFrame(9, 120)) << w.frame();
    w.drag(w.centre("tool3"), w.at(400, -900));
    EXPECT_TRUE(w.child<rt::Container>("tool3")->getChildByName("mc")->visible);
    EXPECT_DOUBLE_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.untilFrame(9 + 3 * i, 120)) << i;
        EXPECT_EQ(w.child<rt::Clip>("tip_drag")->currentFrame() >= 2, true);
        w.drag(w.centre("tool" + std::to_string(3 + i)), w.centre("match_mc"));
        EXPECT_EQ(w.frame(), 10 + 3 * i);
    }
    ASSERT_TRUE(w.untilFrame(17, 90));
    w.tap(w.at(0, 0));
    EXPECT_GT(w.frame(), 17);
    EXPECT_EQ(w.child<rt::Clip>("juan")->currentFrame(), 1);
    ASSERT_TRUE(w.untilRootFrame(4, 60));
}

}  // namespace
}  // namespace pages_test

// ---------------------------------------------------------------- leaving mid-gesture

namespace pages_test {
namespace {

// A restart while a strip pull or a scoop drag is under way: the page goes with its listeners
// on the display root, and the rest of the gesture touches nothing of it.
TEST(ToppingPage, ARestartInTheMiddleOfAPullEndsTheGestureWithThePage) {
    ToppingWorld w;
    w.open("05");
    w.makeRice();
    rt::Point a = World::centre(*w.icon(1));
    const rt::Point piece = w.centre("shousi");
    w.press(a);
    w.rt.step();
    w.moveTo({a.x, w.at(0, 300).y});
    w.rt.step();
    w.root->restart();
    w.rt.step();
    w.moveTo(piece);
    w.release(piece);
    w.steps(3);
    EXPECT_EQ(w.root->currentFrame(), 1);
    EXPECT_EQ(*w.root->piArr, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace pages_test
