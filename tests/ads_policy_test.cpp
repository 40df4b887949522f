// The ads policy on served and unserved devices, driven the way the host drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"

using adstest::AdsWorld;
using adstest::FakeHost;
using game::TuvoAds;
using game::TuvoAdsManager;
using platform::kAdsExtensionId;
using platform::kPermissionExtensionId;
using Names = std::vector<std::string>;

namespace {

// One record per permission, name and answer split by a bar and records by a hash sign, so this
// single report takes the answer count from 0 to 4.
const std::string kFourGranted =
    "android.permission.READ_PHONE_STATE|0#android.permission.ACCESS_FINE_LOCATION|0#"
    "android.permission.WRITE_EXTERNAL_STORAGE|0#android.permission.READ_EXTERNAL_STORAGE|0";

// ---------------------------------------------------------------- served device

TEST(AdsPolicyServed, StartWithFirstOpenStartsAndContinuesTheExtension) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    auto& m = TuvoAdsManager::getInstance();
    EXPECT_EQ(w.adsCalls(), (Names{"init", "continueInit"}));
    // The extension gets the platform, the test flag and the server address, as FakeHost::initAd()
    // passes them; the splash callback and the trackable flag stay on this side.
    EXPECT_EQ(w.lastCall("init")->args, (std::vector<rt::Json>{"", false, adstest::kAdsUrl}));
    EXPECT_TRUE(w.permissionCalls().empty());
    EXPECT_TRUE(m.canShowAds());
    EXPECT_FALSE(m.isClean);
    EXPECT_EQ(host.splashCalls, 0);
    // The zero is the baseline for the same count after the splash, which shows that the splash
    // and not init() adds the listener.
    EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::Activate), 0u);

    w.postAds("Splash|done");
    // Posting only queues the report. The callback must not run inside the post, so the count is
    // still 0 here and becomes 1 after the step.
    EXPECT_EQ(host.splashCalls, 0);
    w.runtime->step();
    EXPECT_EQ(host.splashCalls, 1);
    // The splash arms the resume rule.
    EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::Activate), 1u);
    EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::Deactivate), 1u);
}

TEST(AdsPolicyServed, FirstStartWithoutFirstOpenCallsNothingUntilTheAnswer) {
    AdsWorld w("Android");
    FakeHost host;
    int done = 0;
    // No init() has run, yet the callback still fires inside the call, so a caller that waits for
    // the end of the ad is never left hanging.
    host.ads().showInterstitial([&] { ++done; }, &host);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.ext().calls().empty());
    // Neither making the manager nor asking it for an ad may open the extension; that is left to
    // init().
    EXPECT_TRUE(w.ext().openContexts(kAdsExtensionId).empty());
    w.lifecycle().keyDown(rt::key::Back);
    EXPECT_FALSE(w.alert().isOpen());
}

TEST(AdsPolicyServed, AgreeRequestsTheFourPermissionsAndContinuesOnTheFourthAnswer) {
    AdsWorld w("Android");
    FakeHost host;
    host.agree();
    // continueInit is held back here, unlike in startWithFirstOpen(), until the permission answers
    // are in.
    EXPECT_EQ(w.adsCalls(), Names{"init"});
    ASSERT_EQ(w.permissionCalls(), Names{"requestPermission"});
    EXPECT_EQ(w.lastCall("requestPermission")->args,
              std::vector<rt::Json>{rt::Json::array(
                  {"android.permission.READ_PHONE_STATE", "android.permission.ACCESS_FINE_LOCATION",
                   "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"})});
    auto& m = TuvoAdsManager::getInstance();
    // Three answers (one denied) in one report, then the fourth alone, then a fifth.
    w.postPermissions(
        "android.permission.READ_PHONE_STATE|0#android.permission.ACCESS_FINE_LOCATION|-1#"
        "android.permission.WRITE_EXTERNAL_STORAGE|0");
    w.runtime->step();
    // Answers are counted by record and not by report: one report with three records gives 3, and
    // the -1 counts like the zeros.
    EXPECT_EQ(m.permissionAnswers(), 3);
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "continueInit"), 0u);
    w.postPermissions("android.permission.READ_EXTERNAL_STORAGE|1");
    w.runtime->step();
    EXPECT_EQ(m.permissionAnswers(), 4);
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "continueInit"), 1u);
    // The count moves on to 5 even for a name that was not requested, but continueInit stays at
    // one call: it goes out when the count reaches four, not for each answer from the fourth on.
    w.postPermissions("late|0");
    w.runtime->step();
    EXPECT_EQ(m.permissionAnswers(), 5);
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "continueInit"), 1u);
}

