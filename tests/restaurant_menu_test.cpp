// The menu panel: pages, arrows, page turns, close.
#include "tests/restaurant_fixture.h"

using namespace restaurant_test;

namespace {

// Taps the menu panel open, leafs through it and closes it, checking its frame, height and
// visibility and the order that reaches the host. A test opens the panel with the menu button and
// waits 0.6 seconds for it to arrive. After an arrow it usually waits out the page turn, because
// arrows tapped during a turn are ignored. Tests that choose an item first run startAndOrder, so
// the host call names customer 1.
class MenuFixture : public RestaurantFixture {
protected:
    void openMenu() {
        tap(*part("menuBtn"));
        seconds(0.6);
    }
    void arrow(const char* name) { tap(*menu().getChildByName(name)); }
    rt::Clip& fan(const char* name) { return *menu().child<rt::Clip>(name); }
};

}  // namespace

TEST_F(MenuFixture, PagesListTheElevenTypesTwoToAPage) {
    const std::vector<unsigned> expected[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11}};
    // Page frames start at 2, so frame f reads expected[f - 2]: frame 7 gives index 5, the page
    // holding type 11 alone.
    for (int f = MenuPanel::kFirstPage; f <= MenuPanel::kLastPage; ++f)
        EXPECT_EQ(MenuPanel::itemsOf(f), expected[f - 2]);
    EXPECT_TRUE(MenuPanel::itemsOf(MenuPanel::kCardFrame).empty());
}

TEST_F(MenuFixture, MenuButtonWorksWithoutAnyTurn) {
    openMenu();
    EXPECT_TRUE(menu().visible);
    EXPECT_EQ(menu().currentFrame(), 2);
    EXPECT_EQ(menu().y, view().menuInitY);
    // The card's parts are not on the pages, the pages' arrows not on the card.
    EXPECT_EQ(menu().getChildByName("cookBtn"), nullptr);
    EXPECT_NE(menu().getChildByName("closeBtn"), nullptr);
}

TEST_F(MenuFixture, SevenRightTapsEndOnPageSixAndLeftOnPageOneDoesNothing) {
    openMenu();
    arrow("leftBtn");
    frames(15);
    EXPECT_EQ(menu().currentFrame(), 2);
    // Five turns lead from frame 2 to frame 7, and the last two taps find no further page. Each
    // wait outlasts a whole turn, or the next tap would be dropped.
    for (int i = 0; i < 7; ++i) {
        arrow("rightBtn");
        frames(PageTurnClip::kFrames + 2);
    }
    EXPECT_EQ(menu().currentFrame(), 7);
    EXPECT_FALSE(fan("fan1").isPlaying());
    EXPECT_EQ(fan("fan1").currentFrame(), 1);
    arrow("leftBtn");
    frames(PageTurnClip::kFrames + 2);
    EXPECT_EQ(menu().currentFrame(), 6);
    EXPECT_EQ(count(" sound eat FanShu"), 0u);  // the page turns are silent
}

TEST_F(MenuFixture, ItemsOfThePageBeingLeftNoLongerAnswer) {
    startAndOrder(0, 3);
    openMenu();
    // The item's place is read before the arrow is tapped, while page 1 is at rest.
    rt::Point m1 = centre(*menu().getChildByName("m1"));
    arrow("rightBtn");
    frames(1);  // the turn runs; page 1 still shows
    EXPECT_EQ(menu().currentFrame(), 2);
    tapAt(m1);
    frames(PageTurnClip::kFrames + 2);
    seconds(0.6);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(menu().currentFrame(), 3);
}

TEST_F(MenuFixture, ArrowTapDuringAPageTurnIsIgnoredAndTheNewPageStaysLive) {
    startAndOrder(0, 3);
    openMenu();
    arrow("rightBtn");
    frames(3);  // past the turn's frame 3: page 2 shows, the animation still plays
    ASSERT_EQ(menu().currentFrame(), 3);
    ASSERT_TRUE(fan("fan1").isPlaying());
    arrow("rightBtn");
    arrow("leftBtn");
    frames(PageTurnClip::kFrames + 2);
    EXPECT_EQ(menu().currentFrame(), 3);
    tap(*menu().getChildByName("m3"));
    seconds(0.6);
    EXPECT_EQ(host->calls, std::vector<std::string>{"beginCook 1 3"});
}

TEST_F(MenuFixture, CloseAndReopenComesBackToTheSameHeight) {
    for (int round = 0; round < 3; ++round) {
        openMenu();
        EXPECT_EQ(menu().y, view().menuInitY) << round;
        EXPECT_EQ(menu().currentFrame(), 2);
        arrow("rightBtn");
        frames(PageTurnClip::kFrames + 2);
        arrow("closeBtn");
        seconds(0.6);
        EXPECT_FALSE(menu().visible);
        EXPECT_EQ(menu().currentFrame(), MenuPanel::kCardFrame);
        // The closed panel rests 100 above its open height. Reopening must make up exactly that,
        // or the panel would drift further each round.
        EXPECT_EQ(menu().y, view().menuInitY - 100);
    }
    EXPECT_EQ(sounds("ClickSound"), 6u);  // three openings, three closes
}

TEST_F(MenuFixture, ChoosingWhileClosingHandsOffAndLeavesThePanelShown) {
    startAndOrder(0, 3);
    openMenu();
    rt::Point m2 = centre(*menu().getChildByName("m2"));
    arrow("closeBtn");
    frames(3);
    // The panel has moved a little; tap the item where it stands now.
    tap(*menu().getChildByName("m2"));
    (void)m2;
    seconds(0.6);
    // The choice, type 2, goes to the host although the customer ordered type 3, and it cancels
    // the hiding that the close had begun.
    EXPECT_EQ(host->calls, std::vector<std::string>{"beginCook 1 2"});
    EXPECT_TRUE(menu().visible);
}
