#include "levels/common/level0205.h"

#include "levels/common/board_cutting_page.h"
#include "levels/common/first_form_pages.h"
#include "levels/common/ingredient_cutting_page_01.h"
#include "levels/common/rice_mixing_first_form.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

PageFactory pageOf(const std::string& module, const std::string& page) {
    if (page == "RiceMixingPage") return [] { return makeRiceMixingPageFirstForm(); };
    if (page == "IngredientCuttingPage") {
        IngredientCuttingMember01 m = ingredientCuttingMember01(module);
        return [m] { return makeIngredientCuttingPage01(m); };
    }
    if (page == "BoardCuttingPage") return [] { return makeBoardCuttingPage(boardCuttingMember04()); };
    return firstFormPageFactory(module, page);
}

void add(rt::Runtime& rt, const std::string& module) {
    rt.modules().add(module, [module] { return std::static_pointer_cast<rt::Node>(buildLevel0205(module)); });
}

}  // namespace

std::shared_ptr<LevelRoot> buildLevel0205(const std::string& module) {
    if (module != "02" && module != "03" && module != "04" && module != "05") {
        rt::debug("levels: " + module + " is not one of the levels 02 to 05");
        return nullptr;
    }
    const LevelTable* table = levelTable(module);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f = pageOf(module, page);
        if (!f) {
            rt::debug("level " + module + ": no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel02(rt::Runtime& rt) { add(rt, "02"); }
void registerLevel03(rt::Runtime& rt) { add(rt, "03"); }
void registerLevel05(rt::Runtime& rt) { add(rt, "05"); }

}  // namespace levels
