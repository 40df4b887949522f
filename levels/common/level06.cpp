/*
 * Builds level 06 by resolving each page name of its table to a factory, the first two frames'
 * pages here and the others through the shared lookup, and registers that builder under the module
 * name.
 */
#include "levels/common/level06.h"

#include "levels/assembly/inside_out_roll_page.h"
#include "levels/common/common_pages.h"
#include "levels/common/ingredient_cutting_page.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<LevelRoot> buildLevel06() {
    const LevelTable* table = levelTable(kLevel06);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f;
        if (page == "IngredientCuttingPage") {
            // The member is picked once and copied into the factory, so a page made again gets the
            // same settings.
            IngredientCuttingMember m = ingredientCuttingMember(kLevel06);
            f = [m] { return makeIngredientCuttingPage(m); };
        } else if (page == "InsideOutRollPage") {
            f = [] { return makeInsideOutRollPage(); };
        } else {
            f = commonPageFactory(kLevel06, page);
        }
        // An empty factory would still pass buildLevelRoot's count check and show as a blank page,
        // so it is refused here.
        if (!f) {
            rt::debug("level 06: no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel06(rt::Runtime& rt) {
    rt.modules().add(kLevel06, [] { return std::static_pointer_cast<rt::Node>(buildLevel06()); });
}

}  // namespace levels