TEST(AdsPolicyServed, SecondInitStartsAfreshButArmsNothingTwice) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();  // consent answered on an earlier run ...
    // The first splash has to complete before the second start, so that the resume listeners are
    // already in place and the later count of 1 proves they were not added again.
    w.postAds("Splash");
    w.runtime->step();
    host.agree();  // ... and the panel answered again in this run
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "init"), 2u);
    // The second init() clears the splash flag, so this start waits for a splash of its own.
    EXPECT_FALSE(TuvoAdsManager::getInstance().splashCompleted());

    auto& ads = TuvoAds::getInstance();
    // The wrappers outlive a second init(), so listeners added without a check would stack up and
    // run each handler twice per report.
    for (const char* t : {TuvoAds::SPLASH_COMPLETE, TuvoAds::INTERSTITIAL_CLOSE, TuvoAds::VIDEO_CLOSE,
                          TuvoAds::VIDEO_REWARD, TuvoAds::VIDEO_LOADED})
        EXPECT_EQ(ads.listenerCount(t), 1u) << t;
    EXPECT_EQ(game::PermissionRequest::getInstance().listenerCount(game::PermissionResultEvent::PERMISSION_RESULT), 1u);
    EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::KeyDown), 1u);

    // One dialog per back press, one continue on the fourth answer.
    w.postPermissions(kFourGranted);
    w.postAds("Splash");
    w.runtime->step();
    // One call came from startWithFirstOpen(), the other from the fourth answer just delivered.
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "continueInit"), 2u);
    // Each start gets its own splash callback, one for the first report and one for this.
    EXPECT_EQ(host.splashCalls, 2);
    EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::Activate), 1u);
    w.lifecycle().keyDown(rt::key::Back);
    ASSERT_TRUE(w.alert().isOpen());
    w.alert().press(2);
    EXPECT_FALSE(w.alert().isOpen());
}

TEST(AdsPolicyServed, DisagreeContinuesAtOnceWithoutPermissions) {
    AdsWorld w("Android");
    FakeHost host;
    // No step is needed: both calls go out inside disagree() itself, without waiting for a report.
    host.disagree();
    EXPECT_EQ(w.adsCalls(), (Names{"init", "continueInit"}));
    EXPECT_TRUE(w.permissionCalls().empty());
}

TEST(AdsPolicyServed, InterstitialAfterALevelShowsAndEndsWhenClosed) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    auto& m = TuvoAdsManager::getInstance();
    // The answer has to be scripted before the request; an unscripted extension answers nothing,
    // and the request would then end at once without an ad.
    w.ext().answer(kAdsExtensionId, "isInterstitialReady", true);
    int done = 0;
    m.showInterstitial([&] { ++done; }, &host);
    EXPECT_TRUE(m.adShowing());
    // Readiness is asked first, and the ad is shown only after a yes.
    EXPECT_EQ(w.adsCalls(), (Names{"init", "continueInit", "isInterstitialReady", "showInterstitial"}));
    EXPECT_EQ(done, 0);
    w.postAds("Interstitial|Shown");
    w.runtime->step();
    // A report that the ad is shown must not end the request; the game waits for the close.
    EXPECT_EQ(done, 0);
    w.postAds("Interstitial|Closed");
    w.runtime->step();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m.adShowing());
    // A late second close runs nothing again.
    w.postAds("Interstitial|Closed");
    w.runtime->step();
    // The first close used up the pending callback, so the count stays at 1.
    EXPECT_EQ(done, 1);
}

TEST(AdsPolicyServed, InterstitialNotReadyEndsAtOnce) {
    // Only the JSON value true means ready. The text "true", the number 1 and null all count as
    // not ready, and each pass gets its own world so that no state carries over.
    for (auto answer : {rt::Json(false), rt::Json("true"), rt::Json(1), rt::Json(nullptr)}) {
        AdsWorld w("Android");
        FakeHost host;
        host.startWithFirstOpen();
        w.ext().answer(kAdsExtensionId, "isInterstitialReady", answer);
        int done = 0;
        host.ads().showInterstitial([&] { ++done; }, &host);
        EXPECT_EQ(done, 1) << answer.dump();
        EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "showInterstitial"), 0u) << answer.dump();
        EXPECT_FALSE(host.ads().adShowing());
    }
}

