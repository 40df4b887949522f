#pragma once
#include <memory>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Level 10: rice mixing with four containers, swipe cutting of two ingredients, the mixed
// rice with its tofu skin cut, two filled pouches and the sauces of their three pieces.

namespace levels {

inline constexpr const char* kLevel10 = "10";

// The level root with its five pages.
std::shared_ptr<LevelRoot> buildLevel10();
// Registers module "10".
void registerLevel10(rt::Runtime& rt);

}  // namespace levels
