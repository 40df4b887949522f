#include "levels/recipes/recipes.h"

#include <string>
#include <utility>
#include <vector>

#include "levels/assembly/box_press_page.h"
#include "levels/assembly/inside_out_roll_page.h"
#include "levels/assembly/layered_roll_page.h"
#include "levels/assembly/mixed_rice_page.h"
#include "levels/assembly/piece_topping_page.h"
#include "levels/assembly/pouch_filling_page.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/assembly/roll_assembly_page.h"
#include "levels/assembly/topping_page.h"
#include "levels/assembly/triple_roll_page.h"
#include "levels/assembly/wrapper_roll_page.h"
#include "levels/common/board_cutting_page.h"
#include "levels/common/garnish_page.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/common/three_zone_place_and_slice_page.h"
#include "levels/common/wrapper_slicing_page.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// ---------------------------------------------------------------- page factories by level
// Each reads the level's settings when the root makes the page.

PageFactory page(rt::NodePtr (*make)()) { return [make] { return make(); }; }

PageFactory riceMixing(const RiceMixingSettings& s) { return [&s] { return makeRiceMixingPage(s); }; }
PageFactory ingredientCutting(std::string m) {
    return [m] { return makeIngredientCuttingPage(ingredientCuttingMember(m)); };
}
PageFactory swipeCutting(std::string m) { return [m] { return makeSwipeCuttingPage(swipeCuttingMember(m)); }; }
PageFactory rollAssembly(std::string m) { return [m] { return makeRollAssemblyPage(rollMember(m)); }; }
PageFactory topping(std::string m) { return [m] { return makeToppingPage(toppingLevel(m)); }; }
PageFactory slicing(std::string m) { return [m] { return makeSlicingPage(slicingMember(m)); }; }
PageFactory sauce(const SaucePageSettings& s) { return [&s] { return makeSaucePage(s); }; }
PageFactory boardCutting04() { return [] { return makeBoardCuttingPage(boardCuttingMember04()); }; }

// The rice painting of level 04's wrapper roll page: the rice spread over the sheet, a
// 600 x 340 target around page (0, -300), where the page draws its sheet and its rice.
rt::NodePtr wrapperRollPainting() {
    static const auto def = riceSpreadDef(kRollRiceSpread, 0, -300, 600, 340);
    return rt::make<RiceSpreadClip>(def, kRollRiceSpread);
}
PageFactory wrapperRoll04() { return [] { return makeWrapperRollPage(wrapperRollPainting); }; }

// ---------------------------------------------------------------- the recipe table

struct Recipe {
    std::string module;
    std::vector<std::pair<std::string, PageFactory>> pages;  // by page name, in frame order
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = {
        {"02", {{"RiceMixingPage", riceMixing(kRiceMixing02)},
                {"IngredientCuttingPage", ingredientCutting("02")},
                {"RollAssemblyPage", rollAssembly("02")},
                {"SingleSaucePage", sauce(kSaucePage02)}}},
        {"03", {{"RiceMixingPage", riceMixing(kRiceMixing03)},
                {"IngredientCuttingPage", ingredientCutting("03")},
                {"ToppingPage", topping("03")},
                {"SaucePage", sauce(kSaucePage03)},
                {"GarnishPage", page(first::makeGarnishPage)}}},
        {"04", {{"RiceMixingPage", riceMixing(kRiceMixing04)},
                {"BoardCuttingPage", boardCutting04()},
                {"WrapperRollPage", wrapperRoll04()},
                {"SlicingPage", page(first::makeWrapperSlicingPage)},
                {"SaucePage", sauce(kSaucePage04)}}},
        {"05", {{"IngredientCuttingPage", ingredientCutting("05")},
                {"PlaceAndSlicePage", page(first::makeThreeZonePlaceAndSlicePage)},
                {"ToppingPage", topping("05")},
                {"SaucePage", sauce(kSaucePage05)}}},
        {"06", {{"IngredientCuttingPage", ingredientCutting("06")},
                {"InsideOutRollPage", page(makeInsideOutRollPage)},
                {"SlicingPage", slicing("06")},
                {"SaucePage", sauce(kSaucePage06)}}},
        {"07", {{"RiceMixingPage", riceMixing(kRiceMixing07)},
                {"SwipeCuttingPage", swipeCutting("07")},
                {"RollAssemblyPage", rollAssembly("07")},
                {"SlicingPage", slicing("07")},
                {"LayeredRollPage", page(makeLayeredRollPage)},
                {"SaucePage", sauce(kSaucePage07)}}},
        {"08", {{"RiceMixingPage", riceMixing(kRiceMixing08)},
                {"SwipeCuttingPage", swipeCutting("08")},
                {"RollAssemblyPage", rollAssembly("08")},
                {"SlicingPage", slicing("08")},
                {"SaucePage", sauce(kSaucePage08)}}},
        {"09", {{"RiceMixingPage", riceMixing(kRiceMixing09)},
                {"SwipeCuttingPage", swipeCutting("09")},
                {"PlaceAndSlicePage", page(makePlaceAndSlicePage)},
                {"TripleRollPage", page(makeTripleRollPage)},
                {"SaucePage", sauce(kSaucePage09)}}},
        {"10", {{"RiceMixingPage", riceMixing(kRiceMixing10)},
                {"SwipeCuttingPage", swipeCutting("10")},
                {"MixedRicePage", page(makeMixedRicePage)},
                {"PouchFillingPage", page(makePouchFillingPage)},
                {"SaucePage", sauce(kSaucePage10)}}},
        {"11", {{"BoxPressPage", page(makeBoxPressPage)},
                {"SlicingPage", slicing("11")},
                {"PieceToppingPage", page(makePieceToppingPage)},
                {"SaucePage", sauce(kSaucePage11)}}},
    };
    return table;
}

const Recipe* recipeOf(std::string_view module) {
    for (const Recipe& r : recipes())
        if (r.module == module) return &r;
    return nullptr;
}

}  // namespace

PageFactory recipePage(std::string_view module, std::string_view name) {
    if (const Recipe* r = recipeOf(module))
        for (const auto& [pageName, factory] : r->pages)
            if (pageName == name) return factory;
    return {};
}

std::shared_ptr<LevelRoot> buildRecipeLevel(std::string_view module) {
    const std::string name(module);
    const LevelTable* table = recipeOf(module) ? levelTable(module) : nullptr;
    if (!table) {
        rt::debug("levels: " + name + " is not one of the levels 02 to 11");
        return nullptr;
    }
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f = recipePage(module, page);
        if (!f) {
            rt::debug("level " + name + ": no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerRecipeLevels(rt::Runtime& rt) {
    for (const Recipe& r : recipes()) {
        const std::string module = r.module;
        rt.modules().add(module, [module] { return std::static_pointer_cast<rt::Node>(buildRecipeLevel(module)); });
    }
}

}  // namespace levels