TEST(AdsPolicyServed, ANewerRequestReplacesThePendingCallback) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    auto& m = TuvoAdsManager::getInstance();
    w.ext().answer(kAdsExtensionId, "isInterstitialReady", true);
    Names ran;
    m.showInterstitial([&] { ran.push_back("first"); }, &host);
    m.showInterstitial([&] { ran.push_back("second"); }, &host);
    // Both requests reach the extension although one ad is already showing; there is one callback
    // slot, so the single close below runs the second callback and the first is dropped for good.
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "showInterstitial"), 2u);
    w.postAds("Interstitial|Closed");
    w.runtime->step();
    EXPECT_EQ(ran, Names{"second"});
}

// The restaurant asks on every return: after a finished level and after a give-up alike.
// With the working-service stand-in the player sees a full-screen placeholder each time.
TEST(AdsPolicyServed, EveryReturnShowsThePlaceholderInterstitial) {
    AdsWorld w("Android", /*simulated=*/true);
    FakeHost host;
    host.startWithFirstOpen();
    // The simulated service reports the splash by itself within this second, so the test posts
    // nothing.
    w.runtime->runSeconds(1);
    EXPECT_EQ(host.splashCalls, 1);
    auto& stage = w.runtime->stage();
    stage.addChild(rt::make<rt::Container>());  // the game underneath

    for (const char* why : {"finished level", "give-up"}) {
        host.returnToRestaurant();
        EXPECT_TRUE(host.ads().adShowing()) << why;
        // The last child is drawn on top, so this is the node the player sees in front.
        auto* top = stage.getChildAt(stage.numChildren() - 1);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->name, platform::kPlaceholderAdName) << why;
        // The point is the middle of the 540 by 960 stage. The placeholder must be the target
        // there, so that a touch does not fall through to the game underneath.
        EXPECT_EQ(w.runtime->pointer().targetAt({270, 480}), top) << why;
        stage.addChild(rt::make<rt::Container>());  // something the game adds meanwhile
        w.runtime->step();
        // The child added above covered the placeholder for a moment; one step has to bring the
        // placeholder back to the front.
        EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), top) << why;
        // Three seconds are enough for the placeholder to close by itself, which also ends the
        // request and readies the manager for the next pass.
        w.runtime->runSeconds(3);
        EXPECT_EQ(stage.getChildByName(platform::kPlaceholderAdName), nullptr) << why;
        EXPECT_FALSE(host.ads().adShowing()) << why;
    }
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "showInterstitial"), 2u);
    EXPECT_TRUE(w.runtime->trace().contains("call_as Interstitial|Closed"));
}

// The placeholder ad says what it is in the device's language only.
TEST(AdsPolicyServed, ThePlaceholderInterstitialSpeaksTheDeviceLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> texts;
    };
    // The spelling of the tag matters: zh-Hans with a hyphen gets the English words, zh_Hans with
    // an underscore the Chinese ones.
    for (const Case& c :
         {Case{"en", {"Ad", "Interstitial ad placeholder"}}, Case{"zh-Hans", {"Ad", "Interstitial ad placeholder"}},
          Case{"zh_Hans", {"广告", "插屏广告占位"}}}) {
        SCOPED_TRACE(c.language);
        AdsWorld w("Android", /*simulated=*/true, c.language);
        FakeHost host;
        host.startWithFirstOpen();
        w.runtime->runSeconds(1);
        host.returnToRestaurant();
        // The cast gives null both for a missing child and for one that is no container, so the
        // assertion below covers either case.
        auto* ad = dynamic_cast<rt::Container*>(w.runtime->stage().getChildByName(platform::kPlaceholderAdName));
        ASSERT_NE(ad, nullptr);
        std::vector<std::string> texts;
        // Texts are collected in child order, so the comparison checks their order as well as
        // their words.
        for (const auto& child : ad->children())
            if (auto* t = dynamic_cast<rt::TextNode*>(child.get())) texts.push_back(t->text);
        EXPECT_EQ(texts, c.texts);
    }
}

