#pragma once
#include <memory>
#include <string>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// Levels 02 to 05 (sushi types 2 to 5):
//   02: rice mixing, ingredient cutting, the large roll, its single sauce
//   03: rice mixing, ingredient cutting, three topped pieces, their sauces, the garnish
//   04: rice mixing, board cutting, the wrapper roll, slicing into seven, their sauces
//   05: ingredient cutting, placing and slicing, three topped pieces, their sauces

namespace levels {

// The root of level "02" ... "05" with its pages; nullptr for another module or when a page
// is missing (with a debug line).
std::shared_ptr<LevelRoot> buildLevel0205(const std::string& module);

void registerLevel02(rt::Runtime& rt);
void registerLevel03(rt::Runtime& rt);
void registerLevel04(rt::Runtime& rt);
void registerLevel05(rt::Runtime& rt);

}  // namespace levels
