// Level 04: a roll in the wrapper chosen, sliced into seven and sauced.
#include "levels/assembly/rice_spread_clip.h"
#include "levels/assembly/wrapper_roll_page.h"
#include "levels/common/board_cutting_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/wrapper_slicing_page.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

namespace {

// The rice painting of the wrapper roll page: the rice spread over the sheet, a 600 x 340
// target around page (0, -300), where the page draws its sheet and its rice.
rt::NodePtr wrapperRollPainting() {
    static const auto def = riceSpreadDef(kRollRiceSpread, 0, -300, 600, 340);
    return rt::make<RiceSpreadClip>(def, kRollRiceSpread);
}

}  // namespace

Recipe recipe04() {
    Recipe r;
    r.module = "04";
    r.type = 4;
    r.jiangNumArray = r.everyPiece(0);
    r.piNum = 2;
    r.looksSent = LooksSent::PiNumCopies;
    r.addAdFrames = {2, 3, 4};
    r.fadeOnRestart = true;
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing04)},
        {"BoardCuttingPage", page(makeBoardCuttingPage, {})},
        {"WrapperRollPage", page(makeWrapperRollPage, wrapperRollPainting)},
        {"SlicingPage", page(first::makeWrapperSlicingPage)},
        {"SaucePage", page(makeSaucePage, kSaucePage04)},
    };
    return r;
}

}  // namespace levels
