#pragma once
#include <memory>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Level 09: rice mixing, swipe cutting, placing and slicing the item, three small rolls and
// the sauces on three pieces.

namespace levels {

inline constexpr const char* kLevel09 = "09";

// The level root with its pages.
std::shared_ptr<LevelRoot> buildLevel09();
// Registers module "09".
void registerLevel09(rt::Runtime& rt);

}  // namespace levels
