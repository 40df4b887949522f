#pragma once
#include <array>
#include <cstdint>

// What each of the eleven sushi types is made of: how many pieces are served, the shape of one
// served piece, what the piece's look number (its `piArr` entry) chooses, the fillings and layers
// that the type's level puts in, the thing its slicing page cuts, and its garnish. The
// drawing (kit/sushi_drawing.h) reads this table and nothing else about a type, so a piece
// looks the same on the level's pages, on the restaurant's tray, in the order bubble, on the
// suggestion card and in the menu. The number of pieces is written here only: the levels'
// records (levels/recipes/) and the restaurant's tray read it from here.
//
// A type outside 1 ... 11 reads as type 1 (callers that take types from records check them
// and say so in the debug log).

namespace kit {

enum class PieceShape {
    Maki,           // a slice of a roll: the wrapper outside, rice, the fillings at the heart
    BigRollSlices,  // the big roll served as one plate of its slices, standing in a row
    Nigiri,         // a rice mound under a draped topping
    InsideOut,      // a slice rolled inside out: seeded rice outside, the sheet within
    Layered,        // a slice whose sheet was rolled up with layers of rice and fillings
    SmallRoll,      // a thin roll with one filling (three of them, one filling each)
    Pouch,          // a fried tofu pouch filled with mixed rice
    PressedBlock,   // a block of pressed rice and fillings under its topping
};

// What a piece's look number chooses.
enum class LookMeans {
    Nothing,  // every look is the same piece
    Topping,  // the topping (kit::toppingLook)
    Wrapper,  // the sheet the roll is wrapped in (kit::wrapperLook)
    Pouch,    // what tops the rice in the pouch (1 ... kPouchLooks)
};

// What the type's slicing page cuts (None: the type has no slicing page).
enum class SlicedForm { None, Roll, InsideOutRoll, PressedBlock, FishBlock };

// The garnish on the tray: the one chosen on the level's garnish page (its number is the
// look table's garnish), or the type's own, whatever the number.
enum class GarnishForm { Chosen, PinkGinger, BambooLeaf };

inline constexpr int kPouchLooks = 3;

struct SushiForm {
    int pieces;  // the pieces of the finished sushi: the length of its sauce list
    PieceShape shape;
    LookMeans look;
    // The piece's topping is a layer of its own (`cai`) that a page sets; the piece itself
    // is the rice or the block beneath it.
    bool toppingLayer;
    int wrapper;       // the wrapper look of a roll whose look does not choose it
    int fillingCount;  // fillings (or, for layered and pressed pieces, layers)
    std::array<uint32_t, 5> fillings;
    SlicedForm sliced;
    // The fillings of the roll that the slicing page cuts, when it is not yet the piece
    // (level 07 slices its first roll before the layers are rolled round it, level 09 a
    // cucumber roll before its three thin rolls).
    int slicedFillingCount;
    std::array<uint32_t, 3> slicedFillings;
    GarnishForm garnish;
};

// The food colours the fillings are drawn in.
namespace food {
inline constexpr uint32_t kRice = 0xFFFBF0;
inline constexpr uint32_t kCucumber = 0x7CB342;
inline constexpr uint32_t kEgg = 0xFFD54F;
inline constexpr uint32_t kCrab = 0xEF6C57;
inline constexpr uint32_t kSalmon = 0xFF8A65;
inline constexpr uint32_t kAvocado = 0x9CCC65;
inline constexpr uint32_t kCarrot = 0xFF9800;
inline constexpr uint32_t kTuna = 0xC62828;
inline constexpr uint32_t kTofu = 0xD9A036;
inline constexpr uint32_t kSeaweed = 0x2E4A2E;
inline constexpr uint32_t kMushroom = 0x8D6E63;
inline constexpr uint32_t kSesame = 0xF3E5AB;
inline constexpr uint32_t kPinkGinger = 0xF8A5C2;
}  // namespace food

const SushiForm& sushiForm(unsigned type);

// How many different looks a piece of the type has (the look numbers wrap round into them).
int looksOf(unsigned type);

}  // namespace kit
