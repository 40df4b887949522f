#include "app/ads_access.h"

namespace game {

namespace {
AdsPolicyProvider& slot() {
    static AdsPolicyProvider provider;
    return provider;
}
}  // namespace

void setAdsPolicyProvider(AdsPolicyProvider provider) { slot() = std::move(provider); }
const AdsPolicyProvider& adsPolicyProvider() { return slot(); }

}  // namespace game
