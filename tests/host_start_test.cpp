// Start-up of the host: screen fitting, the saved sushi type, the ads start, the loading
// overlay, the module loads and the stacking order.
#include "host_test_support.h"

using namespace hosttest;

namespace {

// One reported screen size and the placement expected for it. The canvas values are the margins
// left after scaling, and pad tells whether the screen counts as a tablet.
struct ScreenCase {
    int w, h;
    double scale, canvasX, canvasY;
    bool pad;
};

TEST(HostScreen, FitsTheDesignCanvasToEveryScreen) {
    const ScreenCase cases[] = {
        {1080, 1920, 1, 0, 0, false},
        {540, 960, 0.5, 0, 0, false},
        {450, 975, 450.0 / 1080, 0, 87.5, false},
        {600, 960, 0.5, 30, 0, false},
        {720, 960, 0.5, 90, 0, true},
        {960, 960, 0.5, 210, 0, true},
        // Reported in landscape: the same screens.
        {960, 540, 0.5, 0, 0, false},
        {975, 450, 450.0 / 1080, 0, 87.5, false},
        {960, 720, 0.5, 90, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Rig rig;
        rig.startLoaded(c.w, c.h);
        auto& h = *rig.host;
        // The shorter side counts as the width however the device reports itself, so 960x540 gives
        // the same results as 540x960.
        EXPECT_EQ(h.screenWidth(), std::min(c.w, c.h));
        EXPECT_EQ(h.screenHight(), std::max(c.w, c.h));
        EXPECT_DOUBLE_EQ(h.scaleRate(), c.scale);
        EXPECT_DOUBLE_EQ(h.canvasX(), c.canvasX);
        EXPECT_DOUBLE_EQ(h.canvasY(), c.canvasY);
        // The 3:4 and square screens count as tablets, while 600x960, only slightly narrower, does
        // not.
        EXPECT_EQ(h.ispad(), c.pad);
        // Every module root is placed by the same rule.
        for (rt::Node* root : {h.mainRoot(), h.eatRoot()}) {
            ASSERT_NE(root, nullptr);
            EXPECT_DOUBLE_EQ(root->scaleX, c.scale);
            EXPECT_DOUBLE_EQ(root->scaleY, c.scale);
            EXPECT_DOUBLE_EQ(root->x, c.canvasX);
            EXPECT_DOUBLE_EQ(root->y, c.canvasY);
        }
        // A level shown again sits at the same x.
        rig.cook(1, 2);
        rig.level(2)->sendSushiData(game::makeList({1}), game::makeList({1}), 1);
        rig.cook(2, 2);
        EXPECT_DOUBLE_EQ(rig.level(2)->x, c.canvasX);
        EXPECT_DOUBLE_EQ(rig.eat().x, c.canvasX);
    }
}

TEST(HostStart, LoadsTheCoverThenTheRestaurantBeneathItWithTheSavedMusic) {
    Rig rig;
    rig.start();
    // Launching only asks for the cover. Modules arrive in later frames, so the host is still
    // empty here.
    EXPECT_EQ(rig.host->numChildren(), 0u);
    EXPECT_EQ(rig.trace(), (std::vector<std::string>{"load Main"}));
    rig.rt->run(3);
    auto& h = *rig.host;
    EXPECT_EQ(only(rig.trace(), {"load", "loaded", "playBgSound", "loadURL"}),
              (std::vector<std::string>{"load Main", "loaded Main", "load eat", "loaded eat", "playBgSound 1"}));
    ASSERT_EQ(h.numChildren(), 2u);
    // Child 0 lies at the bottom. The restaurant arrives after the cover but has to be put beneath
    // it, or it would hide the start button.
    EXPECT_EQ(h.getChildAt(0), h.eatRoot());
    EXPECT_EQ(h.getChildAt(1), h.mainRoot());
    // The restaurant is already the current game while the cover still lies over it.
    EXPECT_EQ(h.currentGame(), h.eatRoot());
    EXPECT_TRUE(h.eatRoot()->visible);
    EXPECT_EQ(rig.eat().calls, (std::vector<std::string>{"playBgSound 1"}));  // no turn yet
    EXPECT_EQ(h.roleId(), 0u);
    // The overlay exists and is never shown.
    ASSERT_TRUE(h.loading());
    EXPECT_EQ(h.loading()->parent(), nullptr);
    EXPECT_FALSE(h.loading()->isShown());
}

TEST(HostStart, StartHandsTheRestaurantTheSavedTypeAndTheEmptyRecord) {
    Rig rig;
    rig.startLoaded();
    size_t m = rig.mark();
    rig.tapStart();
    EXPECT_TRUE(game::RiceCrafterNew::isParked(rig.cover()));
    // Role 0 means that no customer has been served yet. The lists are empty and the final flag is
    // true, unlike in the turns that follow a level.
    EXPECT_EQ(rig.trace(m),
              (std::vector<std::string>{"startGame Main", "setIsFromStart true", "setInfo 0 1 [] [] 1 true android"}));
    EXPECT_EQ(rig.eat().calls.back(), "setInfo 0 1 [] [] 1 true android");
    EXPECT_TRUE(rig.ads.calls.empty());  // no interstitial at the start
}

// The tap must not be lost when it comes too early. The cover goes at once, and the host remembers
// the start until the restaurant has loaded.
TEST(HostStart, StartTappedBeforeTheRestaurantArrivesIsCarriedOutWhenItDoes) {
    Rig rig;
    rig.start();
    rig.rt->step();  // the cover arrives; the restaurant is on its way
    ASSERT_NE(rig.host->mainRoot(), nullptr);
    ASSERT_EQ(rig.host->eatRoot(), nullptr);
    rig.tapStart();
    EXPECT_TRUE(game::RiceCrafterNew::isParked(rig.cover()));
    rig.rt->run(2);
    // The order counts: the music call belongs to the load and comes first, then the postponed
    // start follows just as in a normal one.
    EXPECT_EQ(rig.eat().calls,
              (std::vector<std::string>{"playBgSound 1", "setIsFromStart true", "setInfo 0 1 [] [] 1 true android"}));
}

TEST(HostStart, SavedSushiTypeReadsAsOneUnlessItIsOneToEleven) {
    struct Case {
        rt::Json stored;
        unsigned expected;
    };
    // Both ends of the range and the wrong kinds of value: 11 is kept, 12 falls back to 1, the
    // string "7" is not converted and 2.5 is not rounded.
    const Case cases[] = {{rt::Json(), 1}, {0, 1}, {9, 9}, {11, 11}, {12, 1}, {-3, 1}, {"7", 1}, {2.5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        Rig rig;
        // The value has to be in the backing store before the start, as the host reads it while
        // launching. The null case writes nothing and stands for a device with no saved game.
        if (!c.stored.is_null()) (*rig.backing)[game::kBuySuccStore] = rt::Json{{game::kSushiTypeField, c.stored}};
        rig.startLoaded();
        EXPECT_EQ(rig.host->shousiType(), c.expected);
        rig.tapStart();
        EXPECT_EQ(rig.eat().calls.back(), "setInfo 0 " + std::to_string(c.expected) + " [] [] 1 true android");
    }
}

TEST(HostStart, AdsStartAtOnceOnlyWhenTheConsentWasAnsweredBefore) {
    Rig rig;
    rig.start();
    EXPECT_TRUE(rig.ads.calls.empty());
    (*rig.backing)[game::kFirstOpenedStore] = rt::Json{{game::kFirstOpenField, 1}};
    // No frame runs after this start, so the ads calls found below were made by the launch itself.
    rig.start();
    // Before the cover has loaded.
    EXPECT_EQ(rig.host->mainRoot(), nullptr);
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
    EXPECT_TRUE(rig.ads.trackable);
    EXPECT_EQ(rig.ads.receiver, rig.host.get());
    EXPECT_EQ(rig.ads.platform, "");
    EXPECT_FALSE(rig.ads.test);
    EXPECT_EQ(rig.ads.server, "https://ads.example/ads?");
    // Checked with an assert because the next line calls it.
    ASSERT_TRUE(rig.ads.splash);
    rig.ads.splash();  // the host's splash callback does nothing
}

TEST(HostStart, AnAdsLayerThatThrowsAtStartUpDoesNotStopTheApp) {
    Rig rig;
    (*rig.backing)[game::kFirstOpenedStore] = rt::Json{{game::kFirstOpenField, 1}};
    // Both calls throw, yet both are recorded: a failed init does not keep continueInit from being
    // tried, and loading goes on.
    rig.ads.failing = {"init", "continueInit"};
    rig.startLoaded();
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
    EXPECT_TRUE(rig.logged("ads call init failed"));
    EXPECT_NE(rig.host->eatRoot(), nullptr);
}

TEST(HostStart, WithoutAnAdsLayerEveryCallIsSkippedWithADebugLine) {
    Rig rig;
    (*rig.backing)[game::kFirstOpenedStore] = rt::Json{{game::kFirstOpenField, 1}};
    rig.startLoaded();
    // The host is released before the runtime it was launched on, and both make room for a runtime
    // without the rig's own services.
    rig.host.reset();
    rig.rt.reset();
    rt::Services sv = rt::Services::inMemory();
    // Sharing the same backing data keeps the consent mark visible to the new runtime; without it
    // no ads call would be tried and there would be nothing to skip.
    sv.stores = std::make_shared<rt::MemoryStoreService>(rig.backing);
    rig.rt = std::make_unique<rt::Runtime>(rt::RuntimeConfig{}, sv);
    // The provider is global to the process. It is put back right after the launch so that later
    // tests find their ads layer again.
    game::AdsPolicyProvider saved = game::adsPolicyProvider();
    game::setAdsPolicyProvider({});
    auto host = game::RiceCrafterNew::launch(*rig.rt);
    game::setAdsPolicyProvider(saved);
    EXPECT_TRUE(rig.logged("no ads layer, init skipped"));
    EXPECT_TRUE(rig.logged("no ads layer, continueInit skipped"));
}

TEST(LoadingMcTest, OneOverlayPerRunAndHideBeforeShowDoesNothing) {
    rt::Runtime rt({540, 960});
    auto a = game::LoadingMc::getInstance(540, 960);
    // The overlay already exists, so the size and alpha given here are ignored; the bounds below
    // stay 540 by 960.
    auto b = game::LoadingMc::getInstance(100, 100, 0.9);
    EXPECT_EQ(a, b);
    auto bounds = a->getBounds(a.get());
    EXPECT_DOUBLE_EQ(bounds.width, 540);
    EXPECT_DOUBLE_EQ(bounds.height, 960);
    ASSERT_EQ(a->numChildren(), 1u);
    EXPECT_STREQ(a->getChildAt(0)->className(), "Loading");
    // The animation sits in the middle of the overlay: 540 / 2 = 270 and 960 / 2 = 480.
    EXPECT_DOUBLE_EQ(a->getChildAt(0)->x, 270);
    EXPECT_DOUBLE_EQ(a->getChildAt(0)->y, 480);
    a->hide(rt.stage());
    EXPECT_FALSE(a->isShown());
    // Another child goes on the stage first, so that being last proves the overlay is placed on
    // top and not merely alone.
    auto other = rt::make<rt::Node>();
    rt.stage().addChild(other);
    a->show(rt.stage());
    EXPECT_EQ(rt.stage().getChildAt(rt.stage().numChildren() - 1), a.get());
    EXPECT_TRUE(a->isShown());
    a->hide(rt.stage());
    EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
