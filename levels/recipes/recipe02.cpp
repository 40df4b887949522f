// Level 02: the big roll of cucumber, egg and crab stick, rolled on the board and sauced whole.
#include "levels/assembly/roll_assembly_page.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/texts.h"
#include "levels/recipes/level_recipes.h"
#include "levels/recipes/page_factories.h"

namespace levels {

namespace {

// The mat is lifted onto the board, the rice scooped onto it and spread with one tap, the
// three fillings laid on; a click anywhere shows the whole roll.
RollMember roll() {
    return {
        .frames = 17,
        .liftLine = 270,
        .liftHintFrame = 0,
        .riceFrom = 3,
        .scoopTarget = "anban",
        .targetFrom = 3,
        .targetTo = 17,
        .scoopSpot = {218, -120},
        .scoopStop = 16,
        .riceName = "mi",
        .mifanFrom = 5,
        .mifanTo = 16,
        .spreading = RiceSpreading::TapOnRice,
        .fillings = {{3, 7}, {4, 10}, {5, 13}},
        .fillingHintFrame = 2,
        .rollFrom = 17,
        .rollTo = 17,
        .ending = RollEnding::FadeIn,
        .captions = {{1, 2, &texts::kLiftMat},
                     {3, 5, &texts::kRiceOnMat},
                     {6, 6, &texts::kTapSpread},
                     {7, 15, &texts::kAddFillings},
                     {16, 16, &texts::kTapToRoll},
                     {17, 17, &texts::kRoll}},
    };
}

}  // namespace

Recipe recipe02() {
    Recipe r;
    r.module = "02";
    r.type = 2;
    r.piArr = r.everyPiece(1);
    r.jiangNum = 1;
    r.sauceSent = SauceSent::WrapJiangNum;
    r.addAdFrames = {2, 3, 4};
    r.fadeOnRestart = true;
    r.pages = {
        {"RiceMixingPage", page(makeRiceMixingPage, kRiceMixing02)},
        {"IngredientCuttingPage", page(makeIngredientCuttingPage, {.targets = {-386, -345, -345}, .looks = {1, 2, 3}})},
        {"RollAssemblyPage", page(makeRollAssemblyPage, roll())},
        {"SingleSaucePage", page(makeSaucePage, kSaucePage02)},
    };
    return r;
}

}  // namespace levels
