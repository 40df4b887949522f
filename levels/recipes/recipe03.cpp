// Level 03: nigiri, each piece with the topping chosen for it, sauced and given a garnish.
#include "levels/assembly/topping_page.h"
#include "levels/common/garnish_page.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

namespace {

// Each topping becomes the piece's own look; the piece goes before the strip.
ToppingMember topping() {
    return {
        .fishPlate = false,
        .toppings = kit::kToppingLooks,
        .pieceX = -200,
        .iconGap = 250,
        .stripBound = -980,
        .okParkY = kOkParkY,
        .scoopStop = 15,
        .shapingClicks = false,
        .iconLeavesStrip = true,
        .pieceOutX = -1000,
        .stripOutX = -1400,
        .stripOutFirst = false,
        .stripReturnX = -50,
    };
}

}  // namespace

Recipe recipe03() {
    Recipe r;
    r.module = "03";
    r.type = 3;
    r.jiangNumArray = r.everyPiece(1);
    r.piArr = {1, 2, 3};
    r.addAdFrames = {2, 3, 4};
    r.fadeOnRestart = true;
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing03)},
        {"IngredientCuttingPage", page(makeIngredientCuttingPage, {.targets = {-345, -317, -314}, .looks = {4, 5, 6}})},
        {"ToppingPage", page(makeToppingPage, topping())},
        {"SaucePage", page(makeSaucePage, kSaucePage03)},
        {"GarnishPage", page(first::makeGarnishPage)},
    };
    return r;
}

}  // namespace levels
