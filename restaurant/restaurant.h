#pragma once

namespace rt {
class Runtime;
}

namespace game {

// Registers the restaurant module "eat" and its sounds with the runtime.
void registerRestaurant(rt::Runtime& rt);

}  // namespace game
