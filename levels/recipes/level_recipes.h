#pragma once

#include "levels/common/recipe.h"

// The recipe of each of the levels "02" ... "11", one function each (recipeNN.cpp); the recipe
// table (recipes.cpp) lists them.

namespace levels {

Recipe recipe02();
Recipe recipe03();
Recipe recipe04();
Recipe recipe05();
Recipe recipe06();
Recipe recipe07();
Recipe recipe08();
Recipe recipe09();
Recipe recipe10();
Recipe recipe11();

}  // namespace levels
