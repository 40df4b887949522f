/*
 * Builds an in-memory runtime around a scripted device and replays the host's calls on the ads
 * policy. A test makes an AdsWorld first, then a FakeHost, because the manager the host reaches
 * belongs to the current runtime. What the policy sends out is read back from the recorded
 * extension calls; what the extensions report is posted by the test and reaches its listeners when
 * the runtime next steps.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/native_ext.h"
#include "runtime/runtime.h"
#include "services/permission_request.h"
#include "services/tuvo_ads.h"
#include "services/tuvo_ads_manager.h"

namespace adstest {

inline constexpr const char* kAdsUrl = "http://ads.example.test/ads?";

// A runtime whose device has the given manufacturer. The extensions answer nothing unless a
// test scripts them (or switches the working-service simulation on).
struct AdsWorld {
    explicit AdsWorld(const std::string& manufacturer, bool simulated = false, const std::string& language = "en") {
        rt::Services s = rt::Services::inMemory();
        s.device.manufacturer = manufacturer;
        s.device.language = language;
        // The device fields have to be set by now: the services are moved into the runtime here.
        runtime = std::make_unique<rt::Runtime>(rt::RuntimeConfig{540, 960}, std::move(s));
        ext().setSimulated(simulated);
    }
    platform::Extensions& ext() { return platform::Extensions::current(); }
    std::vector<std::string> adsCalls() { return ext().callNames(platform::kAdsExtensionId); }
    std::vector<std::string> permissionCalls() { return ext().callNames(platform::kPermissionExtensionId); }
    const platform::ExtensionCall* lastCall(const std::string& name) {
        const auto& calls = ext().calls();
        // Searches from the newest call back, over both extensions alike; a name that was never
        // called gives null.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    void postAds(const std::string& level) { ext().postStatus(platform::kAdsExtensionId, "call_as", level); }
    void postPermissions(const std::string& level) {
        ext().postStatus(platform::kPermissionExtensionId, "Result", level);
    }
    rt::Lifecycle& lifecycle() { return *rt::services().lifecycle; }
    rt::AlertService& alert() { return *rt::services().alert; }

    std::unique_ptr<rt::Runtime> runtime;
};

// What the host does with the ads layer, as the host does it.
struct FakeHost : rt::Owner {
    int splashCalls = 0;
    game::TuvoAdsManager& ads() { return game::TuvoAdsManager::getInstance(); }
    void initAd() {
        ads().init(
            true, [this] { ++splashCalls; }, this, "", false, kAdsUrl);
    }
    void startWithFirstOpen() {
        initAd();
        ads().continueInit();
    }
    // Leaves continueInit to the policy, which sends it on the fourth permission answer of a
    // served device.
    void agree() {
        initAd();
        ads().requestPermission();
    }
    void disagree() {
        initAd();
        ads().continueInit();
    }
    void returnToRestaurant() { ads().showInterstitial(); }
};

}  // namespace adstest
