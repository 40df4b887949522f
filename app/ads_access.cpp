/*
 * Keeps one process-wide provider in a function-local static, built on first use; a reference
 * handed out earlier sees later replacements.
 */
#include "app/ads_access.h"

#include "services/tuvo_ads_manager.h"

namespace game {

namespace {
AdsPolicyProvider& slot() {
    static AdsPolicyProvider provider = []() -> AdsPolicy* { return &TuvoAdsManager::getInstance(); };
    return provider;
}
}  // namespace

void setAdsPolicyProvider(AdsPolicyProvider provider) { slot() = std::move(provider); }
const AdsPolicyProvider& adsPolicyProvider() { return slot(); }

}  // namespace game
