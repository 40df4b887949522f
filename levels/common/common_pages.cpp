/*
 * Maps a module and page name to a factory, by testing the pairs one after another with exact
 * string matches. The settings for the module are worked out during the lookup and stored in the
 * returned factory, so making the page later needs neither string.
 */
#include "levels/common/common_pages.h"

#include "levels/assembly/roll_assembly_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_pages.h"
#include "levels/common/slicing_pages.h"
#include "levels/common/swipe_cutting_page.h"

namespace levels {

namespace {
bool oneOf(const std::string& m, std::initializer_list<const char*> list) {
    for (const char* s : list)
        if (m == s) return true;
    return false;
}
}  // namespace

PageFactory commonPageFactory(const std::string& module, const std::string& page) {
    if (page == "RiceMixingPage" && oneOf(module, {"07", "08", "09", "10"})) {
        // Only level 08 mixes with five containers; the other three use four.
        RiceMixingForm form = module == "08" ? riceMixingFiveContainers() : riceMixingFourContainers();
        // Captured by value, because the factory outlives this call.
        return [form] { return makeRiceMixingPage(form); };
    }
    if (page == "SwipeCuttingPage" && oneOf(module, {"07", "08", "09", "10"})) {
        SwipeCuttingMember m = swipeCuttingMember(module);
        return [m] { return makeSwipeCuttingPage(m); };
    }
    if (page == "RollAssemblyPage" && oneOf(module, {"02", "07", "08"})) {
        RollMember m = rollMember(module);
        return [m] { return makeRollAssemblyPage(m); };
    }
    if (page == "SlicingPage" && oneOf(module, {"06", "07", "08", "11"})) {
        SlicingMember m = slicingMember(module);
        return [m] { return makeSlicingPage(m); };
    }
    if (page == "PlaceAndSlicePage" && module == "09") return [] { return makePlaceAndSlicePage(); };
    if (page == "SaucePage" && oneOf(module, {"06", "07", "08", "09", "10", "11"})) {
        SauceMember m = sauceMember(module);
        return [m] { return makeSaucePage(m); };
    }
    // The result is then an empty function, which must be tested before it is called.
    return {};
}

}  // namespace levels
