// Level 06: an inside-out roll of crab stick, cucumber and avocado, sliced into seven and
// sauced.
#include "levels/assembly/inside_out_roll_page.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

Recipe recipe06() {
    Recipe r;
    r.module = "06";
    r.type = 6;
    r.jiangNumArray = r.everyPiece(0);
    r.piArr = r.everyPiece(1);
    r.addAdFrames = {2, 3, 4};
    r.stopFrames = {2, 3};
    r.fadeOnRestart = true;
    r.pages = {
        // Cucumber, avocado, crab stick; the first stands already on the leading frame.
        {"IngredientCuttingPage", page(makeIngredientCuttingPage, {.offset = 1,
                                                                   .targets = {-345, -317, -314},
                                                                   .looks = {1, 6, 3},
                                                                   .caiY = -250,
                                                                   .firstOnLeadingFrame = true})},
        {"InsideOutRollPage", page(makeInsideOutRollPage)},
        {"SlicingPage", page(makeSlicingPage, {.cuts = 6, .smallSparkle = true, .type = r.type})},
        {"SaucePage", page(makeSaucePage, kSaucePage06)},
    };
    return r;
}

}  // namespace levels
