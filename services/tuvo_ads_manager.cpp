/*
 * Decides when ads may be shown and reports their end to whoever asked. init() opens the
 * extensions, resets the state and subscribes to events before it starts the ads extension. A show
 * request stores its callback, then either starts an ad or ends at once; close events finish
 * through the same endInterstitial() or endVideo(), so both paths answer the caller. The idle tick
 * also requests interstitials, steered by the flags that init(), pause(), the lifecycle handlers
 * and the show methods share.
 */
#include "services/tuvo_ads_manager.h"

#include "platform/native_ext.h"
#include "runtime/runtime.h"
#include "services/permission_request.h"
#include "services/tuvo_ads.h"

namespace game {

namespace {
::platform::PerRuntime<TuvoAdsManager>& slot() {
    static ::platform::PerRuntime<TuvoAdsManager> s;
    return s;
}

// Skips an empty function, and drops the call when the receiver has ended in the meantime.
void callOn(const std::function<void()>& fn, const rt::OwnerRef& receiver) {
    if (fn && receiver.alive()) fn();
}
}  // namespace

TuvoAdsManager& TuvoAdsManager::getInstance() {
    return slot().get([] { return std::make_shared<TuvoAdsManager>(); });
}

void TuvoAdsManager::resetInstance() { slot().reset(); }

// ---------------------------------------------------------------- start

void TuvoAdsManager::init(bool trackable_, std::function<void()> onSplashComplete, const rt::Owner* thisObj,
                          const std::string& platform_, bool test, const std::string& serverUrl_) {
    // Asked once, so that opening the extensions and the early return below rest on the same
    // answer.
    const bool supported = TuvoAds::isSupported();
    // Open both extensions before anything changes: a failure leaves the policy as it was.
    PermissionRequest* permissions = nullptr;
    TuvoAds* ads = nullptr;
    if (supported) {
        permissions = &PermissionRequest::getInstance();
        ads = &TuvoAds::getInstance();
    }

    trackable = trackable_;
    platform = platform_;
    isActive = true;
    isAdShowed = false;
    // Lets startTick() arm again after a repeated init. tickId_ is left alone, so startTick() can
    // still cancel the earlier tick.
    isTickStarted = false;
    isClean = false;
    isSplashComplete = false;
    lastStamp = 0;
    _can = true;

    if (!supported) {
        // With this flag set, interstitial requests end at once, showBanner() does nothing and a
        // running tick cancels itself.
        isClean = true;
        rt::debug("ads: the ads extension does not serve this device (" + rt::services().device.manufacturer +
                  "); ads are off for this run");
        // The caller still gets its splash callback, here before init() returns, so a start-up
        // sequence waiting for it can go on.
        callOn(onSplashComplete, rt::OwnerRef(thisObj));
        return;
    }

    splashComleteCallback = {std::move(onSplashComplete), rt::OwnerRef(thisObj), true};
    isTest = test;
    serverUrl = serverUrl_;
    // Adding a listener that is already there changes nothing, so a second init arms nothing twice.
    permissions->addEventListener(PermissionResultEvent::PERMISSION_RESULT, this, &TuvoAdsManager::onPermissionResult);
    rt::services().lifecycle->addEventListener(rt::ev::KeyDown, this, &TuvoAdsManager::onKeyDown);
    ads->addEventListener(TuvoAds::SPLASH_COMPLETE, this, &TuvoAdsManager::onSplashComplete);
    ads->addEventListener(TuvoAds::INTERSTITIAL_CLOSE, this, &TuvoAdsManager::onInterstitialClose);
    ads->addEventListener(TuvoAds::VIDEO_CLOSE, this, &TuvoAdsManager::onVideoClose);
    ads->addEventListener(TuvoAds::VIDEO_REWARD, this, &TuvoAdsManager::onVideoReward);
    ads->addEventListener(TuvoAds::VIDEO_LOADED, this, &TuvoAdsManager::onVideoLoaded);
    rt::debug("ads: starting the ads extension (server \"" + serverUrl + "\")");
    // Comes last, so the listeners and the splash callback are already in place if the extension
    // reports during this call.
    ads->init(platform, isTest, serverUrl);
}

void TuvoAdsManager::requestPermission() {
    std::vector<std::string> names(PERMISSIONS.begin(), PERMISSIONS.end());
    PermissionRequest::getInstance().requestPermission(names);
}

void TuvoAdsManager::continueInit() { TuvoAds::getInstance().continueInit(); }

void TuvoAdsManager::onPermissionResult(rt::Event& e) {
    // Denied answers count as well: start-up waits for the answers, not for consent. The equality
    // test below sends continueInit on the one answer that reaches the list's size, and not on
    // those after it.
    ++count;
    if (const auto* p = PermissionResultEvent::permissionOf(e))
        rt::debug("ads: permission " + p->name() + (p->granted() ? " granted" : " denied") + " (" +
                  std::to_string(count) + ")");
    if (count == static_cast<int>(PERMISSIONS.size())) TuvoAds::getInstance().continueInit();
}

void TuvoAdsManager::onSplashComplete(rt::Event&) {
    // A copy, so the callback may replace the stored one, for example by calling init() again,
    // while it runs.
    auto cb = splashComleteCallback;
    callOn(cb.fn, cb.receiver);
    // Added only now, so leaving the app during the splash does not change isActive or lastStamp
    // through these handlers.
    rt::services().lifecycle->addEventListener(rt::ev::Activate, this, &TuvoAdsManager::onActivate);
    rt::services().lifecycle->addEventListener(rt::ev::Deactivate, this, &TuvoAdsManager::onDeactivate);
}

// ---------------------------------------------------------------- interstitial

void TuvoAdsManager::showInterstitial(std::function<void()> callback, const rt::Owner* thisObj) {
    // Stored before the checks, so endInterstitial() answers a refused request in the same way as
    // a closed ad.
    interstitialCallback = {std::move(callback), rt::OwnerRef(thisObj), true};
    if (!_can || isClean) {
        endInterstitial();
        return;
    }
    auto& ads = TuvoAds::getInstance();
    if (ads.isInterstitialReady()) {
        // Set before the show call; set afterwards, it would overwrite the reset done by a close
        // reported during that call.
        isAdShowed = true;
        ads.showInterstitial();
        return;
    }
    endInterstitial();
}

void TuvoAdsManager::onInterstitialClose(rt::Event&) { endInterstitial(); }

void TuvoAdsManager::endInterstitial() {
    // Reset before the callback, which may show another ad and set the flag again.
    isAdShowed = false;
    // Cleared before the call, so that a callback that asks again keeps its own request.
    Callback cb = std::move(interstitialCallback);
    interstitialCallback = {};
    // A close with no request pending finds set false and calls nothing. A request from the idle
    // tick is set but has an empty function, which callOn() skips.
    if (cb.set) callOn(cb.fn, cb.receiver);
}

// ---------------------------------------------------------------- video, banners, pass-throughs

void TuvoAdsManager::showVideo(std::function<void(bool)> callback, const rt::Owner* thisObj) {
    // Clears the reward of an earlier video; if none is ready, endVideo() below then reports false
    // at once.
    isVideoComplete = false;
    videoCallback = std::move(callback);
    videoReceiver = rt::OwnerRef(thisObj);
    auto& ads = TuvoAds::getInstance();
    if (ads.isVideoReady()) {
        isAdShowed = true;
        ads.showVideo();
        return;
    }
    endVideo();
}

// The callback and the reward are moved into locals and the members cleared first, so a callback
// that starts another video keeps its new request. A reward followed by a close yields true, a
// close alone yields false.
void TuvoAdsManager::endVideo() {
    isAdShowed = false;
    auto cb = std::move(videoCallback);
    auto receiver = videoReceiver;
    const bool rewarded = isVideoComplete;
    videoCallback = {};
    videoReceiver = {};
    if (cb && receiver.alive()) cb(rewarded);
}

void TuvoAdsManager::onVideoClose(rt::Event&) { endVideo(); }
// Only notes the reward; the caller hears of it when the video closes.
void TuvoAdsManager::onVideoReward(rt::Event&) { isVideoComplete = true; }
void TuvoAdsManager::onVideoLoaded(rt::Event&) {}

bool TuvoAdsManager::isVideoReady() { return TuvoAds::getInstance().isVideoReady(); }

// Banners follow the same gate as interstitials. The pass-throughs below do not look at these
// flags and leave the device check to TuvoAds.
void TuvoAdsManager::showBanner(int position, double scale) {
    if (_can && !isClean) TuvoAds::getInstance().showBanner(position, scale);
}
void TuvoAdsManager::hideBanner(bool b) { TuvoAds::getInstance().hideBanner(b); }
void TuvoAdsManager::changeBannerPosition(int position) { TuvoAds::getInstance().setBannerPosition(position); }
void TuvoAdsManager::makeToast(const std::string& message) { TuvoAds::getInstance().makeToast(message); }
void TuvoAdsManager::showPrivacy() { TuvoAds::getInstance().showPrivacy(); }
void TuvoAdsManager::powerLock(bool b) { TuvoAds::getInstance().powerLock(b); }

// ---------------------------------------------------------------- resume and idle rules

void TuvoAdsManager::onDeactivate(rt::Event&) {
    lastStamp = rt::clock().timer();
    isActive = false;
}

void TuvoAdsManager::onActivate(rt::Event&) {
    isActive = true;
    // isSplashComplete is never set, so this asks for nothing; kept as the rule stands.
    if (!isClean && _can && isSplashComplete && rt::clock().timer() - lastStamp > 1000 && !isAdShowed)
        showInterstitial();
}

// A call while the tick is marked as started changes nothing, not even a pause in force.
void TuvoAdsManager::startTick() {
    if (isTickStarted) return;
    isPaused = false;
    isTickStarted = true;
    // Every press, move and release counts as activity, wherever it lands and whoever stops
    // it: the tick reads the pointer itself.
    auto& pointer = rt::runtime().pointer();
    // Takes the current pointer state as the baseline, so the first tick does not mistake it for
    // activity.
    pointerX_ = pointer.position().x;
    pointerY_ = pointer.position().y;
    pointerPressed_ = pointer.pressed();
    pointerSeen_ = true;
    lastActiveStamp = rt::clock().nowMs();
    idleTimes = 0;
    // After a repeated init an earlier tick may still be registered; cancelling it leaves one tick
    // running.
    if (tickId_) rt::clock().cancel(tickId_);
    tickId_ = rt::clock().addTick(this, [this] { tick(); });
}

void TuvoAdsManager::tick() {
    if (isClean) {
        rt::clock().cancel(tickId_);
        // Zero marks that no tick is registered, so a later startTick() does not cancel a stale
        // id.
        tickId_ = 0;
        return;
    }
    auto& pointer = rt::runtime().pointer();
    const auto pos = pointer.position();
    // Compares with the state seen last, so a pointer held down without moving counts as idle.
    if (!pointerSeen_ || pos.x != pointerX_ || pos.y != pointerY_ || pointer.pressed() != pointerPressed_) {
        idleTimes = 0;
        pointerX_ = pos.x;
        pointerY_ = pos.y;
        pointerPressed_ = pointer.pressed();
        pointerSeen_ = true;
    }
    const double now = rt::clock().nowMs();
    const double elapsed = now - lastActiveStamp;
    // Moves on every tick, even while counting is suspended, so time spent paused or showing an ad
    // is not added in one lump when counting resumes.
    lastActiveStamp = now;
    if (isActive && !isPaused && !isAdShowed) idleTimes += elapsed;
    // Milliseconds, and strictly more: at 16 ms per tick, 500 ticks make exactly 8000 and the
    // 501st triggers the request. The count restarts whether or not an ad was ready, so the next
    // attempt needs another full idle period.
    if (idleTimes > 8000) {
        showInterstitial();
        idleTimes = 0;
    }
}

// Only suspends the counting: idle time gathered so far is kept, and pointer activity still resets
// it.
void TuvoAdsManager::pause(bool b) { isPaused = b; }

// ---------------------------------------------------------------- back key

void TuvoAdsManager::onKeyDown(rt::Event& e) {
    // The key event goes on to the device's own handling; it is not cancelled.
    if (e.keyCode == rt::key::Back || e.keyCode == rt::key::Home) openQuitDialog();
}

// The texts are translated at each opening, so the dialog follows the language in force at that
// moment. Exit is tied to the first button alone; the second has an empty handler.
void TuvoAdsManager::openQuitDialog() {
    rt::AlertSpec params;
    params.title = kit::tr(kQuitTitle);
    params.message = kit::tr(kQuitMessage);
    params.button1 = kit::tr(kQuitYes);
    params.button2 = kit::tr(kQuitNo);
    params.onButton1 = [] { rt::services().lifecycle->exit(); };
    params.onButton2 = [] {};
    rt::services().alert->show(std::move(params));
}

}  // namespace game
