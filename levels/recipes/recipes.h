#pragma once
#include <memory>
#include <string_view>

#include "levels/common/level_root.h"

namespace rt {
class Runtime;
}

// The recipe levels "02" ... "11": which page stands on each frame of a level. Each level is
// one entry of the recipe table (recipes.cpp): its page names, as its LevelTable lists them,
// each with the factory of that page for that level. Level "01" has a root of its own
// (levels/level01/).

namespace levels {

// The factory of page `page` (a name of the level's LevelTable) of level `module`; empty for
// any other pair.
PageFactory recipePage(std::string_view module, std::string_view page);

// The root of level "02" ... "11" with its pages; nullptr (with a debug line) for another
// module or when a page of its table has no factory.
std::shared_ptr<LevelRoot> buildRecipeLevel(std::string_view module);

// Registers the modules "02" ... "11".
void registerRecipeLevels(rt::Runtime& rt);

}  // namespace levels
