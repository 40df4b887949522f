#include "kit/sushi_form.h"

#include "kit/look_table.h"

namespace kit {

namespace {

using namespace food;

// Index = type; entry 0 is never used.
const SushiForm kForms[12] = {
    {},
    // 1: maki roll of salmon, crab stick and cucumber (what level 01 cuts on its board) in nori.
    {7,
     PieceShape::Maki,
     LookMeans::Nothing,
     false,
     1,
     3,
     {kSalmon, kCrab, kCucumber},
     SlicedForm::Roll,
     0,
     {},
     GarnishForm::Chosen},
    // 2: the big roll of cucumber, egg and crab stick, served as its slices.
    {1,
     PieceShape::BigRollSlices,
     LookMeans::Nothing,
     false,
     1,
     3,
     {kCucumber, kEgg, kCrab},
     SlicedForm::None,
     0,
     {},
     GarnishForm::PinkGinger},
    // 3: nigiri with the topping chosen for each piece.
    {3, PieceShape::Nigiri, LookMeans::Topping, false, 1, 0, {}, SlicedForm::None, 0, {}, GarnishForm::Chosen},
    // 4: a roll of cucumber, avocado and carrot in the wrapper chosen.
    {7,
     PieceShape::Maki,
     LookMeans::Wrapper,
     false,
     1,
     3,
     {kCucumber, kAvocado, kCarrot},
     SlicedForm::Roll,
     0,
     {},
     GarnishForm::BambooLeaf},
    // 5: fish nigiri: its topping is a layer laid on the rice.
    {3, PieceShape::Nigiri, LookMeans::Topping, true, 1, 0, {}, SlicedForm::FishBlock, 0, {}, GarnishForm::BambooLeaf},
    // 6: inside-out roll of crab stick, cucumber and avocado.
    {7,
     PieceShape::InsideOut,
     LookMeans::Wrapper,
     false,
     1,
     3,
     {kCrab, kCucumber, kAvocado},
     SlicedForm::InsideOutRoll,
     0,
     {},
     GarnishForm::BambooLeaf},
    // 7: layered roll: salmon, cucumber, egg and avocado rolled up in layers round the first roll.
    {3,
     PieceShape::Layered,
     LookMeans::Nothing,
     false,
     1,
     4,
     {kSalmon, kCucumber, kEgg, kAvocado},
     SlicedForm::Roll,
     1,
     {kCucumber},
     GarnishForm::BambooLeaf},
    // 8: the roll made on the bamboo mat: cucumber, egg and crab stick.
    {5,
     PieceShape::Maki,
     LookMeans::Nothing,
     false,
     1,
     3,
     {kCucumber, kEgg, kCrab},
     SlicedForm::Roll,
     0,
     {},
     GarnishForm::BambooLeaf},
    // 9: three thin rolls, one filling each (a cucumber roll is cut in three first).
    {3,
     PieceShape::SmallRoll,
     LookMeans::Nothing,
     false,
     1,
     3,
     {kCucumber, kEgg, kCrab},
     SlicedForm::Roll,
     1,
     {kCucumber},
     GarnishForm::BambooLeaf},
    // 10: tofu pouches of mixed rice (seaweed, mushroom, sesame).
    {3,
     PieceShape::Pouch,
     LookMeans::Pouch,
     false,
     1,
     3,
     {kSeaweed, kMushroom, kSesame},
     SlicedForm::None,
     0,
     {},
     GarnishForm::BambooLeaf},
    // 11: pressed block, bottom to top: rice, salmon, rice, cucumber, egg; the topping laid on.
    {4,
     PieceShape::PressedBlock,
     LookMeans::Topping,
     true,
     1,
     5,
     {kRice, kSalmon, kRice, kCucumber, kEgg},
     SlicedForm::PressedBlock,
     0,
     {},
     GarnishForm::BambooLeaf},
};

}  // namespace

const SushiForm& sushiForm(unsigned type) { return kForms[type >= 1 && type <= 11 ? type : 1]; }

int looksOf(unsigned type) {
    switch (sushiForm(type).look) {
        case LookMeans::Nothing: return 1;
        case LookMeans::Topping: return kToppingLooks;
        case LookMeans::Wrapper: return kWrapperLooks;
        case LookMeans::Pouch: return kPouchLooks;
    }
    return 1;
}

}  // namespace kit
