#pragma once
#include <string>

#include "levels/common/level_root.h"

// Page factories of the slicing, sauce, garnish and assembly pages that stand on the roots of
// levels 02 to 05, by level module and page name: "SlicingPage" (04), "PlaceAndSlicePage"
// (05), "SaucePage" (03, 04, 05), "SingleSaucePage" (02), "GarnishPage" (03), "ToppingPage"
// (03, 05), "WrapperRollPage" (04, given the clip of its painting frame) and
// "RollAssemblyPage" (02). An empty factory for any other pair.

namespace levels {

PageFactory firstFormPageFactory(const std::string& module, const std::string& page);

}  // namespace levels
