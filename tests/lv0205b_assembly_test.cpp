// The topping pages of levels 03 and 05 played through the pointer on their level roots.
#include <gtest/gtest.h>

#include "levels/assembly/topping_page.h"
#include "pages_test_support.h"

namespace pages_test {
namespace {

using levels::ToppingLevel;
using levels::ToppingPage;

struct ToppingWorld : World {
    ToppingPage* page = nullptr;
    int b = 0;
    int shapingClicks = 0;
    void open(const std::string& module, ToppingLevel level) {
        start(World::rootWith(module, 3, [level] { return levels::makeToppingPage(level); }), false, 3);
        page = World::page<ToppingPage>();
        ASSERT_TRUE(page);
    }
    bool l05() const { return page->level() == ToppingLevel::L05; }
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

TEST(Lv0205bTopping, Level05MakesThreePiecesAndWritesTheirToppings) {
    ToppingWorld w;
    w.open("05", ToppingLevel::L05);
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

TEST(Lv0205bTopping, Level03HidesTheUsedPictureAndShowsToppingsOnThePiece) {
    ToppingWorld w;
    w.open("03", ToppingLevel::L03);
    EXPECT_DOUBLE_EQ(w.child("okBtn")->y, -1400);
    w.makeRice();
    EXPECT_EQ(w.shapingClicks, 0);  // the shaping tap is silent on level 03
    auto pic = [&](int n) { return dynamic_cast<rt::Container*>(w.icon(n))->getChildByName("mc"); };
    // Pulled and dropped off the piece: the picture shows again.
    w.pull(2, w.at(300, -700));
    EXPECT_TRUE(pic(2)->visible);
    w.pull(2, w.centre("shousi"));
    EXPECT_FALSE(pic(2)->visible);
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

}  // namespace
}  // namespace pages_test
