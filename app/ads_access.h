#pragma once
#include <functional>

#include "services/ads_policy.h"

namespace game {

// How the host reaches the one ads policy: by default TuvoAdsManager::getInstance(); a host
// made with its own provider (tests: a double) uses that. With an empty provider, or one that
// gives nothing, every ads call is skipped with a debug line.
using AdsPolicyProvider = std::function<AdsPolicy*()>;

void setAdsPolicyProvider(AdsPolicyProvider provider);
const AdsPolicyProvider& adsPolicyProvider();

}  // namespace game
