// The give-up dialog, the consent answers, the interstitial request and the game-list view.
#include "host_test_support.h"

using namespace hosttest;
using game::RiceCrafterNew;

namespace {

// Each test here starts in the restaurant, with the cover already left behind, so its first line
// can place an order at once.
struct GiveUp : ::testing::Test {
    Rig rig;
    void SetUp() override {
        rig.startLoaded();
        rig.tapStart();
    }
};

// The dialog speaks the device's language; its buttons keep their order and actions.
TEST(HostGiveUp, ExitButtonOpensTheDialogAndContinueLeavesTheLevelAsItWas) {
    struct Case {
        const char* language;
        const char* message;
        const char* goOn;
        const char* giveUp;
    };
    // Two spellings of Chinese, one with a hyphen and a region and one with an underscore and a
    // script, must both find the Chinese text. German stands for a language without its own text
    // and gets the English one.
    for (Case c : {Case{"en", "Are you sure you want to give up this sushi?", "Continue", "Give up"},
                   Case{"de-DE", "Are you sure you want to give up this sushi?", "Continue", "Give up"},
                   Case{"zh-CN", "你确定要放弃本次制作吗？", "继续", "放弃"},
                   Case{"zh_Hans", "你确定要放弃本次制作吗？", "继续", "放弃"}}) {
        SCOPED_TRACE(c.language);
        Rig rig;
        rig.language = c.language;
        rig.startLoaded();
        rig.tapStart();
        rig.cook(2, 5);
        rig.level(5)->dispatch("exitCook");
        ASSERT_TRUE(rig.alert().isOpen());
        const rt::AlertSpec& a = *rig.alert().current();
        EXPECT_EQ(a.title, "");
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.button1, c.goOn);
        EXPECT_EQ(a.button2, c.giveUp);
        // The trace joins title, message and both buttons with bars. The title is empty, so the
        // first bar follows "alert " directly.
        EXPECT_EQ(rig.trace().back(), std::string("alert |") + c.message + "|" + c.goOn + "|" + c.giveUp);
        // Counted before the answer, because Continue must send nothing to the restaurant: a
        // changed count would mean the order had been touched.
        size_t calls = rig.eat().calls.size();
        ASSERT_TRUE(rig.alert().press(1));
        EXPECT_EQ(rig.trace().back(), std::string("alertAnswer ") + c.goOn);
        EXPECT_EQ(rig.eat().calls.size(), calls);
        EXPECT_EQ(rig.host->currentGame(), rig.level(5));
        EXPECT_TRUE(rig.level(5)->visible);
        // Still answering its exit button; the second button gives up.
        rig.level(5)->dispatch("exitCook");
        ASSERT_TRUE(rig.alert().isOpen());
        ASSERT_TRUE(rig.alert().press(2));
        EXPECT_TRUE(RiceCrafterNew::isParked(*rig.level(5)));
    }
}

// Giving up must do several things together: park the level, drop its listeners, bring the
// restaurant back and hand it the same role with the following type. That type lives only in the
// host's memory and is gone after a restart.
TEST(HostGiveUp, GivingUpOrdersTheNextTypeForTheSameCustomerWithoutSavingIt) {
    struct Case {
        unsigned role, type, next;
    };
    // Types run from 1 to 11, so 5 is followed by 6, while 11 wraps round to 1. The role is
    // carried over unchanged.
    for (Case c : {Case{2, 5, 6}, Case{4, 11, 1}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.type);
        Rig rig;
        rig.startLoaded();
        rig.tapStart();
        rig.cook(c.role, c.type);
        rig.rt->runSeconds(1.2);  // the restaurant is parked
        FakeLevel* level = rig.level(c.type);
        level->dispatch("exitCook");
        size_t m = rig.mark();
        ASSERT_TRUE(rig.alert().press(2));
        // The list is compared whole, so an extra call in between would fail too. For role 2 and
        // type 5 the last line reads "setInfo 2 6 [] [] 1 false android". Its flag is false
        // although setIsFromStart has just been given true; the two are separate values.
        EXPECT_EQ(rig.trace(m), (std::vector<std::string>{"alertAnswer Give up", "setIsFromStart true",
                                                          "setInfo " + std::to_string(c.role) + " " +
                                                              std::to_string(c.next) + " [] [] 1 false android"}));
        EXPECT_TRUE(RiceCrafterNew::isParked(*level));
        // With its listener gone, the parked level can no longer open the dialog through its exit
        // button.
        EXPECT_EQ(level->listenerCount("exitCook"), 0u);
        EXPECT_TRUE(rig.eat().visible);
        EXPECT_DOUBLE_EQ(rig.eat().x, 0);
        // The new type is set in the host but not in the store. The two must be checked apart,
        // since a plate that was really eaten does save its next type.
        EXPECT_EQ(rig.host->shousiType(), c.next);
        EXPECT_EQ(rig.host->currentGame(), level);  // stays the parked level
        EXPECT_TRUE(rig.stored(game::kBuySuccStore, game::kSushiTypeField).is_null());
        // The music stays the given-up type's.
        EXPECT_EQ(only(rig.eat().calls, {"playBgSound"}).back(), "playBgSound " + std::to_string(c.type));
        // Ordered again: shown and restarted.
        rig.host->beginCook(c.role % 4 + 1, c.type);
        EXPECT_EQ(level->calls.back(), "restart");
        EXPECT_TRUE(level->visible);
        // After a restart of the app the first order is still the saved one (none: 1).
        rig.startLoaded();
        EXPECT_EQ(rig.host->shousiType(), 1u);
    }
}

