// Registration of the game's scene modules and the boot of the host.
#include "app/game.h"

#include "app/ads_access.h"
#include "app/cover_root.h"
#include "app/rice_crafter_new.h"
#include "app/sound_manager_m.h"
#include "levels/level01/level01.h"
#include "levels/recipes/recipes.h"
#include "platform/options.h"
#include "restaurant/restaurant.h"
#include "runtime/runtime.h"
#include "services/tuvo_ads_manager.h"
#include "shared/server_settings.h"

namespace game {

// Stores factories under module names, so no cover is built here. The sound service may be absent,
// in which case its sounds are skipped.
void registerModules(rt::Runtime& rt) {
    if (rt.services().sound) registerCoverSounds(rt.services().sound->library());
    rt.modules().add(kCoverModule, [] { return rt::make<CoverRoot>(); });
    // One line per further module below.
    registerRestaurant(rt);
    levels::registerLevel01(rt);
    levels::registerRecipeLevels(rt);
}

// The modules and the ads provider are in place before the host starts, because the host loads the
// cover by name. The provider looks up the manager at each request, not here.
void bootGame(rt::Runtime& rt) {
    registerModules(rt);
    setAdsPolicyProvider([]() -> AdsPolicy* { return &TuvoAdsManager::getInstance(); });
    RiceCrafterNew::launch(rt);
}

void bootWithOptions(rt::Runtime& rt, const platform::AppOptions& o) {
    // Filled by position, so the order must match the fields of the settings. This precedes the
    // boot because screens such as the contact card read the settings while they are built.
    serverSettings() = {o.privacyServer, o.gameListServer, o.adsServer, o.storeLinks, o.contactAddress};
    bootGame(rt);
}

}  // namespace game
