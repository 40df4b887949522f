// Level 01 scenario tests: the root's language rule, restart and running alone, the page
// chain's events, the sauce step and serving plate, and the edge cases of the make pages.
#include <gtest/gtest.h>

#include "kit/dark_scene.h"
#include "kit/gesture_cue.h"
#include "level01_test_support.h"

namespace level01_test {
namespace {

using namespace levels::l01;

int countSounds(rt::Runtime& rt, const std::string& id, size_t from = 0) {
    int n = 0;
    const auto& ls = rt.trace().lines();
    for (size_t i = from; i < ls.size(); ++i)
        if (ls[i].find(" sound 01 " + id + " ") != std::string::npos) ++n;
    return n;
}

// Shows make page k directly (the clip's one-frame steps are what the chain uses).
void showPage(World& w, int k) {
    w.root->gameMc()->gotoAndStop(k);
    w.rt.step();
}

// ---------------------------------------------------------------- root

TEST(Level01Root, OnlyTheTwoExactChineseCodesGiveTheChineseArt) {
    struct Case {
        const char* code;
        int frame;
    };
    for (Case c : {Case{"zh-CN", 2}, Case{"zh_Hans", 2}, Case{"zh_CN", 1}, Case{"zh-Hans", 1}, Case{"zh", 1},
                   Case{"en", 1}, Case{"", 1}}) {
        World w(c.code);
        w.start();
        EXPECT_EQ(w.root->zyFlag, c.frame) << c.code;
        EXPECT_EQ(w.root->child<rt::Clip>("title")->currentFrame(), c.frame) << c.code;
        // The sauce label of root frame 2 follows the same rule.
        w.root->gotoAndStop(2);
        w.rt.step();
        EXPECT_EQ(w.root->child<rt::Clip>("label")->currentFrame(), c.frame) << c.code;
    }
}

TEST(Level01Root, FrameOneGivesTheStartValuesAndParksTheToolCursor) {
    World w;
    w.start();
    EXPECT_EQ(*w.root->jiangNumArray, std::vector<int>(7, 0));
    EXPECT_EQ(*w.root->piArr, std::vector<int>(7, 1));
    EXPECT_EQ(w.root->caiType, 1);
    EXPECT_EQ(w.root->arr, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(w.pageNumber(), 1);
    EXPECT_FALSE(w.root->gameMc()->isPlaying());
    EXPECT_EQ(w.root->toolCursor()->currentFrame(), 2);
    w.root->setDevice(true);
    EXPECT_TRUE(w.root->isIpad);
}

TEST(Level01Root, RestartOnAMakePageStartsAfreshWithTheFlash) {
    World w;
    w.start();
    showPage(w, 7);
    ASSERT_TRUE(w.untilFrame(2, 120));  // the knife stroke is armed on the display root
    const size_t downs = w.rt.stage().listenerCount(rt::ev::MouseDown);
    ASSERT_GE(downs, 1u);
    w.root->okFlag = 5;
    w.root->arr = {0, 3};
    w.root->restart();
    w.rt.step();
    EXPECT_EQ(w.pageNumber(), 1);
    EXPECT_EQ(w.page<RinseRicePage>() != nullptr, true);
    EXPECT_EQ(w.root->okFlag, 0);
    EXPECT_EQ(w.root->arr.size(), 8u);
    EXPECT_EQ(w.rt.stage().listenerCount(rt::ev::MouseDown), downs - 1);  // the knife's press went
    auto* ctx = rt::moduleOf(*w.root);
    ASSERT_TRUE(ctx && ctx->find<kit::DarkScene>());
    // A press anywhere no longer clicks.
    const size_t from = w.rt.trace().lines().size();
    w.tap(w.at(0, -700));
    EXPECT_EQ(countSounds(w.rt, "btnSound", from), 0);
}

TEST(Level01Root, RunAloneTheFinishedPlateRestartsTheLevel) {
    World w;
    w.start(true);
    w.root->gotoAndStop(3);
    w.rt.run(35);
    rt::Node* ok = w.root->getChildByName("okBtn");
    w.tap(*ok);
    // The sparkle announces; the level starts again instead of handing the sushi on.
    ASSERT_TRUE(w.until([&] { return w.root->currentFrame() == 1; }, 80));
    EXPECT_EQ(w.pageNumber(), 1);
}

TEST(Level01Root, AfterPageSevenTheTransitionMovesTheRootNotThePages) {
    World w;
    w.start();
    int addAds = 0;
    w.root->addListener("addAd", nullptr, "", [&](rt::Event&) { ++addAds; });
    for (int k = 2; k <= 7; ++k) {
        w.root->transition()->gotoAndPlay(2);
        w.rt.run(2);
        EXPECT_EQ(w.pageNumber(), k);
        EXPECT_EQ(w.root->currentFrame(), 1);
    }
    EXPECT_EQ(addAds, 4);  // pages 2, 4, 5 and 7
    w.root->transition()->gotoAndPlay(2);
    w.rt.run(2);
    EXPECT_EQ(w.root->currentFrame(), 2);
    w.rt.run(10);
    EXPECT_EQ(w.root->transition()->currentFrame(), 1);
    EXPECT_FALSE(w.root->transition()->isPlaying());
}

// ---------------------------------------------------------------- sauce step and plate

struct SauceWorld : World {
    rt::Container* plate() { return root->child<rt::Container>("p"); }
    rt::Node* bottle(int k) { return root->child<rt::Container>("ping")->getChildByName("p" + std::to_string(k)); }
    rt::Node* piece(int k) { return plate()->getChildByName("p" + std::to_string(k)); }
    rt::Node* ok() { return root->getChildByName("okBtn"); }
    void open() {
        start();
        root->gotoAndStop(2);
        rt.run(35);
    }
};

TEST(Level01Sauce, PiecesTakeSauceOnlyFromABottleAndOkComesWhenAllHaveOne) {
    SauceWorld w;
    w.open();
    w.tap(*w.piece(1));  // no sauce in hand yet
    EXPECT_EQ(*w.root->jiangNumArray, std::vector<int>(7, 0));
    w.tap(*w.bottle(2));
    EXPECT_FALSE(w.bottle(2)->visible);
    for (int k = 1; k <= 6; ++k) w.tap(*w.piece(k));
    w.rt.run(35);
    EXPECT_EQ(w.ok()->y, -400);  // one piece still plain
    w.tap(*w.bottle(3));
    EXPECT_TRUE(w.bottle(2)->visible);
    w.tap(*w.piece(7));
    w.tap(*w.piece(1));  // sauced again: the last sauce counts
    EXPECT_EQ(*w.root->jiangNumArray, (std::vector<int>{3, 2, 2, 2, 2, 2, 3}));
    w.rt.run(35);
    EXPECT_EQ(w.ok()->y, 150);
    w.tap(*w.ok());
    w.tap(*w.piece(2));  // the plate no longer listens
    EXPECT_EQ((*w.root->jiangNumArray)[1], 2);
    ASSERT_TRUE(w.until([&] { return w.root->currentFrame() == 3; }, 80));
}

// The plate's tap cue stands on the first piece still without sauce (a press at its finger
// tip reaches that piece), moves on as the pieces are sauced, out of order too, and goes to OK
// once every piece has its sauce, when the caption asks for OK.
TEST(Level01Sauce, ThePlateCueMovesToThePieceStillWithoutSauce) {
    SauceWorld w;
    w.open();
    auto* hand = dynamic_cast<kit::GestureCue*>(w.root->getChildByName("hand2"));
    ASSERT_NE(hand, nullptr);
    auto pressedAtCue = [&]() -> rt::Node* {
        if (!hand->visible) return nullptr;
        rt::Node* hit = w.rt.pointer().targetAt(hand->localToGlobal(hand->from()));
        while (hit && hit->parent() != w.plate()) hit = hit->parent();
        return hit;
    };
    EXPECT_EQ(pressedAtCue(), nullptr);  // no sauce in hand yet
    w.tap(*w.bottle(1));
    EXPECT_EQ(pressedAtCue(), w.piece(1));
    w.tap(*w.piece(1));
    EXPECT_EQ(pressedAtCue(), w.piece(2));
    w.tap(*w.piece(3));
    EXPECT_EQ(pressedAtCue(), w.piece(2));
    w.tap(*w.bottle(2));
    EXPECT_EQ(pressedAtCue(), w.piece(2));
    for (int k : {2, 4, 5, 6}) w.tap(*w.piece(k));
    EXPECT_EQ(pressedAtCue(), w.piece(7));
    EXPECT_TRUE(w.root->getChildByName("instanceTitle1")->visible);
    EXPECT_FALSE(w.root->getChildByName("instanceTitle3")->visible);
    w.tap(*w.piece(7));
    EXPECT_EQ(pressedAtCue(), nullptr);  // on no piece
    w.tap(*w.bottle(3));                 // another sauce for a piece that has one is the player's choice
    EXPECT_EQ(pressedAtCue(), nullptr);
    EXPECT_FALSE(w.root->getChildByName("instanceTitle1")->visible);
    EXPECT_TRUE(w.root->getChildByName("instanceTitle3")->visible);
    w.rt.run(35);  // OK at rest: a press at the cue's finger tip reaches it
    ASSERT_TRUE(hand->visible);
    rt::Node* hit = w.rt.pointer().targetAt(hand->localToGlobal(hand->from()));
    while (hit && hit != w.ok()) hit = hit->parent();
    EXPECT_EQ(hit, w.ok());
}

TEST(Level01Sauce, TheGarnishCyclesThroughItsLooksAndOkSendsOnce) {
    SauceWorld w;
    w.start();
    *w.root->jiangNumArray = {1, 1, 1, 1, 1, 1, 1};
    w.root->gotoAndStop(3);
    w.rt.run(35);
    auto* plate = w.root->child<ServePlate>("servePlate");
    auto* picker = plate->child<rt::Clip>("p2n");
    for (int i = 0; i < ServePlate::kGarnishLooks; ++i) w.tap(*picker);
    EXPECT_EQ(w.root->caiType, 1);  // round to the first look again
    EXPECT_FALSE(plate->getChildByName("handView")->visible);
    w.tap(*picker);
    w.tap(*w.ok());
    w.rt.run(5);
    w.tap(*w.ok());  // parked on its way out: nothing more
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 80));
    w.rt.run(60);
    EXPECT_EQ(w.host->received, 1);
    EXPECT_EQ(w.host->leavesType, 2u);
    EXPECT_EQ(w.host->jiang, w.root->jiangNumArray);  // the very list
}

// ---------------------------------------------------------------- make pages

TEST(Level01Pages, TapSixClipNeedsExactlySixPresses) {
    World w;
    w.start();
    showPage(w, 6);
    ASSERT_TRUE(w.untilFrame(2, 120));
    w.tap("xmn_mc");
    w.tap("xmn_mc");  // the same press target, now on frame 3: the second handler
    ASSERT_EQ(w.frame(), 4);
    auto* clip = w.child<TapSixClip>("adv4");
    for (int i = 0; i < 5; ++i) w.tap(*clip);
    w.rt.run(40);
    EXPECT_EQ(clip->currentFrame(), 6);
    EXPECT_EQ(w.frame(), 4);
    w.tap(*clip);
    EXPECT_GE(clip->currentFrame(), 7);
    w.tap(*clip);  // from frame 7 on presses do nothing
    ASSERT_TRUE(w.untilFrame(5, 40));
}

TEST(Level01Pages, TapAwayChildrenShrinkAndComeBackWithFrameOne) {
    World w;
    w.start();
    showPage(w, 3);
    auto* deco = w.child<TapAwayClip>("bubbles");
    ASSERT_TRUE(deco);
    rt::Node* b2 = deco->getChildByName("p2");
    w.tap(*b2);
    w.rt.run(16);
    EXPECT_EQ(b2->scaleX, 0);
    EXPECT_EQ(deco->getChildByName("p1")->scaleX, 1);
    deco->restartFrame1();
    EXPECT_EQ(deco->getChildByName("p2")->scaleX, 1);
}

TEST(Level01Pages, TrayInStartsBelowAndMovesThePageOnlyWhenTheSlideEnds) {
    World w;
    w.start();
    rt::Node* tray = w.child("aa_mc");
    EXPECT_EQ(tray->y, 1300);                                   // the rinse page's own start
    ASSERT_TRUE(w.until([&] { return tray->y == 1200; }, 30));  // the tray-in clip's frame 20
    const uint64_t slideStart = w.rt.clock().frame();
    ASSERT_TRUE(w.untilFrame(2, 60));
    EXPECT_NEAR(static_cast<double>(w.rt.clock().frame() - slideStart), 1.1 * rt::kFrameRate, 2);
    EXPECT_EQ(tray->y, w.root->zbNum);
}

TEST(Level01Pages, ClawDropsForAnyItemButCatchesOnlyTheTarget) {
    World w;
    w.start();
    showPage(w, 2);
    rt::Node* p1 = w.child("p1");
    rt::Node* p2 = w.child("p2");
    ASSERT_TRUE(w.until([&] { return p2->x < 200; }, 200));
    const size_t from = w.rt.trace().lines().size();
    w.tap(*p2);  // not the target
    auto* claw = w.child<rt::Clip>("wwj_mc");
    EXPECT_GT(claw->currentFrame(), 1);
    w.tap(*p2);  // while the claw moves: only the click
    EXPECT_EQ(countSounds(w.rt, "btnSound", from), 2);
    ASSERT_TRUE(w.until([&] { return claw->currentFrame() == 1; }, 60));
    EXPECT_EQ(w.frame(), 1);
    EXPECT_TRUE(p2->visible);
    EXPECT_EQ(w.root->okFlag, 1);
    EXPECT_TRUE(p1->visible);
}

TEST(Level01Pages, StirringToolFollowsTheDirectionAndEndsAtStageThirty) {
    World w;
    w.start();
    showPage(w, 4);
    auto* page = w.page<TapStirPage>();
    page->gotoAndStop(5);
    w.rt.step();
    rt::Node* zone = w.child("hit2");
    rt::Rect r = zone->getBounds(nullptr);
    EXPECT_EQ(w.root->sbFlag, 6);
    w.move({r.x + r.width * 0.5, r.y + r.height * 0.5});  // right of xFlag 0
    EXPECT_EQ(w.root->sbFlag, 7);
    w.move({r.x + r.width * 0.5, r.y + r.height * 0.2});  // straight up
    EXPECT_EQ(w.root->sbFlag, 7);
    w.move({r.x + r.width * 0.3, r.y + r.height * 0.2});  // to the left
    EXPECT_EQ(w.root->sbFlag, 6);
    // Motion outside the zone changes nothing; the stage rises only while stirring over it.
    w.move({r.x - 200, r.y - 200});
    w.rt.run(30);
    EXPECT_EQ(w.root->numCartoon, 1);
    while (w.frame() == 5 && w.phase < 400) w.stirOver(*zone, 1);
    EXPECT_EQ(w.frame(), 6);
    EXPECT_GE(w.root->numCartoon, 30);
    EXPECT_FALSE(zone->visible);
    EXPECT_EQ(w.root->sbFlag, 0);
}

TEST(Level01Pages, AnInterruptedTapAnimationLeavesItsItemOpen) {
    World w;
    w.start();
    showPage(w, 4);
    ASSERT_TRUE(w.untilFrame(2, 120));
    const rt::Point button = World::centre(*w.child("xmn_mc"));
    w.tap(button);
    w.tap(button);  // a second press on frame 3 does nothing
    ASSERT_EQ(w.frame(), 3);
    w.tap("p1");
    w.rt.run(5);
    w.tap("p2");  // cuts p1's animation short
    w.rt.run(30);
    EXPECT_EQ(w.child<rt::Clip>("p1")->currentFrame(), 1);
    EXPECT_EQ(w.child<rt::Clip>("p2")->currentFrame(), 2);
    EXPECT_EQ(w.root->numFlag, 2);
    w.tap("p2");  // done: only the click
    EXPECT_EQ(w.root->numFlag, 2);
}

TEST(Level01Pages, KnifeStrokeCountsOnlyATouchOfTheZoneDuringAPress) {
    World w;
    w.start();
    showPage(w, 7);
    ASSERT_TRUE(w.untilFrame(2, 120));
    rt::Node* zone = w.child<rt::Container>("hit_mc1")->getChildByName("hit1");
    rt::Point mid = World::centre(*zone);
    const size_t from = w.rt.trace().lines().size();
    w.tap(mid);  // press and release without a move: no cut
    EXPECT_EQ(w.frame(), 2);
    w.tap(w.at(0, -800));  // a press anywhere clicks
    EXPECT_EQ(countSounds(w.rt, "btnSound", from), 2);
    // Through the zone, released far away: a cut.
    w.drag({mid.x, mid.y - 250}, {mid.x + 300, 1800}, 10);
    EXPECT_EQ(w.frame(), 3);
    // A stroke that never reaches the zone: none.
    w.drag({mid.x, 200}, {mid.x, 500}, 6);
    EXPECT_EQ(w.frame(), 3);
}

// While an item is carried its arrow hint leaves the item's empty place: no hand presses
// there any more, and a ring stands on the pot's opening, where the item goes.
TEST(Level01Pages, WhileAnItemIsCarriedItsHintMarksWhereItGoes) {
    World w;
    w.start();
    showPage(w, 3);
    ASSERT_TRUE(w.untilFrame(2, 120));
    auto* item = w.child("xm_mc");
    auto* hint = w.child<rt::Clip>("jt_mc");
    ASSERT_TRUE(item && hint);
    auto handShown = [&] {
        for (size_t i = 0; i < hint->numChildren(); ++i)
            if (rt::Node* n = hint->getChildAt(i); n->visible && dynamic_cast<kit::GestureCue*>(n)) return true;
        return false;
    };
    EXPECT_TRUE(handShown());
    const rt::Point from = World::centre(*item), target = World::centre(*w.child("hit_mc"));
    w.rt.pointer().touchDown(from.x, from.y);
    w.rt.step();
    w.move({from.x, (from.y + target.y) / 2});
    w.rt.step();
    EXPECT_EQ(hint->currentFrame(), 2);
    EXPECT_FALSE(handShown());
    const rt::Point ring = World::centre(*hint);
    EXPECT_NEAR(ring.x, target.x, 2);
    EXPECT_NEAR(ring.y, target.y, 2);
    w.rt.pointer().up();
    w.rt.step();
    EXPECT_EQ(hint->currentFrame(), 1);  // missed: the item is home, and so is its hand
    EXPECT_TRUE(handShown());
}

TEST(Level01Pages, ADropThatMissesSendsTheItemHome) {
    World w;
    w.start();
    showPage(w, 3);
    ASSERT_TRUE(w.untilFrame(2, 120));
    auto* item = w.child("xm_mc");
    const double x = item->x, y = item->y;
    const size_t depth = *w.page()->getChildIndex(item);
    w.drag(World::centre(*item), w.at(-400, 0));
    EXPECT_EQ(w.frame(), 2);
    EXPECT_EQ(item->x, x);
    EXPECT_EQ(item->y, y);
    EXPECT_EQ(*w.page()->getChildIndex(item), depth);
    w.drag(World::centre(*item), World::centre(*w.child("hit_mc")));
    EXPECT_EQ(w.frame(), 3);
    EXPECT_FALSE(item->visible);
}

TEST(Level01Pages, RiceSpreadShowsThePercentAndEndsAboveTheThreshold) {
    World w;
    w.start();
    showPage(w, 6);
    w.page()->gotoAndStop(15);
    w.rt.step();
    auto* clip = w.child<levels::RiceSpreadClip>("p");
    auto* bar = w.child<rt::Clip>("jdt_mc");
    ASSERT_TRUE(clip && bar);
    const rt::NodePtr keep = clip->ptr();  // the clip leaves with its frame
    rt::Node* match = clip->child<rt::Container>("mo2_mc")->getChildByName("match_mc");
    rt::Rect r = match->getBounds(nullptr);
    // Painting outside the target counts for nothing, however long it goes on.
    for (int i = 0; i < 60; ++i) {
        w.move({r.left() - 200, r.top() - 100 + (i % 2) * 30});
        w.rt.step();
    }
    EXPECT_EQ(clip->coverage(), 0);
    EXPECT_EQ(bar->currentFrame(), 1);
    // Half of it: the bar shows about half.
    for (double y = r.top() + 20; y < r.top() + r.height / 2; y += 40) {
        w.move({r.left() - 60, y});
        w.rt.step();
        w.move({r.right() + 60, y});
        w.rt.step();
    }
    w.rt.run(25);
    w.move(World::centre(*match));
    w.rt.step();
    EXPECT_GT(bar->currentFrame(), 30);
    EXPECT_LT(bar->currentFrame(), 80);
    EXPECT_EQ(w.frame(), 15);
    for (double y = r.top() + r.height / 2 - 20; y < r.bottom() + 40; y += 40) {
        w.move({r.left() - 60, y});
        w.rt.step();
        w.move({r.right() + 60, y});
        w.rt.step();
    }
    w.rt.run(25);
    w.move(World::centre(*match));  // the scan of this move ends the step at once
    EXPECT_EQ(w.frame(), 16);
    EXPECT_GE(bar->currentFrame(), 99);
    EXPECT_TRUE(clip->done());
    w.rt.run(3);
    EXPECT_EQ(w.pageNumber(), 7);
}

}  // namespace
}  // namespace level01_test
