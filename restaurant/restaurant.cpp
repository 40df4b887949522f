/*
 * Hooks the restaurant into the runtime, adding its sounds if a sound service exists and a factory
 * for the module root.
 */
#include "restaurant/restaurant.h"

#include "restaurant/restaurant_root.h"
#include "restaurant/restaurant_sounds.h"
#include "runtime/runtime.h"

namespace game {

void registerRestaurant(rt::Runtime& rt) {
    if (rt.services().sound) eat::registerRestaurantSounds(rt.services().sound->library());
    rt.modules().add(eat::kModule, [] { return eat::RestaurantRoot::create(); });
}

}  // namespace game
