// Level 07: a layered roll, rolled up round a first roll of cucumber, sliced and sauced.
#include "levels/assembly/layered_roll_page.h"
#include "levels/assembly/roll_assembly_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/common/swipe_cutting_page.h"
#include "levels/common/texts.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

namespace {

// The first roll: a sheet of nori on the mat, the rice spread with the spatula, one filling
// (the cucumber); the roll is rolled over the sheet and leaves.
RollMember roll() {
    return {
        .frames = 48,
        .noriOnMat = true,
        .liftLine = 270,
        .liftHintFrame = 0,
        .riceFrom = 3,
        .scoopTarget = "zicai",
        .targetFrom = 3,
        .targetTo = 45,
        .scoopSpot = {170, -200},
        .scoopStop = kRiceScoopStopFrame,
        .riceName = "mifan",
        .mifanFrom = 5,
        .mifanTo = 16,
        .spreading = RiceSpreading::SpatulaTool,
        .spatulaTaps = 5,
        .fillings = {{3, 13}},
        .fillingHintFrame = 1,
        .rollFrom = 16,
        .rollTo = 45,
        .ending = RollEnding::RollUp,
        .juanFrom = 46,
        .juanOutX = -1200,
        .captions = {{1, 2, &texts::kLiftNori},
                     {3, 5, &texts::kRiceOnNori},
                     {6, 7, &texts::kTapSpatula},
                     {8, 12, &texts::kTapSpread},
                     {13, 15, &texts::kAddFillings},
                     {16, 16, &texts::kTapToRoll},
                     {17, 48, &texts::kRoll}},
    };
}

}  // namespace

Recipe recipe07() {
    Recipe r;
    r.module = "07";
    r.type = 7;
    r.jiangNumArray = r.everyPiece(0);
    r.looksSent = LooksSent::NewOnes;
    r.addAdFrames = {3, 5};
    r.stopFrames = {2, 5};
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing07)},
        {"SwipeCuttingPage", page(makeSwipeCuttingPage, {.ingredients = 3, .inX = 0, .outX = -1200})},
        {"RollAssemblyPage", page(makeRollAssemblyPage, roll())},
        {"SlicingPage", page(makeSlicingPage, {.cuts = 3, .smallSparkle = false, .type = r.type})},
        {"LayeredRollPage", page(makeLayeredRollPage)},
        {"SaucePage", page(makeSaucePage, kSaucePage07)},
    };
    return r;
}

}  // namespace levels
