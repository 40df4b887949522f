#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/native_ext.h"
#include "runtime/event.h"

namespace game {

// The one object through which the game talks to the ads extension. Each operation is a
// named call on the extension's context; only Android devices get them (continueInit goes
// out everywhere). The extension's "call_as" status reports become plain events on this
// object (a type and nothing else).
//
// One instance per display runtime: a new runtime gets a fresh wrapper on first use;
// resetInstance() drops the current one (tests).
class TuvoAds : public rt::EventDispatcher {
public:
    static constexpr int BANNER_POSITION_TOP = 0;
    static constexpr int BANNER_POSITION_BOTTOM = 1;
    static constexpr const char* SPLASH_COMPLETE = "tuvoads_splash_complete";
    static constexpr const char* PRIVACY_OK = "tuvoads_privacy_ok";
    static constexpr const char* INTERSTITIAL_CLOSE = "tuvoads_interstitial_close";
    static constexpr const char* VIDEO_CLOSE = "tuvoads_video_close";
    static constexpr const char* VIDEO_REWARD = "tuvoads_video_reward";
    static constexpr const char* VIDEO_LOADED = "tuvoads_video_loaded";        // never raised here
    static constexpr const char* FULLVIDEO_CLOSE = "tuvoads_fullvideo_close";  // never raised here
    static constexpr const char* EXTENSION_ID = "com.tuvoland.anes.tuvoads";

    // Opens the extension context on the first call; throws platform::ExtensionError when
    // the extension cannot be opened (then no wrapper is kept and the next call tries again).
    static TuvoAds& getInstance();
    static void resetInstance();
    // The device is one that the ads extension serves: its manufacturer text contains "Android".
    static bool isSupported();

    // The event that a status report raises, if any.
    static std::optional<std::string> eventForStatus(const std::string& code, const std::string& level);

    void continueInit();
    void init(const std::string& platform, bool test = false, const std::string& customServerUrl = "");
    bool isInterstitialReady();
    void showInterstitial();
    bool isVideoReady();
    void showVideo();
    void showBanner(int position, double widthPercent);
    void removeBanner();
    void hideBanner(bool b);
    void setBannerPosition(int position);
    void makeToast(const std::string& message);
    void showPrivacy();
    bool isInBackground();
    void powerLock(bool b);

    explicit TuvoAds(std::shared_ptr<platform::ExtensionContext> context);

private:
    bool askBoolean(const std::string& call);
    void onStatus(rt::Event& e);
    std::shared_ptr<platform::ExtensionContext> context_;
};

// An answer of an extension counts as true only when it is the Boolean true.
bool answerIsTrue(const std::optional<rt::Json>& answer);

}  // namespace game
