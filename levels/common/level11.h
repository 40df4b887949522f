#pragma once
#include <memory>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Level 11: the pressed box of rice and three fillings, sliced into four pieces, a topping
// chosen for each piece and the sauces.

namespace levels {

inline constexpr const char* kLevel11 = "11";

// The level root with its four pages.
std::shared_ptr<LevelRoot> buildLevel11();
// Registers module "11".
void registerLevel11(rt::Runtime& rt);

}  // namespace levels
