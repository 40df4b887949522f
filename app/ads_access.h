#pragma once
#include <functional>

#include "services/ads_policy.h"

namespace game {

// How the host reaches the one ads policy. The game installs the real policy at boot; tests
// install a double. Without one, every ads call is skipped with a debug line.
using AdsPolicyProvider = std::function<AdsPolicy*()>;

void setAdsPolicyProvider(AdsPolicyProvider provider);
const AdsPolicyProvider& adsPolicyProvider();

}  // namespace game