// The order has started a one-second delay after which the restaurant is parked. The give-up comes
// before it runs out, and the delay must not hide the restaurant that has just been brought back.
// Two seconds are enough to pass it.
TEST_F(GiveUp, AGiveUpWithinTheFirstSecondLeavesTheRestaurantOnScreen) {
    rig.cook(1, 3);
    rig.level(3)->dispatch("exitCook");
    rig.alert().press(2);
    rig.rt->runSeconds(2);
    EXPECT_TRUE(rig.eat().visible);
}

// The dialog does not block the level, so a record can arrive while the question is still open.
// The order is then finished, and a late "Give up" must not replace the finished plate with an
// empty one or move the type from 3 to 4.
TEST_F(GiveUp, AGiveUpConfirmedAfterTheLevelHandedItsRecordOverDoesNothing) {
    rig.cook(1, 3);
    rig.level(3)->dispatch("exitCook");
    rig.level(3)->sendSushiData(game::makeList({2}), game::makeList({1}), 1);
    std::vector<std::string> before = rig.eat().calls;
    rig.alert().press(2);
    EXPECT_EQ(rig.eat().calls, before);
    EXPECT_EQ(rig.host->shousiType(), 3u);
    EXPECT_TRUE(rig.logged("give-up ignored"));
    // The same after the level was ordered again.
    rig.host->beginCook(2, 3);
    rig.level(3)->dispatch("exitCook");
    rig.level(3)->sendSushiData(game::makeList({2}), game::makeList({1}), 1);
    rig.host->beginCook(3, 3);  // shown again, the old dialog is still open
    before = rig.eat().calls;
    rig.alert().press(2);
    EXPECT_EQ(rig.eat().calls, before);
    EXPECT_TRUE(rig.level(3)->visible);
}

// A parked level still exists and can still call the host. If its record were accepted, it would
// overwrite the turn that giving up has just set up.
TEST_F(GiveUp, ARecordFromALevelGivenUpIsIgnored) {
    rig.cook(1, 3);
    rig.level(3)->dispatch("exitCook");
    rig.alert().press(2);
    std::vector<std::string> before = rig.eat().calls;
    rig.level(3)->sendSushiData(game::makeList({1}), game::makeList({1}), 1);  // it kept running while parked
    EXPECT_EQ(rig.eat().calls, before);
}

// ---------------------------------------------------------------- consent and ads

TEST(HostConsent, AgreeStartsTheAdsAsksForPermissionsAndMarksTheFirstOpen) {
    Rig rig;
    rig.startLoaded();
    // Nothing of the ads layer may run before the player has answered.
    EXPECT_TRUE(rig.ads.calls.empty());
    rig.cover().dispatch("agree");
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "requestPermission"}));
    EXPECT_EQ(rig.stored(game::kFirstOpenedStore, game::kFirstOpenField), 1);
    EXPECT_EQ(rig.ads.receiver, rig.host.get());
    // The host appends "ads?" to the configured server address.
    EXPECT_EQ(rig.ads.server, "https://ads.example/ads?");
    // Next start: started and continued at once, no permission request.
    rig.ads.calls.clear();
    rig.startLoaded();
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
}

// The two answers differ only in the call after init: continueInit here, requestPermission for
// agree. The stored 1 records that an answer was given, not which one, so later starts are alike
// after both.
TEST(HostConsent, DisagreeStartsAndContinuesTheAds) {
    Rig rig;
    rig.startLoaded();
    rig.cover().dispatch("disagree");
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
    EXPECT_EQ(rig.stored(game::kFirstOpenedStore, game::kFirstOpenField), 1);
    // The store write is flushed: a new app sees it.
    rig.ads.calls.clear();
    rig.startLoaded();
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
    // A new answer starts the layer once more.
    rig.cover().dispatch("agree");
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit", "init", "requestPermission"}));
}

