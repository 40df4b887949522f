#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "kit/language.h"
#include "runtime/clock.h"
#include "runtime/event.h"
#include "runtime/life.h"
#include "services/ads_policy.h"

namespace game {

// The ads policy: when the app shows ads, the permission request after the privacy consent
// and the answer to the device's back key. Driven by the host alone.
//
// One instance per display runtime: getInstance() makes it on the first call of a runtime, and
// a new runtime (tests make one per test) gets a fresh manager, with the wrappers behind it.
// resetInstance() drops the current runtime's manager explicitly.
class TuvoAdsManager : public rt::EventDispatcher, public AdsPolicy {
public:
    static constexpr std::array<const char*, 4> PERMISSIONS = {
        "android.permission.READ_PHONE_STATE",
        "android.permission.ACCESS_FINE_LOCATION",
        "android.permission.WRITE_EXTERNAL_STORAGE",
        "android.permission.READ_EXTERNAL_STORAGE",
    };
    // What the quit dialog says, in the device's language: the first button quits, the
    // second stays.
    static constexpr kit::Words kQuitTitle{"Quit?", "退出?"};
    static constexpr kit::Words kQuitMessage{"Are you sure you want to quit the game?", "你确定要退出游戏吗？"};
    static constexpr kit::Words kQuitYes{"Yes", "是的"};
    static constexpr kit::Words kQuitNo{"No", "不"};

    static TuvoAdsManager& getInstance();
    static void resetInstance();

    // Starts the policy afresh. Where the ads extension serves the device, both wrappers are
    // opened first: when one cannot be, the error reaches the caller and the policy stays as
    // it was before the call.
    void init(bool trackable, std::function<void()> onSplashComplete, const rt::Owner* thisObj,
              const std::string& platform, bool test = false, const std::string& serverUrl = "") override;
    void requestPermission() override;
    void continueInit() override;
    void showInterstitial(std::function<void()> callback = {}, const rt::Owner* thisObj = nullptr) override;

    // Built, unused by the game.
    void showVideo(std::function<void(bool)> callback = {}, const rt::Owner* thisObj = nullptr);
    bool isVideoReady();
    void showBanner(int position, double scale);
    void hideBanner(bool b);
    void changeBannerPosition(int position);
    void makeToast(const std::string& message);
    void showPrivacy();
    void powerLock(bool b);
    void startTick();
    void pause(bool b);

    // Ads are off for this device.
    bool isClean = false;

    // Read-only views of the state, for tests and the debug log.
    bool canShowAds() const { return _can; }
    bool adShowing() const { return isAdShowed; }
    bool active() const { return isActive; }
    bool splashCompleted() const { return isSplashComplete; }
    int64_t backgroundStamp() const { return lastStamp; }
    int permissionAnswers() const { return count; }
    bool tickStarted() const { return isTickStarted; }
    double idleMs() const { return idleTimes; }

    TuvoAdsManager() = default;
    ~TuvoAdsManager() override = default;

private:
    struct Callback {
        std::function<void()> fn;
        rt::OwnerRef receiver;
        bool set = false;
    };
    void onPermissionResult(rt::Event& e);
    void onKeyDown(rt::Event& e);
    void onSplashComplete(rt::Event& e);
    void onInterstitialClose(rt::Event& e);
    void onVideoClose(rt::Event& e);
    void onVideoReward(rt::Event& e);
    void onVideoLoaded(rt::Event& e);
    void onActivate(rt::Event& e);
    void onDeactivate(rt::Event& e);
    void endInterstitial();
    void endVideo();
    void tick();
    void openQuitDialog();

    bool _can = false;
    bool isAdShowed = false;
    bool isActive = true;
    bool isSplashComplete = false;
    int64_t lastStamp = 0;
    int count = 0;
    Callback splashComleteCallback;
    Callback interstitialCallback;
    std::function<void(bool)> videoCallback;
    rt::OwnerRef videoReceiver;
    bool isVideoComplete = false;
    bool isTickStarted = false;
    bool isPaused = false;
    double idleTimes = 0;
    double lastActiveStamp = 0;
    rt::Clock::Id tickId_ = 0;
    bool pointerSeen_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    bool pointerPressed_ = false;
    bool isTest = false;
    std::string serverUrl;
    std::string platform;
    bool trackable = false;
};

}  // namespace game
