#pragma once
#include <memory>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Level 07: rice mixing, swipe cutting, the large roll, slicing it, the layered roll and the
// sauces on three pieces.

namespace levels {

inline constexpr const char* kLevel07 = "07";

// The level root with its pages.
std::shared_ptr<LevelRoot> buildLevel07();
// Registers module "07".
void registerLevel07(rt::Runtime& rt);

}  // namespace levels
