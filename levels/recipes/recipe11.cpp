// Level 11: a block of rice and fillings pressed in the box mould, sliced, each piece given
// a topping, and sauced.
#include "levels/assembly/box_press_page.h"
#include "levels/assembly/piece_topping_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

Recipe recipe11() {
    Recipe r;
    r.module = "11";
    r.type = 11;
    r.jiangNumArray = r.everyPiece(0);
    r.piArr = r.everyPiece(1);
    r.addAdFrames = {3};
    r.stopFrames = {2, 3};
    r.pages = {
        {"BoxPressPage", page(makeBoxPressPage)},
        {"SlicingPage", page(makeSlicingPage, {.cuts = 3, .smallSparkle = false, .type = r.type})},
        {"PieceToppingPage", page(makePieceToppingPage, r.type)},
        {"SaucePage", page(makeSaucePage, kSaucePage11)},
    };
    return r;
}

}  // namespace levels