// Each ads call is guarded by itself. An exception from either one must neither leave the event
// handler nor keep the answer from being stored, or the player would be asked again at the next
// start.
TEST(HostConsent, AnAnswerIsStoredEvenWhenTheAdsLayerFails) {
    for (std::string failing : {"init", "requestPermission"}) {
        SCOPED_TRACE(failing);
        Rig rig;
        rig.ads.failing = {failing};
        rig.startLoaded();
        EXPECT_NO_THROW(rig.cover().dispatch("agree"));
        EXPECT_EQ(rig.stored(game::kFirstOpenedStore, game::kFirstOpenField), 1);
        EXPECT_TRUE(rig.logged("ads call " + failing + " failed: native extension"));
    }
}

TEST(HostConsent, OnlyTheRestaurantsAddAdAsksForAnInterstitial) {
    Rig rig;
    rig.startLoaded();
    rig.eat().dispatch("addAd");
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"showInterstitial"}));  // no callback
    // The recorder notes a call before it fails, so the throwing request counts as the second one.
    // The level's and the cover's addAd must then leave the count at 2.
    rig.ads.failing = {"showInterstitial"};
    EXPECT_NO_THROW(rig.eat().dispatch("addAd"));
    rig.tapStart();
    rig.cook(1, 2);
    rig.level(2)->dispatch("addAd");
    rig.cover().dispatch("addAd");
    EXPECT_EQ(rig.ads.calls.size(), 2u);
}

// ---------------------------------------------------------------- the game-list view

TEST(HostGameList, ThePageIsLoadedOnceTheCoverHasLoadedAndNeverShownByItself) {
    Rig rig;
    rig.gameListServer = "https://games.example/";
    rig.start();
    // A cast to a reference throws if the service has another type, so the test fails here instead
    // of going on with a null pointer.
    auto& view = dynamic_cast<rt::RecordingWebView&>(*rig.rt->services().webView);
    EXPECT_TRUE(view.loaded.empty());
    rig.rt->run(5);
    EXPECT_EQ(view.loaded, (std::vector<std::string>{"https://games.example/mlist/Cook"}));
    EXPECT_FALSE(view.onScreen());
    auto tr = rig.trace();
    auto load = std::find(tr.begin(), tr.end(), "loadURL https://games.example/mlist/Cook");
    auto eatLoad = std::find(tr.begin(), tr.end(), "load eat");
    // Without this stop a missing load would go unnoticed: the end iterator lies behind every
    // entry, so the comparison below would still hold.
    ASSERT_NE(load, tr.end());
    EXPECT_LT(eatLoad, load);  // after the restaurant's load has started
}

TEST(HostGameList, LinksOpenOutsideOnlyWhileTheViewIsOnScreenAndOnlyForWebAddresses) {
    Rig rig;
    rig.gameListServer = "https://games.example";
    rig.startLoaded();
    auto& view = dynamic_cast<rt::RecordingWebView&>(*rig.rt->services().webView);
    auto& links = dynamic_cast<rt::RecordingLinkOpener&>(*rig.rt->services().links);
    // The view is loaded but not yet on screen, so a change of address at this point, such as a
    // redirect, must not open a browser.
    view.changeLocation("https://games.example/game1");
    EXPECT_TRUE(links.opened.empty());
    rig.tapStart();
    rig.cook(1, 2);
    rig.level(2)->dispatch("showGameCenter");
    EXPECT_TRUE(view.onScreen());
    // The last child is drawn on top. The close button has to be there, above the banner, to stay
    // visible and within reach.
    size_t n = rig.host->numChildren();
    EXPECT_EQ(rig.host->getChildAt(n - 2), rig.host->banner());
    EXPECT_EQ(rig.host->getChildAt(n - 1), rig.host->closeBtn());
    // Of these four addresses only the https and http ones go out, in the order they came; the
    // script and file addresses are dropped.
    view.changeLocation("https://games.example/game1");
    view.changeLocation("http://games.example/game2");
    view.changeLocation("javascript:alert(1)");
    view.changeLocation("file:///etc/passwd");
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://games.example/game1", "http://games.example/game2"}));
}

TEST(HostGameList, NoServerMeansNoLoad) {
    Rig rig;
    rig.startLoaded();
    auto& view = dynamic_cast<rt::RecordingWebView&>(*rig.rt->services().webView);
    EXPECT_TRUE(view.loaded.empty());
    EXPECT_TRUE(rig.logged("no game-list server"));
}

}  // namespace
