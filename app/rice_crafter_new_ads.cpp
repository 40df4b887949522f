// The host's ads and consent: every call into the ads layer (a missing or failing layer is
// logged and the host goes on), the ads layer started once the player has answered the
// consent panel (in this run or an earlier one), and the interstitial the restaurant asks for.
#include <exception>
#include <string>

#include "app/rice_crafter_new.h"
#include "app/rice_crafter_new_internal.h"
#include "app/store_names.h"
#include "runtime/store.h"
#include "shared/server_settings.h"

namespace game {

using host::moduleNameOf;

AdsPolicy* RiceCrafterNew::ads() {
    if (adsProvider_) return adsProvider_();
    if (adsPolicyProvider()) return adsPolicyProvider()();
    return nullptr;
}

// Every call into the ads layer goes through here: a layer that is missing or throws (no
// native extension on the device) is logged and the caller goes on.
template <class F>
bool RiceCrafterNew::callAds(const char* what, F&& f) {
    try {
        AdsPolicy* a = ads();
        if (!a) {
            rt::debug(std::string("host: no ads layer, ") + what + " skipped");
            return false;
        }
        f(*a);
        return true;
    } catch (const std::exception& ex) {
        rt::debug(std::string("host: ads call ") + what + " failed: " + ex.what());
    } catch (...) { rt::debug(std::string("host: ads call ") + what + " failed"); }
    return false;
}

void RiceCrafterNew::initAd() {
    std::string address = serverAddress(serverSettings().adsServer, "/ads?");
    callAds("init", [&](AdsPolicy& a) {
        a.init(
            true,
            [ref = rt::OwnerRef(this), this] {
                if (ref.alive()) onSplashComplete();
            },
            this, "", false, address);
    });
}

// The consent panel was answered in an earlier run: the ads layer starts with the host.
void RiceCrafterNew::initAdIfAnswered() {
    auto firstOpened = rt::services().stores->getLocal(kFirstOpenedStore);
    rt::Json fo = firstOpened->get(kFirstOpenField);
    if (!fo.is_null()) {
        initAd();
        callAds("continueInit", [](AdsPolicy& a) { a.continueInit(); });
    }
}

void RiceCrafterNew::markFirstOpen() {
    auto store = rt::services().stores->getLocal(kFirstOpenedStore);
    store->set(kFirstOpenField, 1);
    store->flush();
}

void RiceCrafterNew::agreeHandler(rt::Event& e) {
    rt::trace("agree", {moduleNameOf(mainRoot_.get())});
    initAd();
    callAds("requestPermission", [](AdsPolicy& a) { a.requestPermission(); });
    markFirstOpen();
}

void RiceCrafterNew::disagreeHandler(rt::Event& e) {
    rt::trace("disagree", {moduleNameOf(mainRoot_.get())});
    initAd();
    callAds("continueInit", [](AdsPolicy& a) { a.continueInit(); });
    markFirstOpen();
}

void RiceCrafterNew::showAd(rt::Event& e) {
    rt::trace("addAd", {moduleNameOf(eatRoot_.get())});
    callAds("showInterstitial", [](AdsPolicy& a) { a.showInterstitial(); });
}

}  // namespace game
