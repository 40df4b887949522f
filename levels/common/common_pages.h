#pragma once
#include <string>

#include "levels/common/level_root.h"

// Page factories of the shared make pages, by level module and page name, for the levels
// that put them on their root: "RiceMixingPage" (07 to 10), "SwipeCuttingPage" (07 to 10),
// "RollAssemblyPage" (02, 07, 08), "SlicingPage" (06, 07, 08, 11), "PlaceAndSlicePage" (09)
// and "SaucePage" (06 to 11). An empty factory for any other pair.

namespace levels {

PageFactory commonPageFactory(const std::string& module, const std::string& page);

}  // namespace levels
