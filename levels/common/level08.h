#pragma once
#include <memory>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Level 08: rice mixing with five containers, swipe cutting of three ingredients, the large
// roll, slicing into five pieces and the sauces.

namespace levels {

inline constexpr const char* kLevel08 = "08";

// The level root with its five pages.
std::shared_ptr<LevelRoot> buildLevel08();
// Registers module "08".
void registerLevel08(rt::Runtime& rt);

}  // namespace levels
