/*
 * Turns ad operations into named calls on one extension context, and the extension's status
 * reports into typed events. getInstance() opens the context and the constructor subscribes to it,
 * so the listener is in place before any operation can go out. Questions share askBoolean(), which
 * also covers unsupported devices. Incoming reports pass through eventForStatus(), which maps text
 * to an event name and keeps no state; reports it does not map are dropped.
 */
#include "services/tuvo_ads.h"

#include "kit/language.h"
#include "runtime/runtime.h"

namespace game {

namespace {
constexpr kit::Words kInterstitialTitle{"Ad", "广告"};
constexpr kit::Words kInterstitialNote{"Interstitial ad placeholder", "插屏广告占位"};
constexpr kit::Words kVideoTitle{"Video ad", "视频广告"};
constexpr kit::Words kVideoNote{"Video ad placeholder", "视频广告占位"};

platform::PerRuntime<TuvoAds>& slot() {
    static platform::PerRuntime<TuvoAds> s;
    return s;
}
}  // namespace

// The type is checked before get<bool>(), which would throw on another type. A number 1 or the
// text "true" therefore counts as false.
bool answerIsTrue(const std::optional<rt::Json>& answer) {
    return answer.has_value() && answer->is_boolean() && answer->get<bool>();
}

TuvoAds& TuvoAds::getInstance() {
    return slot().get([] {
        auto ctx = platform::ExtensionContext::create(EXTENSION_ID, "");
        if (!ctx) throw platform::ExtensionError(std::string("Cant create extension with ID ") + EXTENSION_ID);
        return std::make_shared<TuvoAds>(std::move(ctx));
    });
}

void TuvoAds::resetInstance() { slot().reset(); }

bool TuvoAds::isSupported() { return rt::services().device.manufacturer.find("Android") != std::string::npos; }

TuvoAds::TuvoAds(std::shared_ptr<platform::ExtensionContext> context) : context_(std::move(context)) {
    context_->addEventListener(platform::kStatusEvent, this, &TuvoAds::onStatus);
    // On this machine the extension is the stand-in, whose placeholder ads say what they are
    // in the device's language.
    auto& ext = platform::Extensions::current();
    // Translated once, while the wrapper is being built; a later language change does not rewrite
    // these texts.
    ext.interstitialTexts = {kit::tr(kInterstitialTitle), kit::tr(kInterstitialNote)};
    ext.videoTexts = {kit::tr(kVideoTitle), kit::tr(kVideoNote)};
}

// Only the first two '|' fields matter: "Video|Reward|x" gives kind "Video" and detail "Reward",
// hence VIDEO_REWARD.
std::optional<std::string> TuvoAds::eventForStatus(const std::string& code, const std::string& level) {
    if (code != "call_as") return std::nullopt;
    const auto bar = level.find('|');
    // Without a bar the position is npos, so the whole level becomes the kind and the detail stays
    // empty.
    const std::string kind = level.substr(0, bar);
    std::string detail;
    if (bar != std::string::npos) {
        const auto next = level.find('|', bar + 1);
        detail = level.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    }
    // These two kinds match whatever the detail says; the interstitial and video kinds below need
    // an exact detail.
    if (kind == "Splash") return std::string(SPLASH_COMPLETE);
    if (kind == "Ready") return std::string(PRIVACY_OK);
    if (kind == "Interstitial" && detail == "Closed") return std::string(INTERSTITIAL_CLOSE);
    if (kind == "Video" && detail == "Closed") return std::string(VIDEO_CLOSE);
    if (kind == "Video" && detail == "Reward") return std::string(VIDEO_REWARD);
    return std::nullopt;
}

void TuvoAds::onStatus(rt::Event& e) {
    const auto* report = e.dataAs<platform::StatusReport>();
    if (!report) return;
    if (auto type = eventForStatus(report->code, report->level)) dispatch(*type);
}

// False covers three cases: the extension said false, its answer was not a Boolean, or the device
// is unsupported and was not asked.
bool TuvoAds::askBoolean(const std::string& call) {
    if (!isSupported()) return false;
    return answerIsTrue(context_->call(call));
}

void TuvoAds::continueInit() { context_->call("continueInit"); }

void TuvoAds::init(const std::string& platform, bool test, const std::string& customServerUrl) {
    if (!isSupported()) return;
    context_->call("init", {platform, test, customServerUrl});
}

bool TuvoAds::isInterstitialReady() { return askBoolean("isInterstitialReady"); }

// Does not check readiness; the caller asks isInterstitialReady() first. The end of the ad is
// reported separately, as INTERSTITIAL_CLOSE through onStatus().
void TuvoAds::showInterstitial() {
    if (isSupported()) context_->call("showInterstitial");
}

bool TuvoAds::isVideoReady() { return askBoolean("isVideoReady"); }

// Reward and close come back as two separate events, so a listener has to combine them to know
// whether a closed video earned its reward.
void TuvoAds::showVideo() {
    if (isSupported()) context_->call("showVideo");
}

void TuvoAds::showBanner(int position, double widthPercent) {
    if (isSupported()) context_->call("showBanner", {position, widthPercent});
}

void TuvoAds::removeBanner() {
    if (isSupported()) context_->call("removeBanner");
}

void TuvoAds::hideBanner(bool b) {
    if (isSupported()) context_->call("hideBanner", {b});
}

void TuvoAds::setBannerPosition(int position) {
    if (isSupported()) context_->call("setBannerPosition", {position});
}

void TuvoAds::makeToast(const std::string& message) {
    if (isSupported()) context_->call("makeToast", {message});
}

void TuvoAds::showPrivacy() {
    if (isSupported()) context_->call("showPrivacy");
}

// A false answer is no proof of being in the foreground, since unsupported devices get it too.
bool TuvoAds::isInBackground() { return askBoolean("isInBackground"); }

void TuvoAds::powerLock(bool b) {
    if (isSupported()) context_->call("powerLock", {b});
}

}  // namespace game
