#pragma once
#include <string>

#include "levels/common/level_root.h"

// Page factories of the rice mixing and cutting pages that stand on the roots of levels 02 to
// 05, by level module and page name: "RiceMixingPage" (02, 03, 04: the first form),
// "IngredientCuttingPage" (02, 03, 05) and "BoardCuttingPage" (04). An empty factory for any
// other pair.

namespace levels {

PageFactory mixingCuttingPageFactory(const std::string& module, const std::string& page);

}  // namespace levels
