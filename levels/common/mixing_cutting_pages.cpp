/*
 * Picks the factory by page name and level module. Each returned closure builds its page only when
 * called, so a lookup creates nothing, and an unmatched pair falls through to an empty factory
 * that must be tested before use.
 */
#include "levels/common/mixing_cutting_pages.h"

#include "levels/common/board_cutting_page.h"
#include "levels/common/ingredient_cutting_page_01.h"
#include "levels/common/shared_look_rice_mixing_page.h"

namespace levels {

PageFactory mixingCuttingPageFactory(const std::string& module, const std::string& page) {
    const bool mixing = module == "02" || module == "03" || module == "04";
    if (page == "RiceMixingPage" && mixing) return [] { return makeSharedLookRiceMixingPage(); };
    if (page == "IngredientCuttingPage" && (module == "02" || module == "03" || module == "05")) {
        // The member record is copied into the closure, so the factory no longer needs the module
        // string.
        IngredientCuttingMember01 m = ingredientCuttingMember01(module);
        return [m] { return makeIngredientCuttingPage01(m); };
    }
    if (page == "BoardCuttingPage" && module == "04") return [] { return makeBoardCuttingPage(boardCuttingMember04()); };
    return {};
}

}  // namespace levels
