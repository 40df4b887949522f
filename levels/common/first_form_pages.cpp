/*
 * Chooses page factories for the early levels by exact module and page name, much as
 * commonPageFactory does for the later ones. Where levels share a page class, the level is
 * resolved first and kept in the factory.
 */
#include "levels/common/first_form_pages.h"

#include "levels/assembly/topping_page.h"
#include "levels/assembly/wrapper_roll_page.h"
#include "levels/common/common_pages.h"
#include "levels/common/garnish_page.h"
#include "levels/common/chosen_look_sauce_page.h"
#include "levels/common/single_sauce_page.h"
#include "levels/common/wrapper_slicing_page.h"

namespace levels {

PageFactory firstFormPageFactory(const std::string& module, const std::string& page) {
    if (page == "SlicingPage" && module == "04") return [] { return first::makeWrapperSlicingPage(); };
    if (page == "PlaceAndSlicePage" && module == "05") return [] { return first::makeThreeZonePlaceAndSlicePage(); };
    if (page == "SaucePage" && (module == "03" || module == "04" || module == "05")) {
        // The module test above matters, since sauceLevel turns any unknown module into level 03.
        first::SauceLevel l = first::sauceLevel(module);
        return [l] { return first::makeChosenLookSaucePage(l); };
    }
    if (page == "SingleSaucePage" && module == "02") return [] { return first::makeSingleSaucePage(); };
    if (page == "GarnishPage" && module == "03") return [] { return first::makeGarnishPage(); };
    if (page == "ToppingPage" && (module == "03" || module == "05")) {
        ToppingLevel l = toppingLevel(module);
        return [l] { return makeToppingPage(l); };
    }
    // Forwarded for level 02 only, although the common factory also knows this page for other
    // levels.
    if (page == "RollAssemblyPage" && module == "02") return commonPageFactory(module, page);
    return {};
}

}  // namespace levels
