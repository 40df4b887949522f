// Level 05: fish nigiri, each piece with the fish from the plate and the topping chosen laid
// on it, sauced.
#include "levels/assembly/topping_page.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/three_zone_place_and_slice_page.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

namespace {

// The fish from the plate goes on each shaped piece, the topping over it as the piece's
// layer; the strip goes before the piece.
ToppingMember topping() {
    return {
        .fishPlate = true,
        .toppings = 6,
        .pieceX = -244,
        .iconGap = 280,
        .stripBound = -650,
        .okParkY = kOkParkYLow,
        .scoopStop = 10,
        .shapingClicks = true,
        .iconLeavesStrip = false,
        .slides = {.alphaOneOnIn = true, .fadeOnOut = true},
        .pieceOutX = -900,
        .stripOutX = -900,
        .stripOutFirst = true,
        .stripReturnX = 350,
    };
}

}  // namespace

Recipe recipe05() {
    Recipe r;
    r.module = "05";
    r.type = 5;
    r.jiangNumArray = r.everyPiece(0);
    r.piArr = {1, 2, 3};
    r.addAdFrames = {2, 3};
    r.fadeOnRestart = true;
    r.pages = {
        {"IngredientCuttingPage",
         page(makeIngredientCuttingPage, {.offset = 1, .targets = {-345, -382, -230}, .looks = {8, 2, 7}})},
        {"PlaceAndSlicePage", page(first::makeThreeZonePlaceAndSlicePage, r.type)},
        {"ToppingPage", page(makeToppingPage, topping())},
        {"SaucePage", page(makeSaucePage, kSaucePage05)},
    };
    return r;
}

}  // namespace levels
