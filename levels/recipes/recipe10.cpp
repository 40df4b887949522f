// Level 10: tofu pouches filled with rice mixed with seaweed, mushroom and sesame, sauced.
#include "levels/assembly/mixed_rice_page.h"
#include "levels/assembly/pouch_filling_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

Recipe recipe10() {
    Recipe r;
    r.module = "10";
    r.type = 10;
    // everyPiece() runs on the recipe itself, whose type decides its pieces, so type is assigned
    // first.
    r.jiangNumArray = r.everyPiece(0);
    r.piArr = r.everyPiece(1);
    r.addAdFrames = {3};
    r.stopFrames = {2, 3};
    // The order here is the frame order. The names are the keys that recipePage() compares
    // exactly, so a renamed page is found only under its new name.
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing10)},
        {"SwipeCuttingPage", page(makeSwipeCuttingPage, {.ingredients = 2, .inX = 0, .outX = -1200})},
        {"MixedRicePage", page(makeMixedRicePage)},
        {"PouchFillingPage", page(makePouchFillingPage)},
        {"SaucePage", page(makeSaucePage, kSaucePage10)},
    };
    return r;
}

}  // namespace levels
