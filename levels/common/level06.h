#pragma once
#include <memory>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Level 06: ingredient cutting of three ingredients, the inside-out roll with the painted
// rice, slicing into seven pieces and the sauces. Its restart flashes the screen black.

namespace levels {

inline constexpr const char* kLevel06 = "06";

// The level root with its four pages.
std::shared_ptr<LevelRoot> buildLevel06();
// Registers module "06".
void registerLevel06(rt::Runtime& rt);

}  // namespace levels
