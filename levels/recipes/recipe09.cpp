// Level 09: three thin rolls, one filling each, made from a cucumber roll cut in three, and
// sauced.
#include "levels/assembly/triple_roll_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

Recipe recipe09() {
    Recipe r;
    r.module = "09";
    r.type = 9;
    r.jiangNumArray = r.everyPiece(0);
    r.piArr = r.everyPiece(1);
    r.addAdFrames = {3};
    r.stopFrames = {2, 4};
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing09)},
        {"SwipeCuttingPage", page(makeSwipeCuttingPage, {.ingredients = 3, .inX = 0, .outX = -1200})},
        {"PlaceAndSlicePage", page(makePlaceAndSlicePage, r.type)},
        {"TripleRollPage", page(makeTripleRollPage)},
        {"SaucePage", page(makeSaucePage, kSaucePage09)},
    };
    return r;
}

}  // namespace levels
