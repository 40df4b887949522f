#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "levels/common/level_root.h"
#include "levels/common/recipe.h"

namespace rt {
class Runtime;
}

// The recipe levels "02" ... "11": one recipe each (levels/common/recipe.h), the level's
// whole record: its pages in frame order with the settings each page takes for it, its sushi
// type (and so its pieces), the start values of its level data and what its root does on its
// frames. Each recipe is a function in a file of its own (recipe02.cpp ... recipe11.cpp); the
// table lists them. Level "01" has a root of its own (levels/level01/).

namespace levels {

// The recipes, in the order of their modules.
const std::vector<Recipe>& recipes();
// The recipe of a level module; nullptr for any other name.
const Recipe* recipe(std::string_view module);

// The factory of page `page` (a page name of the level's recipe) of level `module`; empty for
// any other pair.
PageFactory recipePage(std::string_view module, std::string_view page);

// The root of level "02" ... "11" with its pages; nullptr (with a debug line) for another
// module.
std::shared_ptr<LevelRoot> buildRecipeLevel(std::string_view module);

// Registers the modules "02" ... "11".
void registerRecipeLevels(rt::Runtime& rt);

}  // namespace levels
