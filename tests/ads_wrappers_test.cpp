// The ads and permission extension wrappers over the extension stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_fixture.h"

using adstest::AdsWorld;
using game::Permission;
using game::PermissionRequest;
using game::PermissionResultEvent;
using game::TuvoAds;
using platform::kAdsExtensionId;
using platform::kPermissionExtensionId;

namespace {

// One row of the parsing table: a report's code and level, and the event name expected for them.
// An empty event means the report must map to nothing.
struct StatusCase {
    std::string code, level;
    std::optional<std::string> event;
};

// The level is read as fields split at a bar, compared with exact case, and only under the code
// call_as. Splash and Ready decide on the first field alone, so Ready|1 still maps. Interstitial
// and Video also need a known second field: Interstitial|Closed|extra gives the close event
// because the third field is ignored, while Interstitial|closed gives nothing.
TEST(AdsStatusParsing, MapsReportsToEvents) {
    const std::vector<StatusCase> cases = {
        {"call_as", "Splash", "tuvoads_splash_complete"},
        {"call_as", "Splash|whatever", "tuvoads_splash_complete"},
        {"call_as", "Ready", "tuvoads_privacy_ok"},
        {"call_as", "Ready|1", "tuvoads_privacy_ok"},
        {"call_as", "Interstitial|Closed", "tuvoads_interstitial_close"},
        {"call_as", "Interstitial|Closed|extra", "tuvoads_interstitial_close"},
        {"call_as", "Interstitial|Shown", std::nullopt},
        {"call_as", "Interstitial", std::nullopt},
        {"call_as", "Interstitial|closed", std::nullopt},
        {"call_as", "Video|Closed", "tuvoads_video_close"},
        {"call_as", "Video|Reward", "tuvoads_video_reward"},
        {"call_as", "Video", std::nullopt},
        {"call_as", "Video|Loaded", std::nullopt},
        {"call_as", "FullVideo|Closed", std::nullopt},
        {"call_as", "splash", std::nullopt},
        {"call_as", "", std::nullopt},
        {"call_as", "|Closed", std::nullopt},
        {"Result", "Splash", std::nullopt},
        {"", "Splash", std::nullopt},
        {"CALL_AS", "Splash", std::nullopt},
    };
    // The mapping is called on the class itself, so this table needs no world and no instance.
    for (const auto& c : cases)
        EXPECT_EQ(TuvoAds::eventForStatus(c.code, c.level), c.event) << c.code << " / " << c.level;
}

// A hash separates items and a bar separates a name from its code. An item counts as granted only
// when its code is exactly the text 0, so " 0" and "00" are both denied, as is a missing code.
// Empty pieces are kept: "a|0#" gives a as granted plus an unnamed, denied item, and an empty
// level gives one such item rather than an empty list.
TEST(PermissionResultSplitting, SplitsItemsAndCodes) {
    struct Case {
        std::string level;
        std::vector<Permission> expected;
    };
    const std::vector<Case> cases = {
        {"android.permission.READ_PHONE_STATE|0#android.permission.ACCESS_FINE_LOCATION|-1",
         {{"android.permission.READ_PHONE_STATE", true}, {"android.permission.ACCESS_FINE_LOCATION", false}}},
        {"a|0#b|1#c|-1#d|", {{"a", true}, {"b", false}, {"c", false}, {"d", false}}},
        {"a|0|x", {{"a", true}}},
        {"a| 0#b|00", {{"a", false}, {"b", false}}},
        {"nobar", {{"nobar", false}}},
        {"", {{"", false}}},
        {"a|0#", {{"a", true}, {"", false}}},
        {"#", {{"", false}, {"", false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(PermissionRequest::parseResult(c.level), c.expected) << c.level;
}

// The checks run on the clone, not on the event it came from, so a clone that dropped the
// permission or either flag would fail here.
TEST(PermissionResultEventTest, CarriesThePermissionAndClones) {
    PermissionResultEvent e(PermissionResultEvent::PERMISSION_RESULT, Permission("p", true), true, true);
    auto copy = e.clone();
    EXPECT_EQ(copy.type, "permission_result_event");
    EXPECT_EQ(copy.permission, Permission("p", true));
    EXPECT_TRUE(copy.bubbles);
    EXPECT_TRUE(copy.cancelable);
    // The lookup gives a pointer, so this check has to stop the test before the next line
    // dereferences it.
    ASSERT_NE(PermissionResultEvent::permissionOf(copy), nullptr);
    EXPECT_EQ(*PermissionResultEvent::permissionOf(copy), Permission("p", true));
}

TEST(AdsWrapper, ReportsArriveBetweenFramesNeverInsideTheCall) {
    AdsWorld w("Android");
    auto& ads = TuvoAds::getInstance();
    std::vector<std::string> heard;
    // Listening starts before init, so a report delivered too early would be recorded and fail the
    // emptiness check below.
    ads.addListener(TuvoAds::SPLASH_COMPLETE, nullptr, "", [&](rt::Event& e) { heard.push_back(e.type); });
    // The extension reports its splash from inside the init call.
    w.ext().handle(kAdsExtensionId, "init", [&](const std::vector<rt::Json>&) -> std::optional<rt::Json> {
        w.postAds("Splash");
        return std::nullopt;
    });
    ads.init("", false, adstest::kAdsUrl);
    // The report was posted while init was still running, yet nothing has been heard after it
    // returned. Delivery waits for the runtime's next step, so callers never have a listener run
    // in the middle of their own call.
    EXPECT_TRUE(heard.empty());
    w.runtime->step();
    EXPECT_EQ(heard, std::vector<std::string>{"tuvoads_splash_complete"});
    // The trace shows the arguments as JSON: the empty string appears as a pair of quotes and the
    // boolean stands bare.
    EXPECT_TRUE(w.runtime->trace().contains("init \"\" false \"http://ads.example.test/ads?\""));
    EXPECT_TRUE(w.runtime->trace().contains("call_as Splash"));
}

TEST(AdsWrapper, CallsCarryTheirArgumentsInOrder) {
    AdsWorld w("Android");
    auto& ads = TuvoAds::getInstance();
    ads.init("android", true, "u");
    ads.showBanner(TuvoAds::BANNER_POSITION_BOTTOM, 0.5);
    ads.makeToast("hi");
    ads.continueInit();
    // The comparison covers the whole list, so it also shows that getting the instance makes no
    // extension call of its own.
    EXPECT_EQ(w.adsCalls(), (std::vector<std::string>{"init", "showBanner", "makeToast", "continueInit"}));
    EXPECT_EQ(w.lastCall("init")->args, (std::vector<rt::Json>{"android", true, "u"}));
    // The position constant reaches the extension as the plain number 1, ahead of the second
    // argument.
    EXPECT_EQ(w.lastCall("showBanner")->args, (std::vector<rt::Json>{1, 0.5}));
    EXPECT_EQ(w.lastCall("makeToast")->args, (std::vector<rt::Json>{"hi"}));
}

// The three queries take nothing but a JSON boolean true as yes. The text "true", the number 1,
// null, an object and a missing answer all read as false, with no conversion and no error.
TEST(AdsWrapper, OnlyABooleanTrueAnswerCountsAsTrue) {
    struct Case {
        std::optional<rt::Json> answer;
        bool expected;
    };
    const std::vector<Case> cases = {
        {rt::Json(true), true},     {rt::Json(false), false},    {rt::Json("true"), false}, {rt::Json(1), false},
        {rt::Json(nullptr), false}, {rt::Json::object(), false}, {std::nullopt, false},
    };
    AdsWorld w("Android");
    auto& ads = TuvoAds::getInstance();
    // One world serves all rows, so each row replaces the answers of the row before. The true row
    // comes first, which means an answer left over from it would fail the second row.
    for (const auto& c : cases) {
        for (const char* call : {"isInterstitialReady", "isVideoReady", "isInBackground"}) {
            // No answer at all and an answer of JSON null are separate cases here, so they are set
            // up through different calls.
            if (c.answer) w.ext().answer(kAdsExtensionId, call, *c.answer);
            else w.ext().noAnswer(kAdsExtensionId, call);
        }
        const std::string shown = c.answer ? c.answer->dump() : "no answer";
        EXPECT_EQ(ads.isInterstitialReady(), c.expected) << shown;
        EXPECT_EQ(ads.isVideoReady(), c.expected) << shown;
        EXPECT_EQ(ads.isInBackground(), c.expected) << shown;
    }
}

// Where the device is not served, the wrapper can still be created and called. Queries return
// false and commands do nothing, without reaching the extension; continueInit is the exception and
// is still passed on.
TEST(AdsWrapper, UnservedDeviceMakesOnlyTheContinueCall) {
    AdsWorld w("Desktop", /*simulated=*/true);
    EXPECT_FALSE(TuvoAds::isSupported());
    auto& ads = TuvoAds::getInstance();
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.isVideoReady());
    ads.init("", false, "u");
    ads.showInterstitial();
    ads.showBanner(0, 1);
    ads.powerLock(true);
    ads.continueInit();
    // The two ready queries are missing from this list too, so their false came from the wrapper
    // and not from an answer.
    EXPECT_EQ(w.adsCalls(), std::vector<std::string>{"continueInit"});
}

// The manufacturer text must contain Android with that capital, at any position: "Google Android
// 13" is served, "android" is not. Both wrappers follow the same rule.
TEST(AdsWrapper, ServedWhereTheManufacturerSaysAndroid) {
    for (const auto& [m, served] : std::vector<std::pair<std::string, bool>>{{"Android", true},
                                                                             {"Android Linux", true},
                                                                             {"Google Android 13", true},
                                                                             {"android", false},
                                                                             {"", false}}) {
        // The manufacturer is given when the world is built, so each row needs a world of its own.
        AdsWorld w(m);
        EXPECT_EQ(TuvoAds::isSupported(), served) << m;
        EXPECT_EQ(PermissionRequest::isSupport(), served) << m;
    }
}

// A failed creation must not be remembered. The first half makes both wrappers raise, the second
// half makes the extensions available again and expects the same getInstance calls to succeed in
// the same world.
TEST(ExtensionWrappers, AnUnavailableExtensionRaisesAndTheNextCallTriesAgain) {
    AdsWorld w("Android");
    w.ext().setAvailable(kPermissionExtensionId, false);
    try {
        PermissionRequest::getInstance();
        // Reached only when getInstance returns normally. The try block is used in place of a
        // throw check because the message text is compared as well.
        FAIL() << "no error";
    } catch (const platform::ExtensionError& e) {
        EXPECT_STREQ(e.what(), "Cant create extension with ID com.tuvoland.anes.permissionreq.PermissionRequest");
    }
    w.ext().setAvailable(kAdsExtensionId, false);
    EXPECT_THROW(TuvoAds::getInstance(), platform::ExtensionError);

    w.ext().setAvailable(kPermissionExtensionId, true);
    w.ext().setAvailable(kAdsExtensionId, true);
    EXPECT_NO_THROW(PermissionRequest::getInstance().requestPermission({"x"}));
    EXPECT_NO_THROW(TuvoAds::getInstance().continueInit());
    EXPECT_EQ(w.ext().openContexts(kAdsExtensionId).front()->contextType(), "");
}

// The wrappers let an extension's error pass through, so code calling them must be ready to catch
// it even after the instance was created.
TEST(ExtensionWrappers, ErrorsDuringACallReachTheCaller) {
    AdsWorld w("Android");
    w.ext().fail(kAdsExtensionId, "continueInit", "boom");
    EXPECT_THROW(TuvoAds::getInstance().continueInit(), platform::ExtensionError);
    w.ext().fail(kPermissionExtensionId, "requestPermission", "boom");
    EXPECT_THROW(PermissionRequest::getInstance().requestPermission({"x"}), platform::ExtensionError);
}

// Only the number 0 means granted. The text "0", null, true and a missing answer all fall back to
// denied, so an unclear reply never counts as a grant.
TEST(PermissionWrapper, CheckPermissionAnswers) {
    struct Case {
        std::optional<rt::Json> answer;
        int expected;
    };
    const std::vector<Case> cases = {
        {rt::Json(0), PermissionRequest::GRANTED},      {rt::Json(-1), PermissionRequest::DENIED},
        {std::nullopt, PermissionRequest::DENIED},      {rt::Json("0"), PermissionRequest::DENIED},
        {rt::Json(nullptr), PermissionRequest::DENIED}, {rt::Json(true), PermissionRequest::DENIED},
    };
    AdsWorld w("Android");
    auto& perm = PermissionRequest::getInstance();
    for (const auto& c : cases) {
        if (c.answer) w.ext().answer(kPermissionExtensionId, "checkPermission", *c.answer);
        else w.ext().noAnswer(kPermissionExtensionId, "checkPermission");
        EXPECT_EQ(perm.checkPermission(PermissionRequest::RECORD_AUDIO), c.expected)
            << (c.answer ? c.answer->dump() : "none");
    }
    // The constant stands for the full Android permission name, and that name is the only argument
    // sent.
    EXPECT_EQ(w.lastCall("checkPermission")->args, std::vector<rt::Json>{"android.permission.RECORD_AUDIO"});
}

// Denied is returned here without asking the extension, and a request is dropped silently, so no
// result event should be expected from it.
TEST(PermissionWrapper, UnservedDeviceAsksNothing) {
    AdsWorld w("Desktop", /*simulated=*/true);
    auto& perm = PermissionRequest::getInstance();
    EXPECT_EQ(perm.checkPermission("p"), PermissionRequest::DENIED);
    perm.requestPermission({"p"});
    EXPECT_TRUE(w.permissionCalls().empty());
}

// The events follow the report and not the request: two permissions are asked for, but the report
// lists four items and four events come, in its order. Code 1 for c counts as denied, just like -1
// for b.
TEST(PermissionWrapper, OneResultReportGivesOneEventPerItemInOrder) {
    AdsWorld w("Android");
    auto& perm = PermissionRequest::getInstance();
    std::vector<Permission> got;
    std::vector<platform::StatusReport> others;
    perm.addListener(PermissionResultEvent::PERMISSION_RESULT, nullptr, "",
                     [&](rt::Event& e) { got.push_back(*PermissionResultEvent::permissionOf(e)); });
    // This second listener takes the raw status events, to show which reports the wrapper leaves
    // for others.
    perm.addListener(platform::kStatusEvent, nullptr, "",
                     [&](rt::Event& e) { others.push_back(*e.dataAs<platform::StatusReport>()); });
    perm.requestPermission({"a", "b"});
    // The names travel together as one array argument, not as one argument per permission.
    EXPECT_EQ(w.lastCall("requestPermission")->args, std::vector<rt::Json>{rt::Json::array({"a", "b"})});
    w.postPermissions("a|0#b|-1#c|1#d|0");
    w.ext().postStatus(kPermissionExtensionId, "Progress", "half");
    w.runtime->step();
    EXPECT_EQ(got, (std::vector<Permission>{{"a", true}, {"b", false}, {"c", false}, {"d", true}}));
    // Two reports were posted but one raw status is heard: the permission result was turned into
    // events and not passed on as well. The check also guards the indexing below.
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].code, "Progress");
    EXPECT_EQ(others[0].level, "half");
}

TEST(ExtensionStandIn, SimulatedServiceGrantsWhatIsAsked) {
    AdsWorld w("Android", /*simulated=*/true);
    auto& perm = PermissionRequest::getInstance();
    std::vector<Permission> got;
    perm.addListener(PermissionResultEvent::PERMISSION_RESULT, nullptr, "",
                     [&](rt::Event& e) { got.push_back(*PermissionResultEvent::permissionOf(e)); });
    EXPECT_EQ(perm.checkPermission("a"), PermissionRequest::GRANTED);
    perm.requestPermission({"a", "b"});
    // The simulated reply does not come back within the request itself, so the runtime has to run
    // on before the events are checked.
    w.runtime->runSeconds(1);
    EXPECT_EQ(got, (std::vector<Permission>{{"a", true}, {"b", true}}));
    // The simulated service answers in the same item and code format as the posted reports, so its
    // reply takes the ordinary parsing path.
    EXPECT_TRUE(w.runtime->trace().contains("Result a|0#b|0"));
}

TEST(ExtensionStandIn, ANewRuntimeStartsWithFreshExtensions) {
    {
        // This world ends with the block, before the next one is built. The extension it marked as
        // unavailable must be available again in the second world.
        AdsWorld w("Android");
        w.ext().setAvailable(kAdsExtensionId, false);
        TuvoAds::resetInstance();
    }
    AdsWorld w("Android");
    EXPECT_TRUE(w.ext().available(kAdsExtensionId));
    EXPECT_TRUE(w.ext().simulated() == false);
    EXPECT_NO_THROW(TuvoAds::getInstance());
    // Creating the wrapper leaves the call list empty, and nothing from the earlier world shows up
    // in it.
    EXPECT_TRUE(w.ext().calls().empty());
}

}  // namespace