// The quit dialog speaks the device's language; its first button quits, the second stays.
TEST(AdsPolicyServed, QuitDialogOnBackAndHome) {
    struct Case {
        const char* language;
        const char* title;
        const char* message;
        const char* yes;
        const char* no;
    };
    // Not every Chinese tag gets the Chinese words: zh-TW falls back to English, zh-CN does not.
    for (Case c : {Case{"en", "Quit?", "Are you sure you want to quit the game?", "Yes", "No"},
                   Case{"zh-TW", "Quit?", "Are you sure you want to quit the game?", "Yes", "No"},
                   Case{"zh-CN", "退出?", "你确定要退出游戏吗？", "是的", "不"}}) {
        SCOPED_TRACE(c.language);
        AdsWorld w("Android", false, c.language);
        FakeHost host;
        host.startWithFirstOpen();

        // A key other than Back and Home must open nothing, which shows that the handler looks at
        // the key code.
        w.lifecycle().keyDown(27);
        EXPECT_FALSE(w.alert().isOpen());

        w.lifecycle().keyDown(rt::key::Back);
        ASSERT_TRUE(w.alert().isOpen());
        // The dialog is read before it is answered, because the answer closes it.
        const auto* a = w.alert().current();
        EXPECT_EQ(a->title, c.title);
        EXPECT_EQ(a->message, c.message);
        EXPECT_EQ(a->button1, c.yes);
        EXPECT_EQ(a->button2, c.no);
        EXPECT_TRUE(w.alert().press(2));  // stay
        EXPECT_FALSE(w.alert().isOpen());
        // Checked before the Home key is tried, since the second dialog is answered with quit and
        // sets this flag.
        EXPECT_FALSE(w.lifecycle().exitRequested());

        w.lifecycle().keyDown(rt::key::Home);
        ASSERT_TRUE(w.alert().isOpen());
        EXPECT_TRUE(w.alert().press(1));  // quit
        EXPECT_TRUE(w.lifecycle().exitRequested());
    }
}

TEST(AdsPolicyServed, ComingBackFromTheBackgroundShowsNoInterstitial) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    // The splash arms the activate and deactivate listeners; without it active() would not change
    // below.
    w.postAds("Splash");
    w.runtime->step();
    w.ext().answer(kAdsExtensionId, "isInterstitialReady", true);
    auto& m = TuvoAdsManager::getInstance();
    // Moves the clock off zero, the stamp's starting value, so that the comparison below cannot
    // pass on an unset stamp.
    w.runtime->runSeconds(1);
    w.lifecycle().deactivate();
    EXPECT_FALSE(m.active());
    EXPECT_EQ(m.backgroundStamp(), w.runtime->clock().timer());
    w.runtime->runSeconds(3);
    w.lifecycle().activate();
    EXPECT_TRUE(m.active());
    // An ad is ready, yet the policy must not even ask for it on return: the count covers the
    // question, not just the showing.
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "isInterstitialReady"), 0u);
}

TEST(AdsPolicyServed, VideoRewardReachesItsCallback) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    auto& m = TuvoAdsManager::getInstance();
    w.ext().answer(kAdsExtensionId, "isVideoReady", true);
    std::vector<bool> got;
    m.showVideo([&](bool rewarded) { got.push_back(rewarded); }, &host);
    EXPECT_TRUE(m.adShowing());
    // Reward and close arrive in the same step, in this order. Together they give a single
    // callback with true, not one for each report.
    w.postAds("Video|Reward");
    w.postAds("Video|Closed");
    w.runtime->step();
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_FALSE(m.adShowing());
}

TEST(AdsPolicyServed, IdleRuleAsksAfterEightQuietSeconds) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    // With no ad ready, the idle request ends at once and leaves nothing showing.
    w.ext().answer(kAdsExtensionId, "isInterstitialReady", false);
    auto& m = TuvoAdsManager::getInstance();
    m.startTick();
    w.runtime->runSeconds(6);
    // Restarts the quiet time. Six seconds before the move and six after make twelve in all, but
    // no quiet stretch reaches eight, so nothing is asked; three more make nine, and one request
    // goes out.
    w.runtime->pointer().move(10, 10);  // activity
    w.runtime->runSeconds(6);
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "isInterstitialReady"), 0u);
    w.runtime->runSeconds(3);
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "isInterstitialReady"), 1u);
    m.pause(true);
    // Ten seconds would pass the limit again, so an unchanged count shows that the pause holds the
    // idle rule back.
    w.runtime->runSeconds(10);
    EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "isInterstitialReady"), 1u);
}

// ---------------------------------------------------------------- faults mended

TEST(AdsPolicyServed, AnExtensionThatCannotBeOpenedLeavesThePolicyAsItWas) {
    // Each extension is taken away in turn, because a failure on either one must leave the policy
    // untouched.
    for (const char* missing : {kPermissionExtensionId, kAdsExtensionId}) {
        AdsWorld w("Android");
        FakeHost host;
        w.ext().setAvailable(missing, false);
        EXPECT_THROW(host.initAd(), platform::ExtensionError) << missing;
        auto& m = TuvoAdsManager::getInstance();
        EXPECT_FALSE(m.canShowAds()) << missing;
        EXPECT_FALSE(m.isClean) << missing;
        // The key listener is added after the wrappers are open, so a failed start leaves none
        // behind.
        EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::KeyDown), 0u) << missing;
        // Holds for a missing permission extension too: the ads extension is not started when its
        // partner cannot be opened.
        EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "init"), 0u) << missing;
        int done = 0;
        // The game must go on after a failed start, so the request still completes at once.
        m.showInterstitial([&] { ++done; });
        EXPECT_EQ(done, 1);
        w.lifecycle().keyDown(rt::key::Back);
        EXPECT_FALSE(w.alert().isOpen());

        // Once it can be opened, the next answer starts the ads layer.
        w.ext().setAvailable(missing, true);
        EXPECT_NO_THROW(host.agree()) << missing;
        EXPECT_TRUE(m.canShowAds());
        // The failed attempt sent no init, so the retry on the same manager makes it exactly one.
        EXPECT_EQ(w.ext().countCalls(kAdsExtensionId, "init"), 1u);
    }
}

