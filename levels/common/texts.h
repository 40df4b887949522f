/*
 * Holds the wording of the recipe levels as compile-time pairs, the English form first and the
 * Chinese form second, with nothing computed here. A page hands on either the whole pair, as
 * ThreeZonePlaceAndSlicePage does when it gives kLiftAndSliceThree to parts::stepCaption, or one
 * form already picked by tr, as it does with kSalmon for a name tag. The order inside a pair is
 * all that tells the two languages apart. Being inline constexpr, each pair is one object however
 * many source files include the header.
 */
#pragma once
#include "kit/language.h"

// Every text of the recipe levels (all but level 01) in its two forms: the step captions of
// the make pages and the labels of their tools and ingredients. `tr` picks the device's form. The
// names of the sauces, toppings and wrappers are the look table's (kit/look_table.h, through
// kit::Language::name).
namespace levels::texts {

using kit::tr;

// Both forms read the same, yet it stays a pair so that it goes through the same calls as the
// other texts. The captions that mention OK, such as kPickWrapper and kGarnish, spell it inside
// their own strings, so a new wording here has to be carried into both forms of those by hand.
inline constexpr kit::Words kOk{"OK", "OK"};

// Tools and ingredients.
inline constexpr kit::Words kRice{"Rice", "米饭"};
inline constexpr kit::Words kVinegar{"Vinegar", "醋"};
inline constexpr kit::Words kSugar{"Sugar", "糖"};
inline constexpr kit::Words kSalt{"Salt", "盐"};
inline constexpr kit::Words kSakura{"Sakura powder", "樱花粉"};
inline constexpr kit::Words kPaddle{"Paddle", "饭勺"};
inline constexpr kit::Words kCucumber{"Cucumber", "黄瓜"};
inline constexpr kit::Words kEggRoll{"Egg roll", "蛋卷"};
inline constexpr kit::Words kCrab{"Crab stick", "蟹棒"};
inline constexpr kit::Words kTuna{"Tuna", "金枪鱼"};
inline constexpr kit::Words kSalmon{"Salmon", "三文鱼"};
inline constexpr kit::Words kAvocado{"Avocado", "牛油果"};
inline constexpr kit::Words kCarrot{"Carrot", "胡萝卜"};
inline constexpr kit::Words kEel{"Eel", "鳗鱼"};
inline constexpr kit::Words kEgg{"Egg", "蛋"};
inline constexpr kit::Words kFishSlice{"Fish", "鱼片"};
inline constexpr kit::Words kNori{"Nori", "海苔"};
inline constexpr kit::Words kFilm{"Cling film", "保鲜膜"};
// Kept apart from kPaddle in both languages, and the captions kTapSpatula and kTapPaddle repeat
// these names word for word. Rename a tool together with its caption, or the player is told to tap
// something whose label reads differently.
inline constexpr kit::Words kSpatula{"Spatula", "饭铲"};
inline constexpr kit::Words kBambooMat{"Bamboo mat", "竹帘"};
inline constexpr kit::Words kNoriFlakes{"Nori flakes", "海苔碎"};
inline constexpr kit::Words kMushroom{"Mushroom", "香菇"};
inline constexpr kit::Words kSesame{"Sesame", "芝麻"};
inline constexpr kit::Words kCucumberRoll{"Cucumber roll", "黄瓜卷"};

// Step captions.
inline constexpr kit::Words kTapPaddle{"Tap the paddle", "点一下饭勺"};
inline constexpr kit::Words kStirBowl{"Move your finger over the bowl to stir", "在碗上移动手指搅拌"};
inline constexpr kit::Words kTapToRoll{"Tap the roll to roll it up", "点一下，把寿司卷起来"};
inline constexpr kit::Words kTapSpatula{"Tap the spatula", "点一下饭铲"};
inline constexpr kit::Words kTapSpread{"Tap the rice to spread it", "点米饭，把它铺平"};
inline constexpr kit::Words kTapShape{"Tap the rice to shape it", "点米饭，捏成形"};
inline constexpr kit::Words kPickWrapper{"Tap a wrapper, then press OK", "点选一种外皮，再按 OK"};
inline constexpr kit::Words kTapBottle{"Tap a sauce bottle", "点一瓶酱"};
inline constexpr kit::Words kTapPieces{"Tap the sushi to give it the sauce", "点寿司，给它上酱"};
inline constexpr kit::Words kSaucedTapOk{"All sauced: tap OK", "都上好酱了，点 OK"};
inline constexpr kit::Words kTapUse{"Tap it to use it", "点一下使用"};
// The Chinese form is the same as that of kMixedRiceAdd; only the English differs, so an edit to
// one Chinese string usually belongs in the other too.
inline constexpr kit::Words kMixRice{"Drag each one into the bowl", "拌饭：把配料拖进碗里"};
inline constexpr kit::Words kCutFive{"Swipe across the food: five cuts", "切配料：划过食材切五刀"};
// The six is plain text and does not follow SwipeCuttingPage::kValidCuts, which is also 6; a
// change to that constant leaves this caption as it is.
inline constexpr kit::Words kCutSix{"Swipe across the food: six cuts", "切配料：划过食材切六刀"};
inline constexpr kit::Words kBoardCut{"Drag it onto the board, cut five times", "切配料：把食材拖到砧板上，再切五刀"};
inline constexpr kit::Words kSliceCircles{"Slice: drag the knife through both red circles", "切块：用刀划过两个红圈"};
inline constexpr kit::Words kLiftAndSliceTwo{"Lift the food up, then cut it twice", "把食材举到上方，再切两刀"};
// ThreeZonePlaceAndSlicePage shows this one caption from its first frame to its last, so it has to
// name both steps in order: the lift on frames 1 and 2, then the three strokes that start on
// frames 3, 4 and 5.
inline constexpr kit::Words kLiftAndSliceThree{"Lift the fish up, then cut it three times", "把鱼块举到上方，再切三刀"};
inline constexpr kit::Words kSauce{"Pick a sauce, then tap the sushi", "选一瓶酱，点寿司上酱"};
inline constexpr kit::Words kSauceRoll{"Pick a sauce, then tap the roll", "选一瓶酱，点寿司卷上酱"};
inline constexpr kit::Words kGarnish{"Tap the leaf to change it, then press OK", "点叶子换装饰，再按 OK"};
inline constexpr kit::Words kRoll{"Roll the sushi", "卷寿司"};
inline constexpr kit::Words kLiftMat{"Drag the bamboo mat up to lay it out", "把竹帘拖上去铺好"};
inline constexpr kit::Words kLiftNori{"Drag the nori up to lay it out", "把海苔拖上去铺好"};
inline constexpr kit::Words kLiftFilm{"Drag the cling film up to lay it out", "把保鲜膜拖上去铺好"};
inline constexpr kit::Words kNoriSheetUp{"Drag a nori sheet up into place", "把一张海苔拖上去放好"};
inline constexpr kit::Words kRiceOnMat{"Drag the rice onto the mat", "把米饭拖到竹帘上"};
inline constexpr kit::Words kRiceOnNori{"Drag the rice onto the nori", "把米饭拖到海苔上"};
inline constexpr kit::Words kAddFillings{"Drag each filling onto the rice", "把每样馅料拖到米饭上"};
// Worded for a second tap on the same roll, where kTapToRoll asks for the first.
inline constexpr kit::Words kTapRollAgain{"Tap the roll again to finish it", "再点一下，把寿司卷好"};
inline constexpr kit::Words kRiceOnBoard{"Drag the rice onto the board", "把米饭拖到砧板上"};
inline constexpr kit::Words kFishOnRice{"Drag a fish slice onto the rice", "把鱼片拖到米饭上"};
inline constexpr kit::Words kPullTopping{"Pull a topping up onto the rice", "从下面拉出配料，放到米饭上"};
inline constexpr kit::Words kToppingRounds{"Three pieces: rice, shape, topping", "做三块寿司：盛饭、捏形、放配料"};
inline constexpr kit::Words kTapBowl{"Tap the rice to take some", "点一下米饭，盛一些"};
inline constexpr kit::Words kPaintRice{"Move your finger to spread the rice", "手指来回移动，把米饭铺开"};
// Names the steps in the order they are done, in both forms; reorder the two together.
inline constexpr kit::Words kWrapperRoll{"Pick a wrapper, spread rice, add fillings, roll",
                                         "选海苔，铺饭，放馅，卷起来"};
inline constexpr kit::Words kInsideOut{"Inside-out: film, rice, nori, fillings", "里卷：保鲜膜、米饭、海苔、馅料"};
inline constexpr kit::Words kLayered{"Layered roll", "千层卷"};
inline constexpr kit::Words kLayers{"Drag each layer onto the nori", "把每一层拖到海苔上"};
inline constexpr kit::Words kTriple{"Three little rolls", "三色小卷"};
inline constexpr kit::Words kMixedRiceAdd{"Drag the toppings into the bowl", "拌饭：把配料拖进碗里"};
inline constexpr kit::Words kMixedRiceStir{"Move your finger to stir the rice", "移动手指搅拌米饭"};
inline constexpr kit::Words kMixedRiceCut{"Cut the tofu skin through both red circles", "用刀划过两个红圈，切开豆皮"};
inline constexpr kit::Words kPouch{"Drag the rice into the tofu pouch", "把米饭拖进豆皮里"};
inline constexpr kit::Words kRiceIntoMould{"Drag the rice into the mould", "把米饭拖进模具"};
inline constexpr kit::Words kFillingIntoMould{"Drag the filling into the mould", "把馅料拖进模具"};
// Asks for nothing, unlike its neighbours: it tells what the lid is doing, and kBoxPress holds the
// tap that follows the pressing.
inline constexpr kit::Words kBoxPressing{"The lid presses the layers firm", "盖子把米饭和馅料压紧"};
inline constexpr kit::Words kBoxPress{"Tap the mould to lift it off", "压好后点一下模具"};
inline constexpr kit::Words kBoxDone{"Pressed sushi", "压箱寿司"};
inline constexpr kit::Words kPieceTopping{"Pull a topping up onto each piece", "从下面拉出配料，放到每块寿司上"};
// OK is the step due on the topping pages: the piece has its topping, or every piece has one.
inline constexpr kit::Words kToppedTapOk{"Topping on: tap OK", "配料放好了，点 OK"};
// Says that every piece is done, where kToppedTapOk speaks of a single topping; the two are not
// interchangeable though both end in the same request.
inline constexpr kit::Words kAllToppedTapOk{"All topped: tap OK", "都放好配料了，点 OK"};
inline constexpr kit::Words kWrapperPressOk{"Press OK to use this wrapper", "按 OK，就用这种外皮"};
inline constexpr kit::Words kFillingsOnWrapper{"Drag each filling onto the wrapper", "把每样馅料拖到外皮上"};

}  // namespace levels::texts
