#pragma once
#include <functional>
#include <string>

#include "runtime/life.h"

namespace game {

// The ads policy as the host uses it. The real one is TuvoAdsManager (services/); tests of
// the host use a recording double.
class AdsPolicy {
public:
    virtual ~AdsPolicy() = default;
    // May throw when a native extension cannot be created.
    virtual void init(bool trackable, std::function<void()> splashCallback, const rt::Owner* receiver,
                      const std::string& platform, bool test = false, const std::string& adsServer = "") = 0;
    virtual void continueInit() = 0;
    virtual void requestPermission() = 0;
    virtual void showInterstitial(std::function<void()> callback = {}, const rt::Owner* receiver = nullptr) = 0;
};

}  // namespace game
