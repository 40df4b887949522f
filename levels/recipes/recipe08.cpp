// Level 08: the roll made on the bamboo mat, under cling film and a sheet of nori, sliced and
// sauced.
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

// The mat, the rice spread with four taps of the spatula, the film and the nori of the second
// lift, the three fillings; the rolling pauses halfway until the roll is pressed.
RollMember roll() {
    return {
        .frames = 80,
        .noriOnMat = false,
        .liftLine = 320,
        .liftHintFrame = 1,
        .riceFrom = 4,
        .scoopTarget = "mo",
        .targetFrom = 3,
        .targetTo = 77,
        .scoopSpot = {170, -200},
        .scoopStop = kRiceScoopStopFrame,
        .riceName = "mifan",
        .mifanFrom = 6,
        .mifanTo = 22,
        .spreading = RiceSpreading::SpatulaTaps,
        .spatulaTaps = 4,
        .spatulaStart = {46, -125},
        .secondLift = 11,
        .secondLiftLine = 270,
        .fillings = {{4, 13}, {5, 16}, {6, 19}},
        .fillingHintFrame = 1,
        .rollFrom = 22,
        .rollTo = 77,
        .ending = RollEnding::RollUp,
        .rollPause = 50,
        .juanFrom = 78,
        .juanOutX = -1150,
        .captions = {{1, 2, &texts::kLiftMat},
                     {3, 6, &texts::kRiceOnMat},
                     {7, 10, &texts::kTapSpread},
                     {11, 12, &texts::kLiftNori},
                     {13, 21, &texts::kAddFillings},
                     {22, 22, &texts::kTapToRoll},
                     {23, 49, &texts::kRoll},
                     {50, 50, &texts::kTapRollAgain},
                     {51, 80, &texts::kRoll}},
    };
}

}  // namespace

Recipe recipe08() {
    Recipe r;
    r.module = "08";
    r.type = 8;
    r.jiangNumArray = r.everyPiece(0);
    r.looksSent = LooksSent::NewOnes;
    r.addAdFrames = {3};
    r.stopFrames = {3};
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing08)},
        {"SwipeCuttingPage", page(makeSwipeCuttingPage, {.ingredients = 3, .inX = -386, .outX = -1600})},
        {"RollAssemblyPage", page(makeRollAssemblyPage, roll())},
        {"SlicingPage", page(makeSlicingPage, {.cuts = 4, .smallSparkle = false, .type = r.type})},
        {"SaucePage", page(makeSaucePage, kSaucePage08)},
    };
    return r;
}

}  // namespace levels