TEST(AdsPolicyServed, ALaterStartUsesTheWrappersAlreadyOpen) {
    AdsWorld w("Android");
    FakeHost host;
    host.startWithFirstOpen();
    w.postAds("Splash");
    w.runtime->step();
    // The wrappers exist now, so a later init cannot fail on them; the state stays started.
    w.ext().setAvailable(kAdsExtensionId, false);
    // The same missing extension makes a first start throw; here init() has nothing left to open.
    EXPECT_NO_THROW(host.disagree());
    EXPECT_TRUE(TuvoAdsManager::getInstance().canShowAds());
}

// ---------------------------------------------------------------- unserved device

TEST(AdsPolicyUnserved, InitSwitchesAdsOffAndCallsTheSplashAtOnce) {
    // The manufacturer makes the device unserved. The simulation is on, so silence comes from the
    // policy and not from a service that does not answer.
    AdsWorld w("Desktop", /*simulated=*/true);
    FakeHost host;
    host.startWithFirstOpen();
    auto& m = TuvoAdsManager::getInstance();
    // No step has run: on an unserved device init() calls the splash callback itself, so the
    // host's start does not wait for a report.
    EXPECT_EQ(host.splashCalls, 1);
    EXPECT_TRUE(m.isClean);
    // Both flags are true together: the policy has started, but ads are off. canShowAds() alone
    // therefore does not tell that ads are served.
    EXPECT_TRUE(m.canShowAds());
    // continueInit goes out on every device; nothing else does.
    EXPECT_EQ(w.adsCalls(), Names{"continueInit"});
    EXPECT_TRUE(w.runtime->trace().contains("continueInit"));

    int done = 0;
    m.showInterstitial([&] { ++done; }, &host);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m.adShowing());
    std::vector<bool> video;
    m.showVideo([&](bool r) { video.push_back(r); }, &host);
    // The video callback still runs, with false for no reward.
    EXPECT_EQ(video, std::vector<bool>{false});
    // A banner has no callback to check; the unchanged call list at the end shows that it sent
    // nothing.
    m.showBanner(0, 1);

    w.lifecycle().keyDown(rt::key::Back);
    w.lifecycle().keyDown(rt::key::Home);
    EXPECT_FALSE(w.alert().isOpen());
    EXPECT_EQ(w.adsCalls(), Names{"continueInit"});
}

TEST(AdsPolicyUnserved, AgreeAndDisagreeAskNoPermissions) {
    AdsWorld w("Desktop", /*simulated=*/true);
    FakeHost host;
    host.agree();
    host.disagree();
    // Leaves the simulated service time to answer, so that a stray request or late report would
    // show up in the checks.
    w.runtime->runSeconds(2);
    // One splash call for each init(), from agree() and from disagree().
    EXPECT_EQ(host.splashCalls, 2);
    EXPECT_TRUE(w.permissionCalls().empty());
    // The one call comes from disagree(). agree() asks for no permissions here, so no fourth
    // answer arrives to continue the start.
    EXPECT_EQ(w.adsCalls(), Names{"continueInit"});
    EXPECT_EQ(TuvoAdsManager::getInstance().permissionAnswers(), 0);
}

TEST(AdsPolicy, ANewRuntimeHasAFreshPolicy) {
    {
        // This world ends with the block, so the second runtime is made after the first is gone.
        AdsWorld w("Android");
        FakeHost host;
        host.startWithFirstOpen();
        EXPECT_TRUE(TuvoAdsManager::getInstance().canShowAds());
    }
    AdsWorld w("Android");
    auto& m = TuvoAdsManager::getInstance();
    // The same getInstance() now gives a manager that has not been started, although the earlier
    // one was.
    EXPECT_FALSE(m.canShowAds());
    EXPECT_EQ(m.permissionAnswers(), 0);
    // No init() has run in this world, so nothing listens for keys yet.
    EXPECT_EQ(w.lifecycle().listenerCount(rt::ev::KeyDown), 0u);
}

}  // namespace
